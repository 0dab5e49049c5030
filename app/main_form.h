// TMainForm: the main window. It owns every other part of the program for the life of the
// process, lays out the folder pane, the thumbnail panel, the picture view, the edit
// panel, tool bar and status bar, and keeps the settings file. Its command groups live
// in main_form_*.cpp files of their own.
#pragma once

#include "app/settings_section.h"
#include "browser/core/file_types.h"
#include "engine/edit_image.h"
#include "engine/geometry.h"
#include "engine/paste_object.h"
#include "engine/pixmap.h"
#include "engine/restore_data.h"
#include "engine/undo_stack.h"
#include "jpegio/decoded_image.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <string>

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
class TBevelLabel;
class TDockPanel;
class TFolderTree;
struct ExtractResult;
struct PackResult;
class TGammaForm;
class TImageScroll;
class TSlideShow;
class TPreference;
class MusicPlayer;
class TLayerList;
class TJpegGrid;
class TThumbNail;
class TValueSpin;
class TZipPacker;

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
    TBevelLabel *ZoomLabel = nullptr;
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
    // True when the picture was written.
    bool SaveCommand(int mode);
    // True when the file was written.
    bool SaveFile(const QString &path);
    void FileOpenBtnClick();
    // The open dialog's filter: the kinds of file the program handles under the options.
    static QString openDialogFilter();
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

    // --- slideshow (main_form_slideshow.cpp) ---------------------------------------------
    TSlideShow *SlideShow1 = nullptr;
    MusicPlayer *MusicPlayer1 = nullptr; // the show's background music
    void createSlideShow();
    // The folder a show runs over: the folder of the grid.
    QString slideshowFolder() const;
    void M_SlideshowClick();
    // --- end of slideshow ----------------------------------------------------------------

    // --- the Preferences dialog (main_form_preferences.cpp) ----------------------------
    // Holds the options in its controls for the whole run; the consumers below read it
    // when they act, the components take their copies in ApplyPreferences.
    TPreference *Preference = nullptr;
    void createPreferences();
    // "設定(&S)...": OK applies the options, Cancel puts the controls back as they were.
    void M_SetupClick();
    // The options go to the slideshow, the view, the grid and the open dialog's filter,
    // the archive object and the folder tree; after OK and at start.
    void ApplyPreferences();
    // The archive object's passwords, ZIP extensions, progress and overwrite switches and
    // extension filter, and whether the folder tree shows archives.
    void applyArchiveOptions();
    // Without "LASTOPENED" the start folder is the one the dialog names.
    void applyStartFolderOptions();
    // A click (rather than a double click) in the grid opens the file.
    bool opensOnSingleClick() const;
    // Changed pictures are left or reloaded without asking.
    bool leavesUnsavedUnasked() const;
    // --- end of the Preferences dialog ----------------------------------------------------

    // ===== folder tree, archives and the browsing commands =====
    // (main_form_folders.cpp: the folder pane, its pop-up, the folder status and start-up
    // in the tree; main_form_gridmenu.cpp: the thumbnail panel's menu and its keys;
    // main_form_pictsize.cpp: the thumbnail-size box; main_form_splitters.cpp: the
    // splitter rules; main_form_grid_hint.cpp: the grid's hint.)
    TFolderTree *FolderView1 = nullptr;
    QMenu *FolderPopup = nullptr;
    QAction *ArchDisp = nullptr, *ZipDelete = nullptr, *N18 = nullptr;

    void FolderView1Change(TFolderTree *Sender);
    // An archive's extraction ended: the grid lists what arrived, the user hears of faults.
    void FolderView1Extracted(TFolderTree *Sender, const ExtractResult &Result);
    void FolderPopupPopup();
    void ArchDispClick();
    void ZipDeleteClick();
    void N18Click();
    void UpdateFolderStatus();
    void GridMenuPopup();
    void Delete1Click();
    void N9Click();
    // name + "\nファイルを削除してよろしいですか？"; true on Yes.
    bool ConfirmDelete(const QString &name);
    void Splitter3Moved(int pos);
    void Splitter2Moved();
    // Keeps the zoom panel between the thumbnail size + 16 and the panel less the grid's
    // minimum.
    void Splitter1Moved();
    // The grid's hint for the cell under the mouse: file name (or MIDI title), size and
    // date; empty over no cell.
    QString ShowGridHint() const;

