/*
 * Builds the preferences dialog and moves its options between the controls and a
 * PreferenceSettings value. Values gathers the three pages into one struct and SetValues spreads
 * one back, then reruns the enabling rules; ReadSections and WriteSections pass that struct to the
 * profile file together with the music list path. OK sets Confirmed before accepting, and without
 * it WriteSections writes nothing. Cancel only closes, leaving any edits in the controls.
 */
#include "dialogs/preference_dialog.h"

#include "controls/bevel_label.h"
#include "controls/radio_group.h"
#include "controls/value_edit.h"
#include "controls/value_spin.h"
#include "platform/profile_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace korimo {

namespace {

// The client area the dialog was designed with; it grows where a font needs more.
constexpr int kDesignWidth = 320;
constexpr int kDesignHeight = 427;

} // namespace

TPreference::TPreference(const QString &bgmListFile, QWidget *parent)
    : QDialog(parent)
    , m_bgmListFile(bgmListFile)
{
    setObjectName(QStringLiteral("Preference"));
    setWindowTitle(QStringLiteral("設定..."));
    // A dialog frame without title-bar buttons: OK, Cancel and Esc are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setAccessibleName(QStringLiteral("設定のページ"));
    PageControl1->addTab(createGeneralPage(), QStringLiteral("全般"));
    PageControl1->addTab(createSlideShowPage(), QStringLiteral("ｽﾗｲﾄﾞｼｮｳ"));
    PageControl1->addTab(createZipPage(), QStringLiteral("ZIP/LZH"));
    PageControl1->setCurrentIndex(0);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("キャンセル"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Confirmed is set before accept, so code that runs once the dialog closes already sees it.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Confirmed = true;
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    // Default-constructed settings fill every control first, so each one has a state before the
    // file is read.
    SetValues(PreferenceSettings());
    // The controls' own first states where they differ from the keys' defaults.
    SizeControl->SetItemIndex(-1);
    MosaicSize->SetValue(kMinMosaicSize);
    ThumbsHint->setChecked(false);
    // Taken after every page is built and filled; a hint of 300x450, say, gives a fixed size of
    // 320x450.
    const QSize hint = sizeHint();
    // A dialog frame: its size is set, not dragged.
    setFixedSize(std::max(hint.width(), kDesignWidth), std::max(hint.height(), kDesignHeight));
}

void TPreference::ReadSections(const ProfileFile &ini)
{
    // Everything read passes through SetValues, so the enabling rules are rerun for the states
    // read.
    SetValues(ReadPreferenceSettings(ini, m_bgmListFile));
}

bool TPreference::WriteSections(ProfileFile &ini)
{
    // Without OK in this run nothing is written, and the call still reports success.
    if (!Confirmed)
        return true;
    return WritePreferenceSettings(ini, Values(), m_bgmListFile);
}

PreferenceSettings TPreference::Values() const
{
    PreferenceSettings p;
    SlideShowSettings &s = p.SlideShow;
    // Radio groups give their item index as it stands, so SizeControl's -1 from the constructor
    // comes out as -1 until a value is set.
    s.Style = ShowStyle->ItemIndex();
    s.Background = backColor();
    s.ShowFile = ShowFile->isChecked();
    s.Loop = Endless->isChecked();
    s.Fitness = SizeControl->ItemIndex();
    s.ManualStep = ManualStep->isChecked();
    s.Time = DispInterval->GetScaleValue();
    s.DispSeq = DispSeq->currentIndex();
    s.PlayBGM = BGMCheck->isChecked();
    // Music paths in list order, as the list shows them.
    for (int i = 0; i < BGMList->count(); ++i)
        s.BGM << BGMList->item(i)->text();

    GeneralOptions &o = p.Options;
    o.LastOpened = LastOpen->isChecked();
    o.LastDisplay = LastDisplay->isChecked();
    o.InitFolder = InitFolder->text();
    o.SingleClick = Open1Click->isChecked();
    o.KeepZoom = ZoomKeep->isChecked();
    o.BmpDisp = BmpDisp->isChecked();
    o.MediaPlay = MediaPlay->isChecked();
    o.SaveConfirm = SaveConfirm->isChecked();
    o.FixedMosaic = FixedMosaic->isChecked();
    o.MosaicSize = MosaicSize->Value();
    o.ThumbHint = ThumbsHint->isChecked();

    ZipLzhOptions &z = p.ZipLzh;
    z.Progress = Progress->isChecked();
    z.Overwrite = Overwrite->isChecked();
    z.ZipDisplay = ZipDisplay->isChecked();
    z.Passwords = Passwords();
    // Passed through unchanged from the last SetValues.
    z.ZipFiles = ZipTypeList;
    return p;
}

void TPreference::SetValues(const PreferenceSettings &values)
{
    const SlideShowSettings &s = values.SlideShow;
    ShowStyle->SetItemIndex(s.Style);
    setBackColor(s.Background);
    ShowFile->setChecked(s.ShowFile);
    Endless->setChecked(s.Loop);
    SizeControl->SetItemIndex(s.Fitness);
    ManualStep->setChecked(s.ManualStep);
    DispInterval->SetScaleValue(s.Time);
    // An index outside the combo's items falls back to index 1; -1, for one, gives 1.
    DispSeq->setCurrentIndex(s.DispSeq >= 0 && s.DispSeq < DispSeq->count() ? s.DispSeq : 1);
    BGMCheck->setChecked(s.PlayBGM);
    setMusicList(s.BGM);

    const GeneralOptions &o = values.Options;
    LastOpen->setChecked(o.LastOpened);
    LastDisplay->setChecked(o.LastDisplay);
    InitFolder->setText(o.InitFolder);
    Open1Click->setChecked(o.SingleClick);
    ZoomKeep->setChecked(o.KeepZoom);
    BmpDisp->setChecked(o.BmpDisp);
    MediaPlay->setChecked(o.MediaPlay);
    SaveConfirm->setChecked(o.SaveConfirm);
    FixedMosaic->setChecked(o.FixedMosaic);
    MosaicSize->SetValue(o.MosaicSize);
    ThumbsHint->setChecked(o.ThumbHint);

    const ZipLzhOptions &z = values.ZipLzh;
    Progress->setChecked(z.Progress);
    Overwrite->setChecked(z.Overwrite);
    ZipDisplay->setChecked(z.ZipDisplay);
    setPasswords(z.Passwords);
    ZipTypeList = z.ZipFiles;

    // The enabling rules follow the states just set.
    LastOpenClick();
    ManualStepClick();
    BGMCheckClick();
    UpdatePassButtons();
}

void TPreference::showEvent(QShowEvent *event)
{
    // The base show runs first, so the frame is measured once the window is shown.
    QDialog::showEvent(event);
    // Centred on the screen rather than over the window.
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The current colour goes back through setBackColor, and the button enabling is recomputed
    // from the lists as they are now, so the dialog opens in step with its controls.
    setBackColor(backColor());
    ManualStepClick();
    UpdateListButtons();
    UpdatePassButtons();
}

} // namespace korimo
