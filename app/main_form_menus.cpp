// TMainForm: actions, the main menu and the thumbnail panel's pop-up menu. Items whose
// commands are not part of the window yet stay disabled until those commands arrive.
#include "app/action_link.h"
#include "app/main_form.h"

#include "platform/help_file.h"
#include "platform/help_window.h"
#include "platform/message_boxes.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace korimo {

namespace {

// Creates an action owned by parent, so Qt deletes it along with the parent. The object name lets
// the action be looked up by name. The default shortcut is an empty sequence, which means the
// action has no key.
QAction *newAction(QObject *parent, const char *name, const QString &text, bool enabled = true,
    const QKeySequence &shortcut = {})
{
    auto *action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    action->setShortcut(shortcut);
    return action;
}

// Always returns an enabled action, so a checkable action that must start disabled has to be
// disabled by its caller afterwards (see BorderAction).
QAction *newCheckAction(QObject *parent, const char *name, const QString &text, bool checked,
    const QKeySequence &shortcut = {})
{
    QAction *action = newAction(parent, name, text, true, shortcut);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// The menu is parented to the window but attached nowhere; callers add it to the bar or to another
// menu themselves.
QMenu *newMenu(QWidget *parent, const char *name, const QString &title)
{
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// createMenus and createGridMenu put these actions into menus, and createPictureCommands links
// items to them, so this must run before any of them.
void TMainForm::createActions()
{
    // File commands.
    M_Open = newAction(this, "M_Open", QStringLiteral("開く(&O)..."), false);
    A_Save = newAction(this, "A_Save", QStringLiteral("上書き保存(&S)"), false);
    // Data 0 and 1 tell the save and save-as actions apart for any handler that reads data().
    A_Save->setData(0);
    A_SaveAs = newAction(this, "A_SaveAs", QStringLiteral("名前を付けて保存(&A)"), false);
    A_SaveAs->setData(1);
    // The menu items are separate actions made from A_Save and A_SaveAs; the menus hold these
    // items, not the actions themselves.
    M_Save = createLinkedItem(this, "M_Save", A_Save);
    M_SaveAs = createLinkedItem(this, "M_SaveAs", A_SaveAs);
    M_Exit = newAction(this, "M_Exit", QStringLiteral("終了(&X)"));
    // QWidget::close sends a close event to the window, so closing through the menu takes the same
    // path as the window's close button.
    connect(M_Exit, &QAction::triggered, this, &QWidget::close);

    // Edit commands: undo, copy and paste start disabled; a loaded picture enables them.
    UndoAction = newAction(this, "UndoAction", QStringLiteral("元に戻す"), false);
    UndoAction->setToolTip(QStringLiteral("直前の操作を元に戻す"));
    CopyImage = newAction(this, "CopyImage", QStringLiteral("コピー(&C)"), false);
    CopyImage->setToolTip(QStringLiteral("クリップボードへコピー"));
    PasteImage = newAction(this, "PasteImage", QStringLiteral("貼付け(&V)"), false);
    PasteImage->setToolTip(QStringLiteral("クリップボードから貼付"));
    // The Ctrl shortcuts are given to the menu items, not to the underlying actions.
    M_Undo = createLinkedItem(this, "M_Undo", UndoAction, QKeySequence(Qt::CTRL | Qt::Key_Z));
    M_Paste = createLinkedItem(this, "M_Paste", PasteImage, QKeySequence(Qt::CTRL | Qt::Key_V));
    M_Copy = createLinkedItem(this, "M_Copy", CopyImage, QKeySequence(Qt::CTRL | Qt::Key_C));
    // These two actions have no text and are put in no menu. ImageToolsClick copies MaskAction's
    // enabled state to the trim command, and M_PasteClick disables MaskAction.
    MaskAction = newAction(this, "MaskAction", QString(), false);
    HideAction = newAction(this, "HideAction", QString(), false);

    // Panes.
    M_VFolder = newCheckAction(
        this, "M_VFolder", QStringLiteral("フォルダーツリー(&F)"), true, Qt::Key_F5);
    M_Thumbs = newCheckAction(
        this, "M_Thumbs", QStringLiteral("サムネイルパネル(&L)"), true, Qt::Key_F6);
    M_VMask = newCheckAction(this, "M_VMask", QStringLiteral("編集パネル(&E)"), false, Qt::Key_F9);
    M_VTool = newCheckAction(this, "M_VTool", QStringLiteral("ツールバー(&T)"), true, Qt::Key_F7);
    M_VStat
        = newCheckAction(this, "M_VStat", QStringLiteral("ステータスバー(&S)"), true, Qt::Key_F8);
    // Each toggle passes only its own bit, so UpdatePanes changes just that pane, then captures
    // and reapplies all the splitter sizes.
    connect(M_VFolder, &QAction::triggered, this, [this] { UpdatePanes(pbFolder); });
    connect(M_Thumbs, &QAction::triggered, this, [this] { UpdatePanes(pbThumbs); });
    connect(M_VMask, &QAction::triggered, this, [this] { UpdatePanes(pbPaint); });
    connect(M_VTool, &QAction::triggered, this, [this] { UpdatePanes(pbToolBar); });
    connect(M_VStat, &QAction::triggered, this, [this] { UpdatePanes(pbStatusBar); });
    BorderAction = newCheckAction(this, "BorderAction", QStringLiteral("レイヤ領域枠"), false);
    // newCheckAction always enables its action, so this disable has to come after it.
    BorderAction->setEnabled(false);
    N_Border = createLinkedItem(this, "N_Border", BorderAction);

    // Zoom.
    ZoomInAction = newAction(this, "ZoomInAction", QStringLiteral("ズームイン(&I)"), false,
        QKeySequence(Qt::CTRL | Qt::Key_I));
    ZoomOutAction = newAction(this, "ZoomOutAction", QStringLiteral("ズームアウト(&O)"), false,
        QKeySequence(Qt::CTRL | Qt::Key_O));
    N_RealSize = newAction(this, "N_RealSize", QStringLiteral("実際の大きさ"), false,
        QKeySequence(Qt::CTRL | Qt::Key_R));
    // ViewMenuPopup disables this item while the zoom is already 100.
    connect(N_RealSize, &QAction::triggered, this, [this] { setZoom(100); });
    ZoomDialog = newAction(this, "ZoomDialog", QStringLiteral("倍率指定..."), false);

    // Whole-picture commands.
    ARotRight = newAction(this, "ARotRight", QStringLiteral("右90度回転(&L)"), false);
    // M_RotRClick passes this value to RotatePicture, so 0 must stay with right and 1 with left.
    // The paste pop-up's P_RotR and P_RotL use the same values.
    ARotRight->setData(0);
    ARotLeft = newAction(this, "ARotLeft", QStringLiteral("左90度回転(&L)"), false);
    ARotLeft->setData(1);
    ARLSwap = newAction(this, "ARLSwap", QStringLiteral("左右反転(&S)"), false);
    AUDSwap = newAction(this, "AUDSwap", QStringLiteral("上下反転(&U)"), false);
    M_RotR = createLinkedItem(this, "M_RotR", ARotRight);
    M_RotL = createLinkedItem(this, "M_RotL", ARotLeft);
    M_LRSwap = createLinkedItem(this, "M_LRSwap", ARLSwap);
    M_UDSwap = createLinkedItem(this, "M_UDSwap", AUDSwap);
    M_Gamma = newAction(this, "M_Gamma", QStringLiteral("ガンマ補正(&G)"), false);
    M_Trim = newAction(this, "M_Trim", QStringLiteral("トリミング(&T)"), false);

    // Tools and help.
    M_Slideshow = newAction(this, "M_Slideshow", QStringLiteral("スライドショウ(&V)"), false);
    M_Setup = newAction(this, "M_Setup", QStringLiteral("設定(&S)..."), false);
    M_Update = newAction(this, "M_Update", QStringLiteral("設定を保存(&U)"));
    // Writes the settings only when the user asks; the action starts enabled, unlike most commands
    // here.
    connect(M_Update, &QAction::triggered, this, &TMainForm::WriteSettings);
    M_Contents = newAction(this, "M_Contents", QStringLiteral("目次(&C)"), true, Qt::Key_F1);
    connect(M_Contents, &QAction::triggered, this, &TMainForm::M_ContentsClick);
    M_About = newAction(this, "M_About", QStringLiteral("バージョン情報(&A)..."), false);

    // Thumbnail panel placement; the tags are the positions.
    LeftAlign = newCheckAction(this, "LeftAlign", QStringLiteral("左に表示"), true);
    TopAlign = newCheckAction(this, "TopAlign", QStringLiteral("上に表示"), false);
    RightAlign = newCheckAction(this, "RightAlign", QStringLiteral("右に表示"), false);
    BottomAlign = newCheckAction(this, "BottomAlign", QStringLiteral("下に表示"), false);
    // The tags count up from taLeft in list order: with left at 0, top gets 1, right 2 and bottom
    // 3. AlignChange hands the tag to SetThumbAlign, which treats odd tags (top, bottom) as the
    // panel lying across the view. The list order must therefore match the ta constants.
    int tag = taLeft;
    for (QAction *a : { LeftAlign, TopAlign, RightAlign, BottomAlign }) {
        a->setData(tag++);
        // a is captured by value, so each lambda reports its own action, not the last one from the
        // loop.
        connect(a, &QAction::triggered, this, [this, a] { AlignChange(a); });
    }
}

void TMainForm::createMenus()
{
    // menuBar() creates the window's bar on its first call.
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *file = newMenu(this, "M_File", QStringLiteral("ファイル(&F)"));
    file->addActions({ M_Open, M_Save, M_SaveAs });
    file->addSeparator();
    file->addAction(M_Exit);

    QMenu *edit = newMenu(this, "M_Edit", QStringLiteral("編集(&E)"));
    edit->addAction(M_Undo);
    edit->addSeparator();
    edit->addActions({ M_Paste, M_Copy });

    ViewMenu = newMenu(this, "M_View", QStringLiteral("表示(&V)"));
    ViewMenu->addActions({ M_VFolder, M_Thumbs, M_VMask, M_VTool, M_VStat });
    ViewMenu->addSeparator();
    ViewMenu->addAction(N_Border);
    M_Zoom = newMenu(this, "M_Zoom", QStringLiteral("ズーム(&Z)"));
    M_Zoom->addActions({ ZoomInAction, ZoomOutAction, N_RealSize, ZoomDialog });
    ViewMenu->addMenu(M_Zoom);
    // Before the View menu opens, ViewMenuPopup resets the check marks from the panes' actual
    // visibility, because a pane can also be shown or hidden without going through these actions.
    connect(ViewMenu, &QMenu::aboutToShow, this, &TMainForm::ViewMenuPopup);

    ImageTools = newMenu(this, "ImageTools", QStringLiteral("イメージ(&I)"));
    ImageTools->addActions({ M_RotR, M_RotL });
    ImageTools->addSeparator();
    ImageTools->addActions({ M_LRSwap, M_UDSwap });
    ImageTools->addSeparator();
    ImageTools->addActions({ M_Gamma, M_Trim });

    QMenu *tools = newMenu(this, "M_Tools", QStringLiteral("ツール（&Ｔ）"));
    tools->addAction(M_Slideshow);
    tools->addSeparator();
    tools->addActions({ M_Setup, M_Update });

    QMenu *help = newMenu(this, "M_Help", QStringLiteral("ヘルプ(&H)"));
    help->addAction(M_Contents);
    help->addSeparator();
    help->addAction(M_About);

    // The menus appear on the bar in this list order, from left to right.
    for (QMenu *menu : { file, edit, ViewMenu, ImageTools, tools, help })
        bar->addMenu(menu);
    // The tools menu's access key is a full-width letter no keyboard types; Alt+T opens it.
    auto *toolsKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_T), this);
    connect(toolsKey, &QShortcut::activated, bar,
        [bar, tools] { bar->setActiveAction(tools->menuAction()); });
}

void TMainForm::createGridMenu()
{
    // This menu and AlignMenu have no title because they are used as pop-ups, not placed on the
    // bar.
    GridMenu = newMenu(this, "GridMenu", QString());
    Open1 = newAction(
        this, "Open1", QStringLiteral("開く"), false, QKeySequence(Qt::CTRL | Qt::Key_O));
    GridMenu->addAction(Open1);

    QMenu *order = GridMenu->addMenu(QStringLiteral("表示順"));
    // A QActionGroup is exclusive by default, so checking one sort order unchecks the others. All
    // five start unchecked.
    auto *sortGroup = new QActionGroup(this);
    int tag = 0;
    // item points to the form's member, which is filled in only at the end of each pass, after the
    // action has been wired up.
    for (auto [item, name, caption] :
        { std::tuple { &SortByName1, "SortByName1", QStringLiteral("名前順") },
            std::tuple { &SortByNew, "SortByNew", QStringLiteral("新しい順") },
            std::tuple { &SortByOld, "SortByOld", QStringLiteral("古い順") },
            std::tuple { &SortBySmall, "SortBySmall", QStringLiteral("小さい順") },
            std::tuple { &SortByBigs, "SortByBigs", QStringLiteral("大きい順") } }) {
        QAction *a = newCheckAction(this, name, caption, false);
        // The sort actions carry data 0 (name) through 4 (largest) in list order, and
        // SortThumbnail receives the whole action.
        a->setData(tag++);
        sortGroup->addAction(a);
        order->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { SortThumbnail(a); });
        *item = a;
    }

