// TMainForm: the main window. It owns every other part of the program for the life of the
// process, lays out the folder pane, the thumbnail panel, the picture view, the edit
// panel, tool bar and status bar, and keeps the settings file. Its command groups live
// in main_form_*.cpp files of their own.
#pragma once

#include "app/settings_section.h"
#include "browser/core/file_types.h"
#include "engine/edit_image.h"
#include "engine/pixmap.h"
#include "engine/restore_data.h"
#include "engine/undo_stack.h"

#include <QMainWindow>
#include <QSize>
#include <QStringList>

#include <memory>

class QAction;
class QComboBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QMenu;
class QProgressBar;
class QScrollBar;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace korimo {

class MediaPlayer;
class ProfileFile;
class StatusPanelBar;
class TDockPanel;
class TImageScroll;
class TJpegGrid;
class TThumbNail;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    // Bits of UpdatePanes.
    enum PaneBit {
        pbFolder = 1,
        pbThumbs = 2,
        pbPaint = 4,
        pbToolBar = 8,
        pbStatusBar = 16,
        pbAll = 1 | 2 | 4 | 8 | 16 | 32,
    };
    // Thumbnail panel positions (its tag, the "THUMBALIGN" key).
    enum ThumbAlign { taLeft = 0, taTop = 1, taRight = 2, taBottom = 3 };

    static constexpr int kSplitter3MinSize = 30;
    static constexpr int kSplitter1MinSize = 50;
    static constexpr int kThumbPanelBorder = 2;
    static constexpr int kPaintPanelWidth = 245;

    // settingsBase: the settings files' common path without extension. arguments: the
    // positional command-line arguments; the first names a file to open.
    TMainForm(const QString &settingsBase, const QStringList &arguments, QWidget *parent = nullptr);
    ~TMainForm() override;

    // --- fields kept across the window's life
    QString SettingsPath;
    QString CodeListFile;
    QString BGMListFile;
    QString HelpPath;
    QString StartFolder;
    QString LastOpenFile;
    // The file start-up asks to open: the command-line file, or the last file shown when
    // the preference asks for it. The opening command takes it over.
    QString StartFile;
    bool PictSizeArmed = false;
    StartOptions Options;

    // --- the shown still picture (created by loading, freed at close)
    Pixmap BasePixels;
    UndoStack Undo;
    std::unique_ptr<EditImage> Document;
    std::unique_ptr<RestoreData> Restore;
    bool Modified = false;
    // The shown file is read-only: never reported as modified, always saved under a new
    // name.
    bool ShownReadOnly = false;
    // The loaded file carried restore data whose blocks have not been put back: saving
    // the masked picture would leave the new file without a way back.
    bool RestorePending = false;
    int MovieWidth = 0;
    int MovieHeight = 0;

    // --- panes and controls
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ExitBtn = nullptr;
    QToolButton *FileOpenBtn = nullptr;
    QToolButton *FileSaveBtn = nullptr;
    QToolButton *SlideBtn = nullptr;
    QToolButton *FolderViewBtn = nullptr;
    QLabel *PictSizeLabel = nullptr;
    QComboBox *PictSize = nullptr;
    QToolButton *ThumbsViewBtn = nullptr;
    QToolButton *ThumbsBtn = nullptr;
    QToolButton *DispToolBar = nullptr;
    QToolButton *CopyBtn = nullptr;
    QToolButton *PasteBtn = nullptr;
    QToolButton *UndoBtn = nullptr;
    QLabel *CommonMsg = nullptr;
    QMenu *AlignMenu = nullptr;

    StatusPanelBar *StatusBar1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    QSplitter *Splitter3 = nullptr; // folder pane | the rest
    QFrame *FolderPanel = nullptr;
    QLabel *FolderCaption = nullptr;
    QFrame *FolderViewArea = nullptr; // holds the folder tree
    QSplitter *Splitter2 = nullptr; // thumbnail panel | picture view
    QFrame *ThumbPanel = nullptr;
    QSplitter *Splitter1 = nullptr; // grid | zoom panel
    QFrame *GridArea = nullptr; // holds the thumbnail grid
    TJpegGrid *ImageGrid1 = nullptr;
    TDockPanel *ZoomControl = nullptr;
    QListWidget *CodeList = nullptr;
    TThumbNail *ThumbNail1 = nullptr;
    QToolBar *ZoomBar = nullptr;
    QScrollBar *MoveImage = nullptr; // left/right arrows: the grid index of the shown file
    QToolButton *ZoomHideBtn = nullptr;
    QLabel *ZoomLabel = nullptr;
    TImageScroll *JpegBox = nullptr;

