// TPreference: the page "ZIP/LZH": how archives are extracted and shown, and the ZIP
// passwords tried on them.
#include "dialogs/preference_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace korimo {

// Builds the ZIP/LZH page under ZipSheet and wires the password list, the add box, the delete
// button and the context menu to shared handlers. The password list itself is the only store:
// Passwords reads it back, and setPasswords and SpeedButton2Click keep it in AddZipPassword's
// order.
QWidget *TPreference::createZipPage()
{
    ZipSheet = new QWidget(this);
    ZipSheet->setObjectName(QStringLiteral("ZipSheet"));

    GroupBox1 = new QGroupBox(QStringLiteral("共通"), ZipSheet);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Overwrite = new QCheckBox(QStringLiteral("同名ファイルを上書きする"), GroupBox1);
    Overwrite->setObjectName(QStringLiteral("Overwrite"));
    Progress = new QCheckBox(QStringLiteral("解凍状況を表示する"), GroupBox1);
    Progress->setObjectName(QStringLiteral("Progress"));
    ZipDisplay = new QCheckBox(QStringLiteral("フォルダー表示する"), GroupBox1);
    ZipDisplay->setObjectName(QStringLiteral("ZipDisplay"));
    auto *common = new QVBoxLayout(GroupBox1);
    for (QCheckBox *box : { Overwrite, Progress, ZipDisplay })
        common->addWidget(box);

    GroupBox2 = new QGroupBox(QStringLiteral("ZIP設定"), ZipSheet);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *listLabel = new QLabel(QStringLiteral("パスワードリスト"), GroupBox2);
    PassList = new QListWidget(GroupBox2);
    PassList->setObjectName(QStringLiteral("PassList"));
    PassList->setAccessibleName(QStringLiteral("パスワードリスト"));
    listLabel->setBuddy(PassList);
    auto *passLabel = new QLabel(QStringLiteral("追加パスワード"), GroupBox2);
    ZipPass = new QLineEdit(GroupBox2);
    ZipPass->setObjectName(QStringLiteral("ZipPass"));
    ZipPass->setAccessibleName(QStringLiteral("追加パスワード"));
    passLabel->setBuddy(ZipPass);
    SpeedButton2 = new QPushButton(QStringLiteral("追加"), GroupBox2);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("パスワードをリストに追加"));
    SpeedButton2->setAccessibleName(SpeedButton2->toolTip());
    DeletePasBtn = new QPushButton(QStringLiteral("削除"), GroupBox2);
    DeletePasBtn->setObjectName(QStringLiteral("DeletePasBtn"));
    DeletePasBtn->setToolTip(QStringLiteral("選択したパスワードを削除"));
    DeletePasBtn->setAccessibleName(DeletePasBtn->toolTip());

    // The menu is parented to PassList, so it is deleted together with the list.
    PopupMenu1 = new QMenu(PassList);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopDelete = PopupMenu1->addAction(QStringLiteral("削除"));
    PopDelete->setObjectName(QStringLiteral("PopDelete"));
    PassList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Item views report context-menu positions in viewport coordinates, hence the mapping from the
    // viewport rather than from the list itself.
    connect(PassList, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { PopupMenu1->popup(PassList->viewport()->mapToGlobal(at)); });

    auto *zip = new QGridLayout(GroupBox2);
    // The list and the password box span columns 0 and 1, the buttons sit in column 2, and column
    // 0 takes all the spare width.
    zip->addWidget(listLabel, 0, 0, 1, 2);
    zip->addWidget(PassList, 1, 0, 1, 2);
    zip->addWidget(DeletePasBtn, 1, 2, Qt::AlignTop);
    zip->addWidget(passLabel, 2, 0, 1, 2);
    zip->addWidget(ZipPass, 3, 0, 1, 2);
    zip->addWidget(SpeedButton2, 3, 2);
    zip->setColumnStretch(0, 1);

    auto *page = new QVBoxLayout(ZipSheet);
    page->addWidget(GroupBox1);
    page->addWidget(GroupBox2, 1);

    // These starting states match the ZipLzhOptions defaults: Overwrite and ZipDisplay are on,
    // Progress is off.
    Overwrite->setChecked(true);
    ZipDisplay->setChecked(true);
    connect(SpeedButton2, &QPushButton::clicked, this, &TPreference::SpeedButton2Click);
    // Return in the password box also adds the password; keyPressEvent stops the same keypress
    // from reaching the dialog.
    connect(ZipPass, &QLineEdit::returnPressed, this, &TPreference::SpeedButton2Click);
    connect(DeletePasBtn, &QPushButton::clicked, this, &TPreference::DeletePasBtnClick);
    connect(PopDelete, &QAction::triggered, this, &TPreference::DeletePasBtnClick);
    // The menu's delete entry is refreshed just before the menu appears.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TPreference::UpdatePassButtons);
    connect(PassList, &QListWidget::currentRowChanged, this, &TPreference::UpdatePassButtons);
    return ZipSheet;
}

QStringList TPreference::Passwords() const
{
    QStringList passwords;
    // The texts are read in row order, which is the order the lists are compared and written in.
    for (int i = 0; i < PassList->count(); ++i)
        passwords << PassList->item(i)->text();
    return passwords;
}

void TPreference::setPasswords(const QStringList &passwords)
{
    // Each entry goes through AddZipPassword, so input is sorted, empties are dropped and exact
    // duplicates are merged. Example: ["b","","A","b"] gives ["A","b"].
    QStringList sorted;
    for (const QString &password : passwords)
        AddZipPassword(sorted, password);
    PassList->clear();
    PassList->addItems(sorted);
    // With no current row, the delete controls start disabled.
    PassList->setCurrentRow(-1);
    UpdatePassButtons();
}

void TPreference::SpeedButton2Click()
{
    QStringList passwords = Passwords();
    const int before = int(passwords.size());
    // The copy is in the same order as the rows, so row is also the list position. A grown copy
    // means a new password; otherwise row is an existing duplicate, or -1 for an empty box.
    const int row = AddZipPassword(passwords, ZipPass->text());
    if (int(passwords.size()) > before)
        PassList->insertItem(row, passwords[row]);
    if (row >= 0)
        PassList->setCurrentRow(row);
    // The box is cleared even when nothing was added.
    ZipPass->clear();
    UpdatePassButtons();
}

void TPreference::AddPassword(const QString &password)
{
    // This replaces whatever the user had typed, then takes the same add path with the same rules.
    ZipPass->setText(password);
    SpeedButton2Click();
}

void TPreference::keyPressEvent(QKeyEvent *event)
{
    // The box has added the password on its returnPressed already.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is masked out so the keypad Enter counts as plain. With Ctrl, Shift or Alt
    // held, the key goes on to QDialog.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && ZipPass->hasFocus()) {
        event->accept();
        return;
    }
    // QDialog's own handling would otherwise turn Return in the password box into a press of the
    // default button.
    QDialog::keyPressEvent(event);
}

void TPreference::DeletePasBtnClick()
{
    const int row = PassList->currentRow();
    if (row >= 0) {
        // The taken item is deleted by the temporary unique_ptr at the end of the statement.
        std::unique_ptr<QListWidgetItem>(PassList->takeItem(row));
        // With the current row cleared, delete stays disabled until another row is chosen.
        PassList->setCurrentRow(-1);
    }
    UpdatePassButtons();
}

void TPreference::UpdatePassButtons()
{
    // Both delete controls follow the current item, not the selection.
    const bool current = PassList->currentItem() != nullptr;
    DeletePasBtn->setEnabled(current);
    PopDelete->setEnabled(current);
}

} // namespace korimo
