// TMainForm: the tool bar, the status bar and the panes, as they are at design time.
#include "app/main_form.h"

#include "app/status_panel_bar.h"
#include "app/tool_icons.h"
#include "controls/bevel_label.h"
#include "controls/dock_panel.h"
#include "controls/image_scroll.h"
#include "controls/thumbnail.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace korimo {

namespace {

// Makes an auto-raised button with its name, hint and icon and appends it to the bar, so the order
// of calls in createToolBar is the left-to-right order of the buttons. It is checkable only when
// asked, which the pane toggles use to keep their down state.
QToolButton *newToolButton(
    QToolBar *bar, const char *name, const QString &hint, ToolIcon icon, bool checkable = false)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(toolIcon(icon));
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

// Unlike newToolButton, the icon is set on the action and the button takes the action as its
// default action, so the button's hint, enabled and checked state follow that action instead of
// being set here.
QToolButton *newActionButton(QToolBar *bar, const char *name, QAction *action, ToolIcon icon)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    action->setIcon(toolIcon(icon));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

// A button that runs a command of the menus takes that command's enabled state.
void followEnabled(QToolButton *button, QAction *action)
{
    // The current state is copied first because changed only reports later changes; the button is
    // the context of the connection, so the connection goes when the button does.
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::changed, button,
        [button, action] { button->setEnabled(action->isEnabled()); });
    // A click runs the action's trigger, so the action's own handlers do the work and the button
    // never needs handlers of its own.
    QObject::connect(button, &QToolButton::clicked, action, &QAction::trigger);
}

QFrame *newFrame(QWidget *parent, const char *name, QFrame::Shape shape)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    // Shape varies by caller, but the shadow is always sunken.
    frame->setMinimumSize(1, 1); // the splitters, not the contents, decide the size
    return frame;
}

QSplitter *newSplitter(
    QWidget *parent, const char *name, Qt::Orientation orientation, int handleWidth)
{
    // Every splitter of the window is made here, so all of them share these rules.
    auto *splitter = new QSplitter(orientation, parent);
    splitter->setObjectName(QString::fromLatin1(name));
    splitter->setHandleWidth(handleWidth);
    // The window hides a pane itself when its splitter is dragged too far.
    splitter->setChildrenCollapsible(false);
    // The panes are laid out again while the handle moves, not only when it is let go.
    splitter->setOpaqueResize(true);
    return splitter;
}

} // namespace

