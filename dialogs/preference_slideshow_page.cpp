// TPreference: the page "ｽﾗｲﾄﾞｼｮｳ": how slides are shown and timed, their order and
// background, and the background-music list with its buttons.
#include "dialogs/preference_dialog.h"

#include "controls/bevel_label.h"
#include "controls/list_moves.h"
#include "controls/radio_group.h"
#include "controls/spin_btn.h"
#include "controls/value_edit.h"
#include "platform/colour_dialog.h"
#include "platform/colour_ref.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace korimo {

// Pairs of description and patterns separated by '|', each pattern list joined with ';'.
// AddFileBtnClick decodes the literal as UTF-8 and passes it through qtFileFilter.
const char *const TPreference::kMusicFilter
    = "全てのBGMファイル|*.wav;*.mid;*.cda|WAVファイル(*.wav)|*.wav|MIDIファイル(*.mid)|*.mid|"
      "CDオーディオ(*.cda)|*.cda";

namespace {

// The tooltip and the accessible name both take the longer hint, so the short caption is not the
// only description.
QPushButton *newButton(
    QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

// Passing the list to the item's constructor appends the item at the end and makes the list its
// owner.
void addMusicItem(QListWidget *list, const QString &path)
{
    auto *item = new QListWidgetItem(path, list);
    // The list may be too narrow for a long path: the hint shows it whole.
    item->setToolTip(path);
}

} // namespace

// Builds the slide show page as children of SlideSheet, lays out the rows top to bottom and
// connects every handler. setBackColor, backColor, setMusicList and all the click handlers
// dereference members assigned here, so they must not run before this.
QWidget *TPreference::createSlideShowPage()
{
    SlideSheet = new QWidget(this);
    SlideSheet->setObjectName(QStringLiteral("SlideSheet"));

    // The captions are in the index order that readSlideShow keeps in 0..2 for STYLE.
    ShowStyle = new TRadioGroup(QStringLiteral("表示方法"),
        { QStringLiteral("通常"), QStringLiteral("全画面"), QStringLiteral("画面中央") },
        SlideSheet);
    ShowStyle->setObjectName(QStringLiteral("ShowStyle"));
    // The three captions follow the FITNESS index order, 0..2.
    SizeControl = new TRadioGroup(QStringLiteral("表示サイズは"),
        { QStringLiteral("そのまま表示"), QStringLiteral("拡大・縮小する"),
            QStringLiteral("縮小だけする") },
        SlideSheet);
    SizeControl->setObjectName(QStringLiteral("SizeControl"));
    auto *groups = new QHBoxLayout;
    groups->addWidget(ShowStyle);
    // Stretch 1 gives the size group the spare width; the style group keeps its natural size.
    groups->addWidget(SizeControl, 1);

    Endless = new QCheckBox(QStringLiteral("エンドレス表示"), SlideSheet);
    Endless->setObjectName(QStringLiteral("Endless"));
    ShowFile = new QCheckBox(QStringLiteral("ファイル名表示"), SlideSheet);
    ShowFile->setObjectName(QStringLiteral("ShowFile"));
    ManualStep = new QCheckBox(QStringLiteral("手動で送る"), SlideSheet);
    ManualStep->setObjectName(QStringLiteral("ManualStep"));
    auto *checks = new QHBoxLayout;
    checks->addWidget(Endless);
    checks->addWidget(ShowFile);
    checks->addWidget(ManualStep);
    checks->addStretch(1);

    IntervalLabel = new QLabel(QStringLiteral("表示時間"), SlideSheet);
    IntervalLabel->setObjectName(QStringLiteral("IntervalLabel"));
    DispInterval = new TValueEdit(SlideSheet);
    DispInterval->setObjectName(QStringLiteral("DispInterval"));
    DispInterval->setAccessibleName(QStringLiteral("表示時間"));
    // Five columns is the width that kMaxShowTime assumes: the largest stored time, 999900,
    // appears as 999.9 seconds.
    DispInterval->SetLimit(5);
    DispInterval->SetScale(1);
    DispInterval->SetBase(100);
    // The width is the advance of five digits plus 14 px of padding, so the longest value fits.
    DispInterval->setFixedWidth(
        DispInterval->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);
    IntervalLabel->setBuddy(DispInterval);
    SecondLabel = new QLabel(QStringLiteral("秒"), SlideSheet);
    SecondLabel->setObjectName(QStringLiteral("SecondLabel"));
    BackColor = new TBevelLabel(QStringLiteral("背景色"), SlideSheet);
    BackColor->setObjectName(QStringLiteral("BackColor"));
    BackColor->setAccessibleName(QStringLiteral("背景色"));
    BackColor->setAlignment(Qt::AlignCenter);
    BackColor->SetBevelOuter(bvRaised);
    // StrongFocus lets the colour swatch be reached by Tab as well as by mouse.
    BackColor->setFocusPolicy(Qt::StrongFocus);
    // The minimum width is the caption's advance plus 16 px, so the caption is never clipped.
    BackColor->setMinimumWidth(BackColor->fontMetrics().horizontalAdvance(BackColor->text()) + 16);
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(IntervalLabel);
    timeRow->addWidget(DispInterval);
    timeRow->addWidget(SecondLabel);
    timeRow->addStretch(1);
    timeRow->addWidget(BackColor);

    auto *seqLabel = new QLabel(QStringLiteral("表示順"), SlideSheet);
    DispSeq = new QComboBox(SlideSheet);
    DispSeq->setObjectName(QStringLiteral("DispSeq"));
    // Six entries in the DISPSEQ index order; index 1 is the default used when the key is missing
    // or out of range.
    DispSeq->addItems(
        { QStringLiteral("指定無し"), QStringLiteral("名前順"), QStringLiteral("新しい順"),
            QStringLiteral("古い順"), QStringLiteral("小さい順"), QStringLiteral("大きい順") });
    DispSeq->setAccessibleName(QStringLiteral("表示順"));
    seqLabel->setBuddy(DispSeq);
    auto *seqRow = new QHBoxLayout;
    seqRow->addWidget(seqLabel);
    seqRow->addWidget(DispSeq);
    seqRow->addStretch(1);

    BGMCheck = new QCheckBox(QStringLiteral("BGMを有効にする"), SlideSheet);
    BGMCheck->setObjectName(QStringLiteral("BGMCheck"));
    auto *listLabel = new QLabel(QStringLiteral("BGMファイル指定"), SlideSheet);
    BGMList = new QListWidget(SlideSheet);
    BGMList->setObjectName(QStringLiteral("BGMList"));
    BGMList->setAccessibleName(QStringLiteral("BGMファイル指定"));
    // Extended selection allows several rows, which RemoveBtnClick and the up/down moves act on
    // together.
    BGMList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Eliding in the middle keeps both the start of a long path and its file name visible.
    BGMList->setTextElideMode(Qt::ElideMiddle);
    listLabel->setBuddy(BGMList);
    SpinButton1 = new TSpinBtn(SlideSheet);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    SpinButton1->setAccessibleName(QStringLiteral("選択したファイルを上下に移動"));
    SpinButton1->setToolTip(SpinButton1->accessibleName());
    SpinButton1->setFixedSize(20, 40);
    AddFileBtn = newButton(
        SlideSheet, "AddFileBtn", QStringLiteral("追加..."), QStringLiteral("ファイルを追加"));
    RemoveBtn = newButton(SlideSheet, "RemoveBtn", QStringLiteral("削除"),
        QStringLiteral("選択したファイルをリストから削除"));
    AllClearBtn = newButton(SlideSheet, "AllClearBtn", QStringLiteral("全削除"),
        QStringLiteral("リストから全てを削除"));
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(BGMList, 1);
    // The spin button sits vertically centred beside the list and does not stretch.
    listRow->addWidget(SpinButton1, 0, Qt::AlignVCenter);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(AddFileBtn);
    buttonRow->addWidget(RemoveBtn);
    buttonRow->addWidget(AllClearBtn);

    auto *page = new QVBoxLayout(SlideSheet);
    page->addLayout(groups);
    page->addLayout(checks);
    page->addLayout(timeRow);
    page->addLayout(seqRow);
    page->addWidget(BGMCheck);
    page->addWidget(listLabel);
    page->addLayout(listRow, 1);
    page->addLayout(buttonRow);

    connect(ManualStep, &QCheckBox::clicked, this, &TPreference::ManualStepClick);
    connect(BackColor, &TBevelLabel::OnClick, this, &TPreference::BackColorClick);
    connect(BGMCheck, &QCheckBox::clicked, this, &TPreference::BGMCheckClick);
    // Any change of selection refreshes the remove and move buttons.
    connect(BGMList, &QListWidget::itemSelectionChanged, this, &TPreference::UpdateListButtons);
    connect(AddFileBtn, &QPushButton::clicked, this, &TPreference::AddFileBtnClick);
    connect(RemoveBtn, &QPushButton::clicked, this, &TPreference::RemoveBtnClick);
    connect(AllClearBtn, &QPushButton::clicked, this, &TPreference::AllClearBtnClick);
    connect(SpinButton1, &TSpinBtn::OnDownClick, this, &TPreference::SpinButton1DownClick);
    connect(SpinButton1, &TSpinBtn::OnUpClick, this, &TPreference::SpinButton1UpClick);
    return SlideSheet;
}

void TPreference::setBackColor(int bgr)
{
    QPalette palette = BackColor->palette();
    // The int is read as a colour reference value, with the same conversion that backColor
    // reverses.
    palette.setColor(QPalette::Window, colourFromRef(uint32_t(bgr)));
    // The caption stays readable on any colour.
    palette.setColor(QPalette::WindowText, colourFromRef(~uint32_t(bgr) & 0xFFFFFF));
    // The palette's Window role is the only place the chosen colour is kept; backColor reads it
    // back from there.
    BackColor->setPalette(palette);
}

int TPreference::backColor() const
{
    // Round trip: colourRef of the palette colour that setBackColor stored through colourFromRef.
    return int(colourRef(BackColor->palette().color(QPalette::Window)));
}

void TPreference::setMusicList(const QStringList &paths)
{
    // Clearing first makes a second call replace the list instead of appending to it.
    BGMList->clear();
    for (const QString &path : paths)
        addMusicItem(BGMList, path);
    UpdateListButtons();
}

void TPreference::ManualStepClick()
{
    // While ManualStep is checked, the time box and its two labels are disabled.
    const bool timed = !ManualStep->isChecked();
    DispInterval->setEnabled(timed);
    IntervalLabel->setEnabled(timed);
    SecondLabel->setEnabled(timed);
}

void TPreference::BackColorClick()
{
    // The colour dialog starts at the current colour. An empty optional, from a cancel, leaves the
    // colour unchanged.
    if (const std::optional<QColor> chosen
        = chooseColour(this, colourFromRef(uint32_t(backColor()))))
        setBackColor(int(colourRef(*chosen)));
}

void TPreference::BGMCheckClick()
{
    const bool on = BGMCheck->isChecked();
    BGMList->setEnabled(on);
    AddFileBtn->setEnabled(on);
    // NoUpdate drops the current item but leaves the selection as it is.
    BGMList->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    UpdateListButtons();
}

void TPreference::UpdateListButtons()
{
    // The move and remove buttons follow the selection alone. Clear-all also needs at least one
    // item and BGM switched on.
    const bool selection = !BGMList->selectedItems().isEmpty();
    SpinButton1->setEnabled(selection);
    RemoveBtn->setEnabled(selection);
    AllClearBtn->setEnabled(BGMList->count() > 0 && BGMCheck->isChecked());
}

void TPreference::AddFileBtnClick()
{
    FileDialogRequest request;
    request.filter = qtFileFilter(QString::fromUtf8(kMusicFilter));
    const QStringList chosen = chooseFiles(this, request);
    // The chosen files are appended in the order returned, with no check for paths already in the
    // list.
    for (const QString &path : chosen)
        addMusicItem(BGMList, path);
    UpdateListButtons();
}

void TPreference::RemoveBtnClick()
{
    // Walking from the end means removing a row never shifts a row still to be visited. With rows
    // 1 and 2 selected, row 2 goes first, then row 1.
    for (int i = BGMList->count() - 1; i >= 0; --i) {
        // takeItem detaches the item and hands it to the caller; the temporary unique_ptr deletes
        // it at the end of the statement.
        if (BGMList->item(i)->isSelected())
            std::unique_ptr<QListWidgetItem>(BGMList->takeItem(i));
    }
    UpdateListButtons();
}

void TPreference::AllClearBtnClick()
{
    // The list is cleared only when the user answers yes; the buttons are refreshed either way.
    if (askYesNo(this, QStringLiteral("登録ファイルを全て削除します\nよろしいですか？"),
            MessageKind::Confirmation))
        BGMList->clear();
    UpdateListButtons();
}

void TPreference::SpinButton1DownClick()
{
    // The flag true moves the selected items down and false moves them up.
    MoveSelectedItems(BGMList, true);
}

void TPreference::SpinButton1UpClick()
{
    MoveSelectedItems(BGMList, false);
}

} // namespace korimo
