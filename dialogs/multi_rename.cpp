/*
 * Builds the renaming dialog and keeps its list, buttons and preview in step. Each list item shows
 * a display name and carries the file's on-disk bytes in Qt::UserRole; FileNames returns those
 * bytes in list order, and PreViewClick joins them to Folder to find a picture. Selection changes
 * enable the erase and move buttons and refresh the preview; the move handlers shift the whole
 * selection one place and reselect it. Double-click fills the prefix, digit count and start number
 * from a name, and PrefixCheckClick switches the numbering fields off.
 */
#include "dialogs/multi_rename.h"

#include "app/accessible_names.h"
#include "browser/core/numbered_rename.h"
#include "controls/spin_btn.h"
#include "controls/value_spin.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace korimo {

namespace {

constexpr int kViewWidth = 160;
constexpr int kViewHeight = 120;

// Bounds are narrowed to int16_t, so min and max must lie within -32768..32767.
TValueSpin *newValueSpin(QWidget *parent, const char *name, int min, int max, int value)
{
    auto *spin = new TValueSpin(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->SetMinValue(int16_t(min));
    spin->SetMaxValue(int16_t(max));
    spin->SetValue(value);
    return spin;
}

// The label becomes the buddy's mnemonic target and its text doubles as the buddy's accessible
// name.
QLabel *newLabel(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

TMultiRename::TMultiRename(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MultiRename"));
    setWindowTitle(QStringLiteral("連番変更"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    NameList = new QListWidget(this);
    NameList->setObjectName(QStringLiteral("NameList"));
    NameList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    NameList->setMinimumSize(180, 260);
    QLabel *listLabel = newLabel(this, QStringLiteral("変更ファイル名リスト"), NameList);

    EraseBtn = new QToolButton(this);
    EraseBtn->setObjectName(QStringLiteral("EraseBtn"));
    EraseBtn->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    EraseBtn->setToolTip(QStringLiteral("選択したファイルをリストから外す"));
    EraseBtn->setAutoRaise(true);
    // Erase and move stay disabled until NameListClick sees a selection.
    EraseBtn->setEnabled(false);
    SpinButton1 = new TSpinBtn(this);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    SpinButton1->setToolTip(QStringLiteral("選択したファイルを上下に移動"));
    SpinButton1->SetFocusControl(NameList);
    SpinButton1->setFixedSize(20, 40);
    SpinButton1->setEnabled(false);

    Prefix = new QLineEdit(this);
    Prefix->setObjectName(QStringLiteral("Prefix"));
    QLabel *prefixLabel = newLabel(this, QStringLiteral("プレフィクス"), Prefix);
    StartNum = newValueSpin(this, "StartNum", 0, kMaxStartNum, 0);
    StartLabel = newLabel(this, QStringLiteral("開始番号"), StartNum);
    FigWidth = newValueSpin(this, "FigWidth", 0, kMaxFigWidth, 0);
    FigLabel = newLabel(this, QStringLiteral("桁数"), FigWidth);
    IncNum = newValueSpin(this, "IncNum", 1, 100, 1);
    IncLabel = newLabel(this, QStringLiteral("増分"), IncNum);
    PrefixCheck = new QCheckBox(QStringLiteral("プレフィクスのみ変更"), this);
    PrefixCheck->setObjectName(QStringLiteral("PrefixCheck"));
    PreView = new QCheckBox(QStringLiteral("プレビュー表示"), this);
    PreView->setObjectName(QStringLiteral("PreView"));

    NameLabel = new QLabel(this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameLabel->setAccessibleName(QStringLiteral("ファイル名"));
    NameLabel->setFixedWidth(kViewWidth);
    ViewBox = new QFrame(this);
    ViewBox->setObjectName(QStringLiteral("ViewBox"));
    ViewBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ViewBox->setFixedSize(kViewWidth, kViewHeight);
    ViewBox->setAccessibleName(QStringLiteral("プレビュー"));
    Image1 = new QLabel(ViewBox);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("プレビュー"));
    Image1->setScaledContents(true);
    Image1->hide();

    RenameBtn = new QPushButton(QStringLiteral("変更する"), this);
    RenameBtn->setObjectName(QStringLiteral("RenameBtn"));
    // Enter activates Cancel rather than the renaming; only a click on RenameBtn accepts.
    RenameBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setDefault(true);

    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(EraseBtn);
    listButtons->addWidget(SpinButton1);
    listButtons->addStretch(1);
    auto *fields = new QGridLayout;
    fields->addWidget(prefixLabel, 0, 0);
    fields->addWidget(Prefix, 0, 1, 1, 3);
    fields->addWidget(StartLabel, 1, 0);
    fields->addWidget(StartNum, 1, 1);
    fields->addWidget(FigLabel, 1, 2);
    fields->addWidget(FigWidth, 1, 3);
    fields->addWidget(IncLabel, 2, 0);
    fields->addWidget(IncNum, 2, 1);
    fields->addWidget(PrefixCheck, 3, 0, 1, 4);
    fields->addWidget(PreView, 4, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(RenameBtn);
    buttons->addWidget(CancelBtn);
    auto *right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(NameLabel);
    right->addWidget(ViewBox);
    right->addStretch(1);
    right->addLayout(buttons);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(listLabel, 0, 0, 1, 2);
    layout->addWidget(NameList, 1, 0);
    layout->addLayout(listButtons, 1, 1);
    layout->addLayout(right, 0, 2, 2, 1);
    // The dialog's size follows the layout's size hint and cannot be dragged.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    nameControls(this);

    connect(NameList, &QListWidget::itemSelectionChanged, this, &TMultiRename::NameListClick);
    // Both selection and focus changes reach the preview, since NameListClick ends with
    // PreViewClick too.
    connect(NameList, &QListWidget::currentItemChanged, this, &TMultiRename::PreViewClick);
    connect(NameList, &QListWidget::itemDoubleClicked, this, &TMultiRename::NameListDblClick);
    connect(EraseBtn, &QToolButton::clicked, this, &TMultiRename::EraseBtnClick);
    connect(SpinButton1, &TSpinBtn::OnUpClick, this, &TMultiRename::SpinButton1UpClick);
    connect(SpinButton1, &TSpinBtn::OnDownClick, this, &TMultiRename::SpinButton1DownClick);
    connect(PreView, &QCheckBox::clicked, this, &TMultiRename::PreViewClick);
    connect(PrefixCheck, &QCheckBox::clicked, this, &TMultiRename::PrefixCheckClick);
    connect(RenameBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TMultiRename::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the list each time the dialog opens, ready for keyboard selection.
    NameList->setFocus();
}

void TMultiRename::AddFile(const QString &name, const QByteArray &native)
{
    auto *item = new QListWidgetItem(name, NameList);
    item->setData(Qt::UserRole, native);
}

QList<QByteArray> TMultiRename::FileNames() const
{
    QList<QByteArray> names;
    for (int i = 0; i < NameList->count(); ++i)
        names << NameList->item(i)->data(Qt::UserRole).toByteArray();
    return names;
}

void TMultiRename::SetupFromName(const QString &name)
{
    // Qualified with the namespace: unqualified, the name would find this member instead of the
    // free rule. IncNum is left as it was.
    const NumberingSetup setup = korimo::SetupFromName(name.toStdString());
    Prefix->setText(QString::fromStdString(setup.Prefix));
    FigWidth->SetValue(setup.FigWidth);
    StartNum->SetValue(setup.StartNum);
}

void TMultiRename::NameListClick()
{
    const bool any = !NameList->selectedItems().isEmpty();
    EraseBtn->setEnabled(any);
    SpinButton1->setEnabled(any);
    PreViewClick();
}

void TMultiRename::EraseBtnClick()
{
    // Walks from the end, so removing an item never shifts the indices still to visit; each taken
    // item is deleted here.
    for (int i = NameList->count() - 1; i >= 0; --i) {
        if (NameList->item(i)->isSelected())
            delete NameList->takeItem(i);
    }
    // No selected item is left, so this disables the buttons and refreshes the preview.
    NameListClick();
}

void TMultiRename::SpinButton1UpClick()
{
    QListWidgetItem *current = NameList->currentItem();
    // One pass from the top swaps each selected item with the unselected one above it, so a
    // selected block moves up as a whole: A, B*, C*, D becomes B*, A, C*, D at i = 0 and B*, C*,
    // A, D at i = 1. A selected run already at the top stays put.
    for (int i = 0; i + 1 < NameList->count(); ++i) {
        if (!NameList->item(i)->isSelected() && NameList->item(i + 1)->isSelected()) {
            QListWidgetItem *moved = NameList->takeItem(i + 1);
            NameList->insertItem(i, moved);
            // Taking and reinserting drops the item's selection, so it is set again.
            moved->setSelected(true);
        }
    }
    // The focused item is restored without touching the selection.
    if (current)
        NameList->setCurrentItem(current, QItemSelectionModel::NoUpdate);
}

void TMultiRename::SpinButton1DownClick()
{
    QListWidgetItem *current = NameList->currentItem();
    // The mirror pass from the bottom: each selected item drops below the unselected one under it,
    // and a selected run at the end stays put.
    for (int i = NameList->count() - 1; i > 0; --i) {
        if (!NameList->item(i)->isSelected() && NameList->item(i - 1)->isSelected()) {
            QListWidgetItem *moved = NameList->takeItem(i - 1);
            NameList->insertItem(i, moved);
            moved->setSelected(true);
        }
    }
    if (current)
        NameList->setCurrentItem(current, QItemSelectionModel::NoUpdate);
}

void TMultiRename::PreViewClick()
{
    const QListWidgetItem *item = NameList->currentItem();
    // The name shows whenever an item is focused, even when no picture is previewed.
    NameLabel->setText(item ? item->text() : QString());
    Image1->hide();
    if (!item || !PreView->isChecked())
        return;
    const QString ext = QFileInfo(item->text()).suffix().toLower();
    // Only jpg, jpeg and bmp extensions, in any letter case, are previewed.
    if (ext != QLatin1String("jpg") && ext != QLatin1String("jpeg") && ext != QLatin1String("bmp"))
        return;
    QImageReader reader(
        QFile::decodeName(QFile::encodeName(Folder) + item->data(Qt::UserRole).toByteArray()));
    const QSize size = reader.size();
    // A picture that cannot be read (or has no width) shows no preview.
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // c is a percentage, rounded down, that fits the picture inside the box less 4 pixels and may
    // enlarge it: in a 160x120 box a 640x480 picture gets c = min(15600/640, 11600/480) = 24, so
    // 153x115, and an 80x60 one gets c = 193, so 154x115.
    const qint64 c = std::min((qint64(ViewBox->width()) * 100 - 400) / size.width(),
        (qint64(ViewBox->height()) * 100 - 400) / size.height());
    const int w = int(size.width() * c / 100);
    const int h = int(size.height() * c / 100);
    // In a 160x120 box a picture wider than 15600 or taller than 11600 pixels gets c = 0 and no
    // preview.
    if (w <= 0 || h <= 0)
        return;
    // Decoded straight at the size shown: a large photograph is never read whole here.
    reader.setScaledSize(QSize(w, h));
    const QImage picture = reader.read();
    if (picture.isNull())
        return;
    Image1->setPixmap(QPixmap::fromImage(picture));
    // Centred in the box with an offset of 1: the 153x115 picture sits at (4, 3).
    Image1->setGeometry(1 + (ViewBox->width() - w) / 2, 1 + (ViewBox->height() - h) / 2, w, h);
    Image1->show();
}

void TMultiRename::NameListDblClick()
{
    // Fills the numbering fields from the focused name.
    if (const QListWidgetItem *item = NameList->currentItem())
        SetupFromName(item->text());
}

void TMultiRename::PrefixCheckClick()
{
    // Prefix stays editable; the start, digit and increment fields and their labels take the
    // opposite of the check.
    const bool numbering = !PrefixCheck->isChecked();
    for (QWidget *w : { static_cast<QWidget *>(StartLabel), static_cast<QWidget *>(FigLabel),
             static_cast<QWidget *>(IncLabel), static_cast<QWidget *>(FigWidth),
             static_cast<QWidget *>(StartNum), static_cast<QWidget *>(IncNum) })
        w->setEnabled(numbering);
}

} // namespace korimo