private:
    void createFolderTree();
    void connectFolderCommands();
    void connectGridMenu();
    void connectPictSize();
    void connectSplitters();
    void connectGridHint();
    // The tree goes to StartFolder (the home folder on a first start); the grid follows.
    void moveTreeToStartFolder();
    void widenGridTo(int size);
    QList<int> m_acceptedZoomSizes; // Splitter1's sizes as last accepted
    QTimer *m_hintTimer = nullptr;

public:
    // ===== end of folder tree, archives and the browsing commands =====

    // ===== renaming and ZIP creation =====
    // (main_form_rename.cpp: one file, and the numbered run over the folder;
    // main_form_zip.cpp: packing the grid's folder into a ZIP archive.)
    TZipPacker *ZipPacker = nullptr;

    void Rename1Click();
    void RenSeqClick();
    void ZipArchiveClick();
    // A packing ended: delete-after, the password, going to the archive, or the failure.
    void ZipArchiveDone(const PackResult &Result);
    // The password joins the ZIP password list the archives are opened with, and is kept
    // in the settings file at once.
    void rememberZipPassword(const QString &password);

private:
    // What the ZIP dialog asked for, kept while the packing runs.
    struct PendingZip
    {
        QString path;
        QString password;
        int fileCount = 0;
        bool deleteAfter = false;
        bool addPassword = false;
        bool display = false;
    };
    PendingZip m_pendingZip;
    // The picture view's file was renamed: it is shown under its new name.
    void shownFileRenamed(const QString &from, const QString &to);

public:
    // ===== end of renaming and ZIP creation =====

    // --- help
    void M_ContentsClick();

    // --- picture commands, clipboard, gamma, zoom and about
    //     (main_form_picture.cpp, main_form_clipboard.cpp, main_form_zoom.cpp) ---
    // The floating pasted picture while a paste is pending.
    std::unique_ptr<PasteObject> PastedObject;
    TGammaForm *GammaForm = nullptr;
    QAction *Copy1 = nullptr, *V1 = nullptr; // the view pop-up's copy and paste
    QAction *R90R = nullptr, *R90L = nullptr, *HSwap = nullptr, *VSwap = nullptr;

    void M_CopyClick();
    void ImageToolsClick();
    // Both turns; the action's data is the direction (0 clockwise).
    void M_RotRClick(QAction *action);
    void M_LRSwapClick();
    void M_UDSwapClick();
    void M_TrimClick();
    void M_GammaClick();
    // Puts the layer borders' blinking back as it was before StopBlinking.
    void resumeBlinking(bool was);

    static int zoomInStep(int zoom);
    static int zoomOutStep(int zoom);
    void ZoomInExecute();
    void ZoomOutExecute();
    void N_RealSizeClick();
    void ZoomDialogExecute();
    void setZoomCommandsEnabled(bool enabled);
    void VersionInfo();
    // --- end of picture commands ---

    // --- the paste mode (main_form_paste.cpp) ---
    // Where the pasted picture is placed now, cut to the picture; empty while none is.
    Rect PasteRect;
    // The mouse point minus the object's position while it is dragged.
    QPoint DragOffset;
    // The view's pop-up while a paste is pending.
    QMenu *PopupEditObject = nullptr;
    QAction *P_RotR = nullptr, *P_RotL = nullptr, *P_LRSwap = nullptr, *P_UDSwap = nullptr;
    QAction *P_Commit = nullptr, *P_Cancel = nullptr;

    void M_PasteClick();
    void PasteDown(Qt::MouseButton Button, int X, int Y);
    void PasteMove(Qt::MouseButtons Buttons, int X, int Y);
    // Moves the object from where it was placed last to its position now.
    void PlacePaste();
    // Makes the paste final as one undo step.
    void CommitPaste();
    // Both turns; the item's data is the direction (0 clockwise).
    void P_RotLClick(QAction *item);
    void P_LRSwapClick();
    void P_UDSwapClick();

private:
    void createPasteCommands();

