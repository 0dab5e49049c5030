// TPreference: the page "全般": where the program starts, what loading does, the mosaic
// block size and the thumbnail hints.
#include "dialogs/preference_dialog.h"

#include "controls/value_spin.h"
#include "platform/file_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korimo {

namespace {

// Creates a check box owned by parent. The object name is taken as Latin-1 bytes, so the names
// passed should be plain ASCII literals.
QCheckBox *newCheckBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// Builds the general page's widgets as children of GeneralSheet, lays them out top to bottom, sets
// LastOpen's starting state and connects its two handlers. It returns the sheet for the caller to
// place. LastOpenClick and BrowseBtnClick use the members assigned here, so they can run only
// after this.
QWidget *TPreference::createGeneralPage()
{
    GeneralSheet = new QWidget(this);
    GeneralSheet->setObjectName(QStringLiteral("GeneralSheet"));

    StartupFolder = new QGroupBox(QStringLiteral("起動時に開くフォルダー"), GeneralSheet);
    StartupFolder->setObjectName(QStringLiteral("StartupFolder"));
    LastOpen = newCheckBox(
        StartupFolder, "LastOpen", QStringLiteral("前回終了時に開いていたフォルダー"));
    FolderLabel = new QLabel(QStringLiteral("開始フォルダーを指定する"), StartupFolder);
    FolderLabel->setObjectName(QStringLiteral("FolderLabel"));
    InitFolder = new QLineEdit(StartupFolder);
    InitFolder->setObjectName(QStringLiteral("InitFolder"));
    InitFolder->setAccessibleName(QStringLiteral("開始フォルダー"));
    FolderLabel->setBuddy(InitFolder);
    BrowseBtn = new QPushButton(QStringLiteral("..."), StartupFolder);
    BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
    BrowseBtn->setAccessibleName(QStringLiteral("開始フォルダーを選ぶ"));
    // The width is the text advance of "..." plus 16 pixels of padding. If "..." measures 12 px,
    // the button is fixed at 28 px however the dialog is resized.
    BrowseBtn->setFixedWidth(
        BrowseBtn->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    LastDisplay
        = newCheckBox(StartupFolder, "LastDisplay", QStringLiteral("最後に表示していた画像も開く"));
    auto *folderRow = new QHBoxLayout;
    // Stretch factor 1 gives the folder edit all the spare width beside the fixed-width button.
    folderRow->addWidget(InitFolder, 1);
    folderRow->addWidget(BrowseBtn);
    auto *startup = new QVBoxLayout(StartupFolder);
    startup->addWidget(LastOpen);
    startup->addWidget(FolderLabel);
    startup->addLayout(folderRow);
    startup->addWidget(LastDisplay);

    SaveConfirm = newCheckBox(
        GeneralSheet, "SaveConfirm", QStringLiteral("未保存でも確認ダイアログを表示しない"));

    GroupBox3 = new QGroupBox(QStringLiteral("読込み時の動作"), GeneralSheet);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    ZoomKeep = newCheckBox(GroupBox3, "ZoomKeep", QStringLiteral("読込時に表示倍率を保つ"));
    Open1Click
        = newCheckBox(GroupBox3, "Open1Click", QStringLiteral("シングルクリックで画像を読込む"));
    BmpDisp = newCheckBox(GroupBox3, "BmpDisp", QStringLiteral("BMPファイルも表示する"));
    MediaPlay = newCheckBox(
        GroupBox3, "MediaPlay", QStringLiteral("動画＆音声ファイルの再生を有効にする"));
    auto *loading = new QVBoxLayout(GroupBox3);
    // The four loading boxes are stacked in the listed order.
    for (QCheckBox *box : { ZoomKeep, Open1Click, BmpDisp, MediaPlay })
        loading->addWidget(box);

    FixedMosaic = newCheckBox(
        GeneralSheet, "FixedMosaic", QStringLiteral("モザイクブロックサイズを固定する"));
    MosaicSize = new TValueSpin(GeneralSheet);
    MosaicSize->setObjectName(QStringLiteral("MosaicSize"));
    MosaicSize->setAccessibleName(QStringLiteral("モザイクブロックサイズ"));
    // The range 8..32 is the one readOptions clamps MOSAICSIZE into, so a loaded value always fits
    // the spin box.
    MosaicSize->SetMinValue(kMinMosaicSize);
    MosaicSize->SetMaxValue(kMaxMosaicSize);
    MosaicSize->SetValue(kMinMosaicSize);
    auto *mosaicRow = new QHBoxLayout;
    mosaicRow->addWidget(FixedMosaic);
    mosaicRow->addWidget(MosaicSize);
    // The stretch keeps the check box and spin box packed at the left.
    mosaicRow->addStretch(1);

    ThumbsHint
        = newCheckBox(GeneralSheet, "ThumbsHint", QStringLiteral("サムネイルにヒントを表示する"));

    auto *page = new QVBoxLayout(GeneralSheet);
    page->addWidget(StartupFolder);
    page->addWidget(SaveConfirm);
    page->addWidget(GroupBox3);
    page->addLayout(mosaicRow);
    page->addWidget(ThumbsHint);
    // The final stretch keeps the rows at the top when the page is taller than its content.
    page->addStretch(1);

    // This matches the LASTOPENED default of true. The clicked signal comes only from user action,
    // never from setChecked, so code that sets this box must call LastOpenClick itself to bring
    // the folder widgets into line.
    LastOpen->setChecked(true);
    connect(LastOpen, &QCheckBox::clicked, this, &TPreference::LastOpenClick);
    connect(BrowseBtn, &QPushButton::clicked, this, &TPreference::BrowseBtnClick);
    return GeneralSheet;
}

void TPreference::LastOpenClick()
{
    // own is true when the user picks the start folder. While LastOpen is checked, the label, edit
    // and browse button are disabled together.
    const bool own = !LastOpen->isChecked();
    BrowseBtn->setEnabled(own);
    FolderLabel->setEnabled(own);
    InitFolder->setEnabled(own);
}

void TPreference::BrowseBtnClick()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("開始フォルダーを指定して下さい");
    // The folder dialog starts at whatever is currently typed in the edit.
    request.directory = InitFolder->text();
    const QString chosen = chooseFolder(this, request);
    // An empty result is taken as a cancel and leaves the typed folder unchanged.
    if (!chosen.isEmpty())
        InitFolder->setText(chosen);
}

} // namespace korimo