    QMenu *place = GridMenu->addMenu(QStringLiteral("表示位置"));
    // These are separate items made from the same four placement actions that createActions
    // tagged. The submenu lists them as left, right, top, bottom, which differs from the tag
    // order.
    N27 = createLinkedItem(this, "N27", LeftAlign);
    N29 = createLinkedItem(this, "N29", RightAlign);
    N28 = createLinkedItem(this, "N28", TopAlign);
    N30 = createLinkedItem(this, "N30", BottomAlign);
    place->addActions({ N27, N29, N28, N30 });

    GridMenu->addSeparator();
    Delete1 = newAction(this, "Delete1", QStringLiteral("削除"), false, Qt::Key_Delete);
    Rename1 = newAction(this, "Rename1", QStringLiteral("名前の変更"), false, Qt::Key_Insert);
    RenSeq = newAction(
        this, "RenSeq", QStringLiteral("連番変更"), false, QKeySequence(Qt::CTRL | Qt::Key_Insert));
    ZipArchive = newAction(this, "ZipArchive", QStringLiteral("Zip書庫作成..."), false,
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    N9 = newAction(
        this, "N9", QStringLiteral("最新の情報へ"), false, QKeySequence(Qt::CTRL | Qt::Key_L));
    GridMenu->addActions({ Delete1, Rename1, RenSeq, ZipArchive });
    GridMenu->addSeparator();
    GridMenu->addAction(N9);

    AlignMenu = newMenu(this, "AlignMenu", QString());
    // Unlike the placement submenu, this menu holds the placement actions themselves, and only the
    // left and top ones.
    AlignMenu->addActions({ LeftAlign, TopAlign });
}

void TMainForm::M_ContentsClick()
{
    // isFile() is false both for a missing path and for a directory; either way only the message
    // is shown.
    if (!QFileInfo(HelpPath).isFile()) {
        showMessage(this, HelpPath + QStringLiteral("\nヘルプファイルが見つかりません"));
        return;
    }
    // Handed to a desktop without a browser for HTML, the help would open nowhere.
    if (desktopOpensHtml() && openHelpFile(HelpPath))
        return;
    // Reached when the desktop cannot open HTML or openHelpFile fails; the help then opens in the
    // program's own window.
    showHelpWindow(this, HelpPath);
}

} // namespace korimo