void TMainForm::createToolBar()
{
    // The bar can't be moved or floated, and its icons are 16×16. The menu actions used below
    // (M_Open, M_Save, M_SaveAs, M_Slideshow, M_VFolder, M_VMask, CopyImage, PasteImage,
    // UndoAction) and AlignMenu must exist before this runs.
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    ExitBtn = newToolButton(ToolBar1, "ExitBtn", QStringLiteral("操作終了"), ToolIcon::Exit);
    // close() goes through the window's close handling, the same as closing it from its frame.
    connect(ExitBtn, &QToolButton::clicked, this, &QWidget::close);
    ToolBar1->addSeparator();
    FileOpenBtn
        = newToolButton(ToolBar1, "FileOpenBtn", QStringLiteral("ファイルを開く"), ToolIcon::Open);
    followEnabled(FileOpenBtn, M_Open);
    FileSaveBtn = newToolButton(
        ToolBar1, "FileSaveBtn", QStringLiteral("名前を付けて保存"), ToolIcon::Save);
    FileSaveBtn->setProperty("tag", 1);
    // The arrow half of the button opens a menu with M_Save and M_SaveAs. The button starts
    // disabled, and no action drives its enabled state here.
    auto *saveMenu = new QMenu(FileSaveBtn);
    saveMenu->addActions({ M_Save, M_SaveAs });
    FileSaveBtn->setMenu(saveMenu);
    FileSaveBtn->setPopupMode(QToolButton::MenuButtonPopup);
    FileSaveBtn->setEnabled(false);
    ToolBar1->addSeparator();
    SlideBtn = newToolButton(
        ToolBar1, "SlideBtn", QStringLiteral("スライドショウ"), ToolIcon::Slideshow);
    followEnabled(SlideBtn, M_Slideshow);
    ToolBar1->addSeparator();
    FolderViewBtn = newToolButton(ToolBar1, "FolderViewBtn",
        QStringLiteral("フォルダービューの表示/非表示"), ToolIcon::FolderShown, true);
    // The folder pane is switched by the M_VFolder action, so the menu item and the button run the
    // same code.
    connect(FolderViewBtn, &QToolButton::clicked, M_VFolder, &QAction::trigger);

    PictSizeLabel = new QLabel(QStringLiteral("ｻﾑﾈｲﾙｻｲｽﾞ："), ToolBar1);
    PictSizeLabel->setObjectName(QStringLiteral("PictSizeLabel"));
    ToolBar1->addWidget(PictSizeLabel);
    PictSize = new QComboBox(ToolBar1);
    PictSize->setObjectName(QStringLiteral("PictSize"));
    // The size can be typed in, but NoInsert keeps a typed value out of the fixed list.
    PictSize->setEditable(true);
    PictSize->setInsertPolicy(QComboBox::NoInsert);
    PictSize->addItems({ "48", "64", "80", "96", "128", "160" });
    PictSize->setToolTip(QStringLiteral("サムネイルの大きさ"));
    // Leaves room for about four characters, enough for the longest size in the list.
    PictSize->setMinimumContentsLength(4);
    ToolBar1->addWidget(PictSize);

    ThumbsViewBtn = newToolButton(ToolBar1, "ThumbsViewBtn",
        QStringLiteral("サムネイルパネル表示/非表示"), ToolIcon::Thumbnails, true);
    // Starts checked because the thumbnail panel is shown at start. The arrow half opens
    // AlignMenu, while a click on the main half runs ThumbsViewBtnClick.
    ThumbsViewBtn->setChecked(true);
    ThumbsViewBtn->setMenu(AlignMenu);
    ThumbsViewBtn->setPopupMode(QToolButton::MenuButtonPopup);
    connect(ThumbsViewBtn, &QToolButton::clicked, this, &TMainForm::ThumbsViewBtnClick);
    // ZoomHideBtn copies this button's hint and switches it off, so createToolBar must run before
    // createZoomPanel.
    ThumbsBtn = newToolButton(ToolBar1, "ThumbsBtn", QStringLiteral("ズームパネル表示/非表示"),
        ToolIcon::ZoomPanel, true);
    connect(ThumbsBtn, &QToolButton::clicked, this, &TMainForm::ThumbsBtnClick);
    ToolBar1->addSeparator();
    DispToolBar = newToolButton(
        ToolBar1, "DispToolBar", QStringLiteral("編集パネルの表示"), ToolIcon::EditPanel, true);
    connect(DispToolBar, &QToolButton::clicked, M_VMask, &QAction::trigger);
    ToolBar1->addSeparator();
    // Copy, paste and undo come from their actions, so each is enabled only when its menu command
    // is.
    CopyBtn = newActionButton(ToolBar1, "CopyBtn", CopyImage, ToolIcon::Copy);
    PasteBtn = newActionButton(ToolBar1, "PasteBtn", PasteImage, ToolIcon::Paste);
    ToolBar1->addSeparator();
    UndoBtn = newActionButton(ToolBar1, "UndoBtn", UndoAction, ToolIcon::Undo);

    CommonMsg = new QLabel(ToolBar1);
    CommonMsg->setObjectName(QStringLiteral("CommonMsg"));
    CommonMsg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The expanding label takes all the width left on the bar, and its right alignment keeps the
    // message at the bar's right end.
    CommonMsg->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    CommonMsg->setContentsMargins(0, 0, 2, 0);
    ToolBar1->addWidget(CommonMsg);
}

