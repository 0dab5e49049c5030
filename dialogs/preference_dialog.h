// TPreference: the "設定..." dialog. It holds the program's options in its controls for
// the whole run, reads them from the settings file at start and writes them back (with
// the music list beside the file) only once its OK button has been pressed in this run.
// Its three pages: general behaviour, the slideshow, archives.
#pragma once

#include "app/settings_section.h"
#include "dialogs/preference_settings.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;

namespace korimo {

class TBevelLabel;
class TRadioGroup;
class TSpinBtn;
class TValueEdit;
class TValueSpin;

class TPreference : public QDialog, public SettingsSectionOwner
{
    Q_OBJECT

public:
    // bgmListFile: the music list beside the settings file.
    explicit TPreference(const QString &bgmListFile, QWidget *parent = nullptr);

    // --- the settings file
    void ReadSections(const ProfileFile &ini) override;
    // Does nothing at all unless Confirmed.
    bool WriteSections(ProfileFile &ini) override;
    const QString &BGMListFile() const { return m_bgmListFile; }

    // The options as the controls hold them now, and putting them into the controls.
    PreferenceSettings Values() const;
    void SetValues(const PreferenceSettings &values);

    // Set by OK, never cleared: the run has options of its own to write.
    bool Confirmed = false;
    // More extensions of ZIP archives ("ZIPFILES"); no control edits them.
    QStringList ZipTypeList;

    QTabWidget *PageControl1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // OK
    QPushButton *BitBtn2 = nullptr; // Cancel

    // --- "全般"
    QWidget *GeneralSheet = nullptr;
    QGroupBox *StartupFolder = nullptr;
    QCheckBox *LastOpen = nullptr;
    QLabel *FolderLabel = nullptr;
    QLineEdit *InitFolder = nullptr;
    QPushButton *BrowseBtn = nullptr;
    QCheckBox *LastDisplay = nullptr;
    QCheckBox *SaveConfirm = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QCheckBox *ZoomKeep = nullptr;
    QCheckBox *Open1Click = nullptr;
    QCheckBox *BmpDisp = nullptr;
    QCheckBox *MediaPlay = nullptr;
    QCheckBox *FixedMosaic = nullptr;
    TValueSpin *MosaicSize = nullptr;
    QCheckBox *ThumbsHint = nullptr;

    void LastOpenClick();
    void BrowseBtnClick();

    // --- "ｽﾗｲﾄﾞｼｮｳ"
    QWidget *SlideSheet = nullptr;
    TRadioGroup *ShowStyle = nullptr;
    TRadioGroup *SizeControl = nullptr;
    QCheckBox *Endless = nullptr;
    QCheckBox *ShowFile = nullptr;
    QCheckBox *ManualStep = nullptr;
    QLabel *IntervalLabel = nullptr; // "表示時間"
    TValueEdit *DispInterval = nullptr;
    QLabel *SecondLabel = nullptr; // "秒"
    TBevelLabel *BackColor = nullptr;
    QComboBox *DispSeq = nullptr;
    QCheckBox *BGMCheck = nullptr;
    QListWidget *BGMList = nullptr;
    QPushButton *AddFileBtn = nullptr;
    QPushButton *RemoveBtn = nullptr;
    QPushButton *AllClearBtn = nullptr;
    TSpinBtn *SpinButton1 = nullptr;

    void ManualStepClick();
    void BackColorClick();
    void BGMCheckClick();
    // SpinButton1 and RemoveBtn need a selection; AllClearBtn a list and music on.
    void UpdateListButtons();
    void AddFileBtnClick();
    void RemoveBtnClick();
    void AllClearBtnClick();
    void SpinButton1DownClick();
    void SpinButton1UpClick();

    // --- "ZIP/LZH"
    QWidget *ZipSheet = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *Overwrite = nullptr;
    QCheckBox *Progress = nullptr;
    QCheckBox *ZipDisplay = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QListWidget *PassList = nullptr;
    QLineEdit *ZipPass = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *DeletePasBtn = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *PopDelete = nullptr; // "削除"

    // Adds ZipPass to the list (kept sorted) unless it is empty or already there, and
    // makes the entry current; ZipPass is emptied.
    void SpeedButton2Click();
    // The add-password action for a password from elsewhere (the ZIP creation's "keep
    // the password"): as if typed into ZipPass and added. The archive object takes the
    // list when the window applies the archive options; the file keeps it once the
    // dialog has been confirmed in this run.
    void AddPassword(const QString &password);
    void DeletePasBtnClick();
    // "削除" and DeletePasBtn need a current entry.
    void UpdatePassButtons();
    QStringList Passwords() const;

    // The music open dialog's filter.
    static const char *const kMusicFilter;

protected:
    void showEvent(QShowEvent *event) override;
    // Enter in the password box adds the password; elsewhere it is OK.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *createGeneralPage();
    QWidget *createSlideShowPage();
    QWidget *createZipPage();
    void setBackColor(int bgr);
    int backColor() const;
    void setMusicList(const QStringList &paths);
    void setPasswords(const QStringList &passwords);

    QString m_bgmListFile;
};

} // namespace korimo