    TDockPanel *PaintPanel = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QWidget *ToolBox = nullptr;
    QWidget *OptionSheet = nullptr;
    QComboBox *CodeSelect = nullptr;
    QToolBar *SaveLoadBar = nullptr;
    QToolButton *SaveBtn2 = nullptr;
    QToolButton *ReLoadBtn = nullptr;
    QToolButton *ShowHide2 = nullptr;
    QLineEdit *JPEGComment = nullptr;
    QLabel *Label3 = nullptr;
    QSlider *Quality = nullptr;
    QLineEdit *ConfKey = nullptr;
    QCheckBox *PasswdSave = nullptr;
    MediaPlayer *MediaPlayer1 = nullptr; // made on the first movie or sound

    QTimer *BlinkTimer = nullptr;
    QTimer *MovieTimer = nullptr;

    // --- actions and menu items (object names as in the menu table)
    QAction *M_Open = nullptr;
    QAction *A_Save = nullptr, *M_Save = nullptr;
    QAction *A_SaveAs = nullptr, *M_SaveAs = nullptr;
    QAction *M_Exit = nullptr;
    QAction *UndoAction = nullptr, *M_Undo = nullptr;
    QAction *PasteImage = nullptr, *M_Paste = nullptr;
    QAction *CopyImage = nullptr, *M_Copy = nullptr;
    QAction *M_VFolder = nullptr, *M_Thumbs = nullptr, *M_VMask = nullptr;
    QAction *M_VTool = nullptr, *M_VStat = nullptr;
    QAction *BorderAction = nullptr, *N_Border = nullptr;
    QMenu *M_Zoom = nullptr;
    QAction *ZoomInAction = nullptr, *ZoomOutAction = nullptr, *N_RealSize = nullptr;
    QAction *ZoomDialog = nullptr;
    QMenu *ViewMenu = nullptr;
    QMenu *ImageTools = nullptr;
    QAction *ARotRight = nullptr, *M_RotR = nullptr;
    QAction *ARotLeft = nullptr, *M_RotL = nullptr;
    QAction *ARLSwap = nullptr, *M_LRSwap = nullptr;
    QAction *AUDSwap = nullptr, *M_UDSwap = nullptr;
    QAction *M_Gamma = nullptr, *M_Trim = nullptr;
    QAction *M_Slideshow = nullptr, *M_Setup = nullptr, *M_Update = nullptr;
    QAction *M_Contents = nullptr, *M_About = nullptr;
    QAction *LeftAlign = nullptr, *TopAlign = nullptr, *RightAlign = nullptr;
    QAction *BottomAlign = nullptr;
    QAction *MaskAction = nullptr, *HideAction = nullptr;

    // The picture view's pop-up menu.
    QMenu *ViewPopup = nullptr;
    QAction *N_MMStop = nullptr, *P_Swap = nullptr, *P_Rot = nullptr;
    QAction *P_Next = nullptr, *P_Prev = nullptr, *N_SaveNext = nullptr, *N_SavePrev = nullptr;
    QAction *P_Save = nullptr, *P_AutoSave = nullptr;

    // Pop-up menus of the thumbnail panel and of ThumbsViewBtn.
    QMenu *GridMenu = nullptr;
    QAction *Open1 = nullptr, *Delete1 = nullptr, *Rename1 = nullptr, *RenSeq = nullptr;
    QAction *ZipArchive = nullptr, *N9 = nullptr;
    QAction *SortByName1 = nullptr, *SortByNew = nullptr, *SortByOld = nullptr;
    QAction *SortBySmall = nullptr, *SortByBigs = nullptr;
    QAction *N27 = nullptr, *N29 = nullptr, *N28 = nullptr, *N30 = nullptr;

    // --- start-up, settings and shutdown
    void ReadSettings();
    void WriteSettings();
    // The sections of the Preferences dialog; not owned, must outlive the window.
    void setSettingsSectionOwner(SettingsSectionOwner *owner) { m_sectionOwner = owner; }
    void OpenCommandLineFile(const QString &path);
    // Path of the file shown in the picture view, or empty.
    QString shownFileName() const;
    // Makes the Part's pane sizes real; runs once the window has its first geometry.
    bool geometryReady() const { return m_geometryReady; }
    void SetFolderCaption(const QString &folder);