void TMainForm::createStatusBar()
{
    // The progress bar starts hidden with a range of 0 to 100. openMedia sets its maximum to the
    // length in seconds and shows it; closeMedia hides it again.
    StatusBar1 = new StatusPanelBar(this);
    setStatusBar(StatusBar1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
}

void TMainForm::createPanes()
{
    // The panes nest as: Splitter3 holds the folder panel and a base panel. The base panel's
    // Splitter2 holds the thumbnail panel and the picture. The thumbnail panel's Splitter1 holds
    // the grid above the zoom panel. Example: if the window grows by 100 pixels, stretch factors 0
    // and 1 send all 100 to the base panel and then to JpegBox, while the folder and thumbnail
    // panes keep their widths.
    Splitter3 = newSplitter(this, "Splitter3", Qt::Horizontal, 3);
    setCentralWidget(Splitter3);

    FolderPanel = newFrame(Splitter3, "FolderPanel", QFrame::NoFrame);
    auto *folderLayout = new QVBoxLayout(FolderPanel);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folderLayout->setSpacing(0);
    // The raised caption sits above the folder area, and only the folder area (stretch 1) takes
    // the panel's extra height.
    FolderCaption = new QLabel(QStringLiteral(" フォルダ一覧"), FolderPanel);
    FolderCaption->setObjectName(QStringLiteral("FolderCaption"));
    FolderCaption->setFrameShape(QFrame::Panel);
    FolderCaption->setFrameShadow(QFrame::Raised);
    folderLayout->addWidget(FolderCaption);
    FolderViewArea = newFrame(FolderPanel, "FolderViewArea", QFrame::StyledPanel);
    folderLayout->addWidget(FolderViewArea, 1);

    auto *basePanel = new QWidget(Splitter3);
    basePanel->setObjectName(QStringLiteral("BasePanel"));
    basePanel->setMinimumSize(1, 1);
    auto *baseLayout = new QVBoxLayout(basePanel);
    baseLayout->setContentsMargins(0, 0, 0, 0);
    Splitter2 = newSplitter(basePanel, "Splitter2", Qt::Horizontal, 3);
    baseLayout->addWidget(Splitter2);
    // The explicit addWidget calls fix which side each pane is on, and so which index each stretch
    // factor below refers to.
    Splitter3->addWidget(FolderPanel);
    Splitter3->addWidget(basePanel);
    Splitter3->setStretchFactor(0, 0);
    Splitter3->setStretchFactor(1, 1);

    ThumbPanel = newFrame(Splitter2, "ThumbPanel", QFrame::NoFrame);
    ThumbPanel->setContentsMargins(
        kThumbPanelBorder, kThumbPanelBorder, kThumbPanelBorder, kThumbPanelBorder);
    // A right click anywhere on the thumbnail panel opens GridMenu. The point is mapped to the
    // screen because popup takes global coordinates.
    ThumbPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ThumbPanel, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { GridMenu->popup(ThumbPanel->mapToGlobal(at)); });
    auto *thumbLayout = new QVBoxLayout(ThumbPanel);
    thumbLayout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = newSplitter(ThumbPanel, "Splitter1", Qt::Vertical, 2);
    thumbLayout->addWidget(Splitter1);
    GridArea = newFrame(Splitter1, "GridArea", QFrame::StyledPanel);
    // Must come after Splitter1 exists, because ZoomControl is created inside it, and before
    // ZoomControl is added below. It also creates ThumbNail1, which JpegBox needs further down.
    createZoomPanel();
    Splitter1->addWidget(GridArea);
    Splitter1->addWidget(ZoomControl);
    // The grid takes the panel's extra height; the zoom panel keeps its size.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);

    JpegBox = new TImageScroll(Splitter2);
    JpegBox->setObjectName(QStringLiteral("JpegBox"));
    JpegBox->setMinimumSize(1, 1);
    // The view is set up with a rectangular selection band, a starting zoom of 100, a zoom limit
    // of 10000 and no zoom kept between pictures. It is tied to ThumbNail1, which createZoomPanel
    // has just made.
    JpegBox->SetBound(8, 8);
    JpegBox->SetBandType(btRect);
    JpegBox->SetZoomLimit(10000);
    JpegBox->SetZoomSize(100);
    JpegBox->SetKeepZoom(false);
    JpegBox->SetThumbNail(ThumbNail1);
    connect(JpegBox, &TImageScroll::OnZoomChange, this, &TMainForm::JpegBoxZoomChange);
    Splitter2->addWidget(ThumbPanel);
    Splitter2->addWidget(JpegBox);
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
}

