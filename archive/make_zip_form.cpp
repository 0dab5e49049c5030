/*
 * Builds the dialog that collects the settings for packing a folder into a ZIP archive. Its
 * widgets are laid out in a source section, a target section and a button row. The public widgets
 * hold what the form shows and what the user enters. On OK, OKBtnClick resolves the archive path,
 * asks before an existing name is replaced, and records the answer for ReplaceExisting.
 */
#include "archive/make_zip_form.h"

#include "app/accessible_names.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace korimo {

namespace {

// Creates a named line edit. Read-only ones are shown in bold and take focus only by a click,
// never by Tab.
QLineEdit *newEdit(QWidget *parent, const char *name, bool readOnly)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    if (readOnly) {
        QFont bold = edit->font();
        bold.setBold(true);
        edit->setFont(bold);
        // Shown, copied from, never typed into: the first field typed into takes the focus.
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    edit->setMinimumWidth(300);
    return edit;
}

QCheckBox *newCheck(QWidget *parent, const char *name, const QString &caption, bool checked)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setChecked(checked);
    return check;
}

// The label's text also becomes the buddy's accessible name, so the field is announced by its
// caption.
QLabel *newLabel(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

TMakeZipForm::TMakeZipForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MakeZipForm"));
    setWindowTitle(QStringLiteral("ZIPファイルに保存する"));
    // Only the listed hints are shown, so the title bar has a close button but no minimize,
    // maximize or help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    SrcFolder = newEdit(this, "SrcFolder", true);
    ExtList = newEdit(this, "ExtList", true);
    Delete = newCheck(this, "Delete", QStringLiteral("圧縮後にファイルを削除"), false);
    FileName = newEdit(this, "FileName", false);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setAccessibleName(QStringLiteral("ZIPファイルに保存"));
    Password = newEdit(this, "Password", false);
    AddPasswd = newCheck(this, "AddPasswd", QStringLiteral("設定リストに追加する"), true);
    ZipLevel = new QSlider(Qt::Horizontal, this);
    ZipLevel->setObjectName(QStringLiteral("ZipLevel"));
    // The range 0..9 matches the levels the ZIP writer takes: 0 stores and 1..9 deflate. 6 is the
    // starting choice, and a page step of 1 makes Page Up/Down move one level.
    ZipLevel->setRange(0, 9);
    ZipLevel->setValue(6);
    ZipLevel->setTickInterval(1);
    ZipLevel->setTickPosition(QSlider::TicksBelow);
    ZipLevel->setPageStep(1);
    DispZip = newCheck(this, "DispZip", QStringLiteral("圧縮後に書庫へ移動する"), true);
    OKBtn = new QPushButton(QStringLiteral("実行"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Enter pressed in a line edit triggers OK.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto *source = new QGridLayout;
    source->addWidget(newLabel(this, QStringLiteral("フォルダー名"), SrcFolder), 0, 0);
    source->addWidget(SrcFolder, 0, 1);
    source->addWidget(newLabel(this, QStringLiteral("ファイル拡張子"), ExtList), 1, 0);
    source->addWidget(ExtList, 1, 1);
    source->addWidget(Delete, 2, 1);

    auto *target = new QGridLayout;
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(FileName, 1);
    fileRow->addWidget(SpeedButton1);
    target->addWidget(newLabel(this, QStringLiteral("ZIPファイル"), FileName), 0, 0);
    target->addLayout(fileRow, 0, 1);
    target->addWidget(newLabel(this, QStringLiteral("パスワード"), Password), 1, 0);
    target->addWidget(Password, 1, 1);
    target->addWidget(AddPasswd, 2, 1);
    auto *levelRow = new QHBoxLayout;
    levelRow->addWidget(new QLabel(QStringLiteral("低"), this));
    levelRow->addWidget(ZipLevel, 1);
    levelRow->addWidget(new QLabel(QStringLiteral("高"), this));
    target->addWidget(newLabel(this, QStringLiteral("圧縮レベル"), ZipLevel), 3, 0);
    target->addLayout(levelRow, 3, 1);
    target->addWidget(DispZip, 4, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(source);
    layout->addSpacing(8);
    layout->addLayout(target);
    layout->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    nameControls(this);

    connect(SpeedButton1, &QToolButton::clicked, this, &TMakeZipForm::SpeedButton1Click);
    connect(OKBtn, &QPushButton::clicked, this, &TMakeZipForm::OKBtnClick);
    // Cancel closes the dialog as Rejected. OK goes through OKBtnClick, which chooses between
    // accept and reject.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// "out.zip" with SrcFolder "/pics" gives "/pics/out.zip", while "/tmp/a.zip" is returned as it is.
// Empty text stays empty, so no path is produced.
QString TMakeZipForm::ZipPath() const
{
    const QString text = FileName->text();
    if (text.isEmpty() || QDir::isAbsolutePath(text))
        return text;
    return QDir(SrcFolder->text()).filePath(text);
}

void TMakeZipForm::SpeedButton1Click()
{
    FileDialogRequest request;
    request.save = true;
    request.caption = QStringLiteral("ZIPファイルに保存");
    request.fileName = FileName->text();
    request.filter = qtFileFilter(QStringLiteral("Zipファイル(*.zip)|*.zip"));
    request.defaultSuffix = QStringLiteral("zip");
    const QString chosen = chooseFile(this, request);
    // An empty answer leaves the typed name as it was.
    if (!chosen.isEmpty())
        FileName->setText(chosen);
}

void TMakeZipForm::OKBtnClick()
{
    // Cleared first, so a yes from an earlier click does not carry over to a path that no longer
    // exists.
    m_replace = false;
    // Checked against the resolved path, so a relative name is looked up in the source folder.
    const QString path = ZipPath();
    // A dangling link is a name that is taken as well.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        if (!askYesNo(
                this, FileName->text() + QStringLiteral(" は存在します\n上書きしていいですか？"))) {
            // Declining closes the whole dialog as cancelled instead of returning to the form.
            reject();
            return;
        }
        m_replace = true;
    }
    // Reached when the name is free or the user agreed; ReplaceExisting then tells which.
    accept();
}

} // namespace korimo