public:
    // --- end of the paste mode ---
    // ===== edit panel: layers, regions, masks and filters, brushes, undo, CP codes =====
    // (main_form_edit_panel.cpp builds the page; main_form_layers.cpp (layers and their
    // pop-up commands), main_form_edit_mode.cpp (mouse modes, region mode),
    // main_form_brush.cpp, main_form_masks.cpp (buttons, undo, CP codes) and
    // main_form_blink.cpp hold the commands.)
public:
    // Who handles the view's mouse: the view's own band, or one of the window's handlers.
    // A new mode (the paste mode) adds its member here and its cases to the three
    // JpegBoxMouse* routers; ResetEditMode goes back to Selection.
    enum class EditMouseMode {
        Selection, // no handlers: the view draws the band
        Brush,
        RegionBrush,
        Paste, // a pasted picture floats over the current layer
    };

    int BrushShapeIndex = 0; // PenList index: 0 disc, 1 square, 2 smudge
    bool StrokeActive = false;
    bool StrokePainted = false;
    Rect StrokeRect;
    QPoint LastStamp;
    bool RegionButtonDown = false;
    int BlinkPhase = 0;
    // The view's pop-up for the current mode (ViewPopup or LayerPopup).
    QMenu *ActivePopup = nullptr;

    TLayerList *LayerList = nullptr;
    QToolButton *AddLayerBtn = nullptr;
    QToolButton *MaskEditBtn = nullptr;
    QToolButton *DeleteBtn = nullptr;
    QToolButton *LayerUpBtn = nullptr;
    QToolButton *LayerDownBtn = nullptr;
    QCheckBox *LayerCheck = nullptr;
    TBevelLabel *PenBtn = nullptr;
    QToolButton *ColorBtn = nullptr;
    QComboBox *PenList = nullptr;
    TValueSpin *PenSize = nullptr;
    QSlider *TransValue = nullptr;
    QLabel *TransParent = nullptr;
    TValueSpin *GlassSize = nullptr;
    QToolBar *MaskBar1 = nullptr;
    QToolBar *MaskBar2 = nullptr;
    QToolBar *MaskBar3 = nullptr;
    std::array<QToolButton *, 17> MaskButtons {}; // by tag; MaskButtons[0] is CPMaskBtn
    QToolButton *UndoBtn2 = nullptr; // the panel's undo button (UndoBtn is the tool bar's)
    QToolButton *ShowHide = nullptr;
    QMenu *CopyMenu = nullptr;
    QAction *Copy2 = nullptr;

    QMenu *LayerPopup = nullptr;
    QAction *P_CopyBase = nullptr, *P_ClearMask = nullptr, *P_ClearImage = nullptr;
    QAction *P_BandSet = nullptr, *P_DragSet = nullptr, *P_EditMode = nullptr;
    QAction *M_Sep = nullptr;
    QMenu *M_Sel = nullptr;
    std::array<QAction *, 4> MeL {};
    // The layer items of ViewPopup.
    QAction *P_Sep = nullptr, *P_MaskMode = nullptr;
    QMenu *P_Sel = nullptr;
    std::array<QAction *, 4> PML {};

    // The brush colour, 0x00BBGGRR (PenBtn's font colour).
    uint32_t brushColour() const;
    EditMouseMode mouseMode() const { return m_mouseMode; }
    bool regionMode() const;

    // Mask and filter buttons, undo, restore.
    void MaskBtnClick(QToolButton *button);
    void ActionExecute(int tag);
    void UndoBtnClick();
    void UpdateUndoAction();
    // Ends a pending paste, putting back the pixels under it; nothing without one.
    void P_CancelClick();

    // Layers.
    void AddLayerBtnClick();
    void DeleteBtnClick();
    void LayerUpBtnClick();
    void LayerDownBtnClick();
    void LayerListClick();
    void LayerListClickCheck();
    void SwitchLayer(QAction *item);
    void LayerPopupPopup();
    void ViewPopupLayerItems();
    void ResetLayerList();
    void P_CopyBaseClick();
    void P_ClearMaskClick();
    void P_ClearImageClick();
    // After a load: the panel's buttons for a still picture (image) or for anything else.
    void ResetEditPanel(bool image);

    // Region mode.
    void MaskEditBtnClick(QObject *sender = nullptr);
    void LeaveRegionMode();
    void P_BandSetClick();
    void P_DragSetClick();
    void ResetEditMode(bool keepPaste);
    // Hiding the panel ends a region edit, or else lifts the brush.
    void EndEditForHiddenPanel();

    // The view's events while the window edits.
    void JpegBoxSelected(TImageScroll *Sender, Qt::KeyboardModifiers Shift, bool SelActive);
    void JpegBoxDblClick();
    void JpegBoxMouseDown(
        TImageScroll *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void JpegBoxMouseMove(
        TImageScroll *Sender, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    void JpegBoxMouseUp(
        TImageScroll *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ShowViewPopup(const QPoint &globalAt);

    // Brush settings and the brush.
    void PenBtnClick();
    void PenListChange();
    void PenSizeChange();
    void SpeedButton1Click();
    void TransValueChange();
    void BrushDown(Qt::MouseButton Button, int X, int Y);
    void BrushMove(Qt::MouseButtons Buttons, int X, int Y);
    void BrushUp();
    void RegionBrushDown(Qt::KeyboardModifiers Shift, int X, int Y);
    void RegionBrushMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    void RegionBrushUp();

    // Layer borders.
    void BorderDispClick();
    void SetBlinking(bool on);
    void BlinkTimerExec();
    // Stops the blinking and removes the dashes; true when it was running.
    bool StopBlinking();

    // CP codes.
    void RecordCode(const QString &text);
    void CodeListClick();
    void CodeListDblClick();
    void Copy2Click();

    // Docking.
    void PaintPanelEndDock(bool floating);

private:
    void createEditToolPage();
    void createLayerGroup(QWidget *page);
    void createBrushGroup(QWidget *page);
    void createMaskGroups(QWidget *page);
    void createLayerPopup();
    void connectEditPanel();
    void setViewCursorNumber(int number);
    void installMouseMode(EditMouseMode mode);
    void selectLayerRow(int row);
    void showLayerItems(
        QAction *separator, QMenu *menu, const std::array<QAction *, 4> &items) const;
    int selectedLayer() const;
    uint32_t checkedLayerBits() const;
    int floatingPanelHeight() const;

    // Records an undo step for the current layer; a step that cannot be recorded for lack
    // of memory leaves the edit standing and the picture marked as changed.
    void pushUndoStep(const Rect &rect);

    EditMouseMode m_mouseMode = EditMouseMode::Selection;
    // ===== end of the edit panel =====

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
    void stepWithReselect(int delta);

    // Loading (main_form_files.cpp, main_form_media.cpp).
    bool openMedia(const QString &path, TFileExtType type);
    void closeMedia();
    bool loadPicture(const QString &path, ReadFailure &failure);
    void updateLoadedStates(TFileExtType type);
    QString saveNameFor(const QString &path) const;
    bool confirmRestoreDataLoss();
    // The comment box shows a comment read from a file; the file's own bytes are kept so
    // that a comment this program would not write (over 72 bytes, not Shift-JIS) is
    // saved unchanged unless it is edited.
    void setLoadedComment(const std::string &fileBytes);
    // The comment's bytes for saving, or nothing when the user declined to save a text
    // with characters Shift-JIS cannot hold.
    std::optional<std::string> commentForSave();
    // Closing with unsaved edits: false keeps the window open.
    bool confirmClose();

    // Picture commands (main_form_picture.cpp).
    void createPictureCommands();
    void createZoomCommands(); // main_form_zoom.cpp
    // Before a command that drops the layers and the restore data: asks when that loses
    // regions or blocks not put back; false leaves the picture as it is.
    bool confirmDropLayers();
    // After a whole-picture command: undo steps and restore data describe the old
    // picture and go; what the band and layers offered goes with them.
    void pictureReplaced();
    // The view could not take the changed picture: it is dropped, as a load would.
    void dropUnshowablePicture();
    // Mirror or flip: the size stays, the view is recomposed in place.
    void mirrorPicture(bool (*transform)(EditImage &));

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
    std::string m_loadedCommentBytes;
    QString m_loadedCommentText;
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