void TMainForm::createZoomPanel()
{
    // A dock panel by kind, but fixed in the thumbnail panel: no title bar, no undocking.
    ZoomControl = new TDockPanel(Splitter1);
    ZoomControl->setObjectName(QStringLiteral("ZoomControl"));
    // With no features and an empty widget in place of the title bar, the panel can be neither
    // closed, moved nor floated.
    ZoomControl->setFeatures(QDockWidget::NoDockWidgetFeatures);
    ZoomControl->setTitleBarWidget(new QWidget(ZoomControl));
    ZoomControl->setMinimumSize(1, 1);
    auto *zoomArea = new QWidget(ZoomControl);
    zoomArea->setContentsMargins(2, 2, 2, 2);
    ZoomControl->setWidget(zoomArea);
    auto *layout = new QVBoxLayout(zoomArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    CodeList = new QListWidget(zoomArea);
    CodeList->setObjectName(QStringLiteral("CodeList"));
    CodeList->setToolTip(QStringLiteral("読込んだCPコード"));
    // The code list starts hidden; openMedia clears and hides it again.
    CodeList->hide();
    layout->addWidget(CodeList);

    ThumbNail1 = new TThumbNail(zoomArea);
    ThumbNail1->setObjectName(QStringLiteral("ThumbNail1"));
    ThumbNail1->setMinimumSize(1, 1);
    // The thumbnail takes all the height the list and the zoom bar leave.
    layout->addWidget(ThumbNail1, 1);

    ZoomBar = new QToolBar(zoomArea);
    ZoomBar->setObjectName(QStringLiteral("ZoomBar"));
    ZoomBar->setIconSize(QSize(16, 16));
    layout->addWidget(ZoomBar);
    MoveImage = new QScrollBar(Qt::Horizontal, ZoomBar);
    MoveImage->setObjectName(QStringLiteral("MoveImage"));
    MoveImage->setToolTip(QStringLiteral("画像の移動"));
    // The scroll bar is twice as wide as its own height. Its range starts at 0 to 0 and it is
    // disabled, so it does nothing until its range and state are set.
    MoveImage->setFixedWidth(2 * MoveImage->sizeHint().height());
    MoveImage->setRange(0, 0);
    MoveImage->setEnabled(false);
    ZoomBar->addWidget(MoveImage);
    ZoomHideBtn = new QToolButton(ZoomBar);
    ZoomHideBtn->setObjectName(QStringLiteral("ZoomHideBtn"));
    ZoomHideBtn->setIcon(toolIcon(ToolIcon::HidePanel));
    ZoomHideBtn->setToolTip(ThumbsBtn->toolTip());
    ZoomHideBtn->setAutoRaise(true);
    // setChecked does not emit clicked, so ThumbsBtnClick is called directly. It then reads the
    // unchecked state, just as if the user had switched the button off.
    connect(ZoomHideBtn, &QToolButton::clicked, this, [this] {
        ThumbsBtn->setChecked(false);
        ThumbsBtnClick();
    });
    ZoomBar->addWidget(ZoomHideBtn);
    ZoomLabel = new TBevelLabel(ZoomBar);
    ZoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    ZoomLabel->setToolTip(QStringLiteral("倍率を指定入力します"));
    ZoomLabel->SetTextBorder(2);
    ZoomLabel->setAlignment(Qt::AlignCenter);
    ZoomLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ZoomBar->addWidget(ZoomLabel);
    // The zoom actions are added after the expanding label, so they sit at the bar's right end.
    ZoomInAction->setIcon(toolIcon(ToolIcon::ZoomIn));
    ZoomOutAction->setIcon(toolIcon(ToolIcon::ZoomOut));
    ZoomBar->addAction(ZoomInAction);
    ZoomBar->addAction(ZoomOutAction);
}

void TMainForm::createPaintPanel()
{
    // The edit panel can dock only on the right, but it can also be closed or floated. It starts
    // hidden.
    PaintPanel = new TDockPanel(QStringLiteral("編集パネル"), this);
    PaintPanel->setObjectName(QStringLiteral("PaintPanel"));
    PaintPanel->setAllowedAreas(Qt::RightDockWidgetArea);
    PaintPanel->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
        | QDockWidget::DockWidgetFloatable);
    PageControl2 = new QTabWidget(PaintPanel);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PaintPanel->setWidget(PageControl2);

    createEditToolPage();

    createSaveLoadBar();

    OptionSheet = new QWidget(PageControl2);
    OptionSheet->setObjectName(QStringLiteral("OptionSheet"));
    // The option tab is added after the edit tool page and the save/load bar are built, so it is
    // the last tab added here.
    createOptionPage();
    PageControl2->addTab(OptionSheet, QStringLiteral("オプション"));

    addDockWidget(Qt::RightDockWidgetArea, PaintPanel);
    PaintPanel->hide();
    // The handler is connected only after the first hide(), so that hide does not reach it through
    // this connection.
    connect(PaintPanel, &TDockPanel::OnVisibleChange, this, &TMainForm::PaintPanelVisibleChange);
}

} // namespace korimo
