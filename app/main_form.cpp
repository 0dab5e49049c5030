// TMainForm: start-up in its fixed order, the caption, and shutdown.
#include "app/main_form.h"

#include "app/accessible_names.h"
#include "app/brush_cursors.h"
#include "app/status_panel_bar.h"
#include "archive/archive_extractor.h"
#include "archive/zip_packer.h"
#include "browser/folder_tree.h"
#include "controls/dock_panel.h"
#include "controls/image_scroll.h"
#include "dialogs/preference_dialog.h"
#include "jpegio/encoder_tables.h"
#include "platform/app_info.h"
#include "platform/help_file.h"
#include "platform/settings_location.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

namespace korimo {

namespace {

// Client area of the window as it was designed.
constexpr int kDesignClientWidth = 934;
constexpr int kDesignClientHeight = 574;

// The encoder's tables are built on first use; building them here keeps that cost out
// of the first save.
void buildCodecTables()
{
    dctMatrix();
    luminanceDcCodes();
    chrominanceDcCodes();
    luminanceAcCodes();
    chrominanceAcCodes();
}

} // namespace

TMainForm::TMainForm(const QString &settingsBase, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setContextMenuPolicy(Qt::NoContextMenu); // panes are shown through the View menu only
    buildCodecTables();

    createActions();
    createMenus();
    createGridMenu();
    createToolBar();
    createStatusBar();
    createPanes();
    createGrid();
    createFolderTree();
    createPaintPanel();
    createViewPopup();
    createPictureCommands();
    BlinkTimer = new QTimer(this);
    BlinkTimer->setObjectName(QStringLiteral("BlinkTimer"));
    BlinkTimer->setInterval(800);
    MovieTimer = new QTimer(this);
    MovieTimer->setObjectName(QStringLiteral("MovieTimer"));
    MovieTimer->setInterval(1000);
    createLayerPopup();
    connectEditPanel();
    connectFileCommands();
    createSlideShow();
    resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());

    registerBrushCursors();
    HelpPath = locateHelpFile(QCoreApplication::applicationDirPath());
    setWindowTitle(applicationTitle());
    SettingsPath = settingsFilePath(settingsBase);
    CodeListFile = codeListFilePath(settingsBase);
    BGMListFile = bgmListFilePath(settingsBase);
    createPreferences();
    DestroyDocument();
    ReadSettings();
    StatusBar1->placeProgressBar(ProgressBar1);

    PictSizeArmed = true;
    ApplyPictSize();
    connectBrowseCommands();
    connectFolderCommands();
    PageControl2->setCurrentWidget(ToolBox);
    // The view starts in plain selection: the mouse draws a rectangular band.
    JpegBox->SetAutoBand(true);
    JpegBox->SetBandType(btRect);
    JpegBox->SetDefaultCursor(QCursor(Qt::ArrowCursor));
    PasswdSave->setEnabled(true);
    PasswdSave->setChecked(false);

    connect(
        QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TMainForm::ClipboardChanged);
    ClipboardChanged();
    nameControls(this);
    startWithArguments(arguments);
}

TMainForm::~TMainForm() = default;

void TMainForm::SetFolderCaption(const QString &folder)
{
    // Without a folder the caption is the title alone rather than a title with "()".
    setWindowTitle(folder.isEmpty() ? applicationTitle()
                                    : applicationTitle() + QStringLiteral(" (") + folder + u')');
}

void TMainForm::DestroyDocument()
{
    PastedObject.reset(); // it floats over the document's layer
    Document.reset();
    Undo.DropAllUndo();
    BasePixels = Pixmap();
    Restore.reset();
    HideAction->setEnabled(false);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        if (!confirmClose()) {
            event->ignore();
            return;
        }
        m_closed = true;
        shutDown();
    }
    QMainWindow::closeEvent(event);
}

void TMainForm::shutDown()
{
    // Work still running goes with the window: a packing left to finish unseen would
    // delete its originals, or report a failure, with no window left to tell.
    ZipPacker->CancelAndWait();
    FolderView1->Extractor().CancelAndWait();
    MovieTimer->stop();
    closeMedia();
    disconnect(
        QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TMainForm::ClipboardChanged);
    WriteSettings();
    DestroyDocument();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_geometryReady)
        return;
    m_geometryReady = true;
    if (m_pendingThirdHeight)
        m_thumbPanelSize.setHeight(Splitter2->height() / 3);
    if (m_pendingThirdWidth)
        m_thumbPanelSize.setWidth(Splitter2->width() / 3);
    m_pendingThirdHeight = m_pendingThirdWidth = false;
    applyPaneSizes();
}

} // namespace korimo