    // --- panes
    void UpdatePanes(int bits);
    void SetThumbAlign(int position);
    int thumbAlign() const { return m_thumbAlign; }
    void ThumbsBtnClick();
    void ThumbsViewBtnClick();
    void AlignChange(QAction *action);
    void ViewMenuPopup();
    void SortThumbnail(QAction *item);
    int thumbSort() const { return m_thumbSort; }
    int Splitter2MinSize() const { return m_splitter2MinSize; }
    int thumbSize() const { return m_thumbSize; }
    // Sizes as written to the settings file.
    int folderWidth() const;
    QSize thumbPanelSize() const;
    QSize zoomPanelSize() const;
    int currentZoom() const;
    void setZoom(int zoom);
    void JpegBoxZoomChange(TImageScroll *Sender, int Zoom);
    void PaintPanelVisibleChange(TDockPanel *Sender);

    // --- opening, showing and saving (main_form_files.cpp)
    void LoadFile(const QString &path);
    // False when the view cannot hold the picture (memory is short).
    bool ShowDocument();
    void ClearUndo();
    bool IsModified() const;
    void LeaveImage();
    void SaveCommand(int mode);
    // True when the file was written.
    bool SaveFile(const QString &path);
    void FileOpenBtnClick();
    void ReLoadBtnClick();
    void P_AutoSaveClick();
    void A_SaveExecute(QAction *action);
    void FileSaveBtnClick();
    void QualityChange();
    void ViewPopupPopup();
    // The restore command: the stored original blocks go back into the picture.
    void ShowHideClick();

    // --- the thumbnail grid and stepping through its folder (main_form_browse.cpp)
    // Selects grid index MoveImage + delta (within its range) and opens that file.
    void StepImage(int delta);
    void P_NextClick();
    void P_PrevClick();
    void N_SaveNextClick();
    void N_SavePrevClick();
    void MoveImageClick();
    // fromGrid: the key came from the grid rather than the picture view.
    void JpegBoxKeyPress(QChar key, bool fromGrid);
    // fromGrid: a click in the grid, which does not open the file already shown.
    void ImageGrid1Click(bool fromGrid);
    void ImageGrid1SelectCell(TJpegGrid *Sender, int CellIndex);
    // Points the grid at the file's folder and selects the file there.
    void ShowFileInGrid(const QString &path);
    // A file was written: the grid shows it as it is now.
    void GridFileUpdated(const QString &path);

    // --- movies and sounds (main_form_media.cpp)
    void MovieTimerTimer();
    void N_MMStopClick();
    void JpegBoxClick();
    void JpegBoxResize();
    bool mediaOpen() const;

    // --- clipboard
    void ClipboardChanged();

    // --- help
    void M_ContentsClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Building (main_form_layout.cpp, main_form_menus.cpp).
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createPanes();
    void createZoomPanel();
    void createPaintPanel();
    void createGridMenu();
    void createViewPopup();
    void createOptionPage();
    void createSaveLoadBar();
    void connectFileCommands();
    void createGrid();
    void connectBrowseCommands();
    void updateStepItems();
    void showStartFolder();
    void stepWithReselect(int delta);

    // Loading (main_form_files.cpp, main_form_media.cpp).
    bool openMedia(const QString &path, TFileExtType type);
    void closeMedia();
    bool loadPicture(const QString &path);
    void updateLoadedStates(TFileExtType type);
    QString saveNameFor(const QString &path) const;
    bool confirmRestoreDataLoss();

    // Start-up steps (main_form.cpp).
    void startWithArguments(const QStringList &arguments);
    void shutDown();

    // Settings helpers (main_form_settings.cpp).
    void LoadCodeList();
    bool SaveCodeList() const;
    void CheckSortItem();
    void DestroyDocument();

public:
    // The thumbnail-size box's text applied: clamped to 32..256, added to the items in
    // order when new, and made the panel's minimum and the thumbnail size.
    void ApplyPictSize();

private:
    // Pane geometry (main_form_panes.cpp).
    void SyncEditPanelState();
    void capturePaneSizes();
    void applyPaneSizes();

    SettingsSectionOwner *m_sectionOwner = nullptr;
    int m_thumbAlign = taLeft;
    int m_thumbSort = 1;
    int m_thumbSize = 80;
    int m_splitter2MinSize = kSplitter3MinSize;
    int m_folderWidth = 185;
    QSize m_thumbPanelSize { 240, 240 };
    QSize m_zoomPanelSize { 120, 200 };
    bool m_geometryReady = false;
    // Turns of the thumbnail panel asked for before the panes had their real sizes.
    bool m_pendingThirdHeight = false;
    bool m_pendingThirdWidth = false;
    bool m_closed = false;
    bool m_paintPanelSized = false;
    bool m_keyBusy = false; // a key of the view or the grid is being handled
};

} // namespace korimo
