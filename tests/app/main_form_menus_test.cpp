// The main menu as the user sees it: captions, shortcuts, and which commands are live.
#include "main_form_fixture.h"

#include "app/application_setup.h"
#include "engine/edit_image.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolButton>

using namespace korimo;
using korimo::testing::MainFormTest;

namespace {

QAction *find(TMainForm &form, const char *name)
{
    // Looks an action up by object name among all the form's descendants; nullptr when none has
    // the name, which the caller asserts against.
    return form.findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace

TEST_F(MainFormTest, MenuItemsHaveTheirCaptionsShortcutsAndStates)
{
    TMainForm &form = start(false);
    QStringList titles;
    // The top-level menus in their menu-bar order, compared by caption.
    for (QAction *menu : form.menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles,
        (QStringList { "ファイル(&F)", "編集(&E)", "表示(&V)", "イメージ(&I)", "ツール（&Ｔ）",
            "ヘルプ(&H)" }));
    // One row per action: object name, caption, shortcut (an empty QKeySequence means none) and
    // the enabled state at start.
    struct Case
    {
        const char *name;
        const char *caption;
        QKeySequence key;
        bool enabled; // at start, with no picture shown
    } cases[] = {
        { "M_Open", "開く(&O)...", {}, true },
        { "M_Save", "上書き保存(&S)", {}, false },
        { "M_SaveAs", "名前を付けて保存(&A)", {}, false },
        { "M_Exit", "終了(&X)", {}, true },
        { "M_Undo", "元に戻す", QKeySequence(Qt::CTRL | Qt::Key_Z), false },
        { "M_Paste", "貼付け(&V)", QKeySequence(Qt::CTRL | Qt::Key_V), false },
        { "M_Copy", "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C), false },
        { "M_VFolder", "フォルダーツリー(&F)", Qt::Key_F5, true },
        { "M_Thumbs", "サムネイルパネル(&L)", Qt::Key_F6, true },
        { "M_VMask", "編集パネル(&E)", Qt::Key_F9, true },
        { "M_VTool", "ツールバー(&T)", Qt::Key_F7, true },
        { "M_VStat", "ステータスバー(&S)", Qt::Key_F8, true },
        { "N_Border", "レイヤ領域枠", {}, false },
        { "ZoomInAction", "ズームイン(&I)", QKeySequence(Qt::CTRL | Qt::Key_I), false },
        { "ZoomOutAction", "ズームアウト(&O)", QKeySequence(Qt::CTRL | Qt::Key_O), false },
        { "N_RealSize", "実際の大きさ", QKeySequence(Qt::CTRL | Qt::Key_R), false },
        { "ZoomDialog", "倍率指定...", {}, false },
        { "M_RotR", "右90度回転(&L)", {}, false },
        { "M_RotL", "左90度回転(&L)", {}, false },
        { "M_LRSwap", "左右反転(&S)", {}, false },
        { "M_UDSwap", "上下反転(&U)", {}, false },
        { "M_Gamma", "ガンマ補正(&G)", {}, false },
        { "M_Trim", "トリミング(&T)", {}, false },
        { "M_Slideshow", "スライドショウ(&V)", {}, true },
        { "M_Setup", "設定(&S)...", {}, true },
        { "M_Update", "設定を保存(&U)", {}, true },
        { "M_Contents", "目次(&C)", Qt::Key_F1, true },
        { "M_About", "バージョン情報(&A)...", {}, true },
    };
    for (const Case &c : cases) {
        QAction *item = find(form, c.name);
        // Each row names itself in a failure, so a mismatch points at the action that broke it.
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(item->shortcut(), c.key) << c.name;
        EXPECT_EQ(item->isEnabled(), c.enabled) << c.name;
    }
}

TEST_F(MainFormTest, LinkedItemsFollowTheirActions)
{
    TMainForm &form = start(false);
    // Enabling UndoAction also enables the menu item and the tool button linked to it, and
    // triggering the menu item fires UndoAction exactly once.
    form.UndoAction->setEnabled(true);
    EXPECT_TRUE(form.M_Undo->isEnabled());
    EXPECT_TRUE(form.UndoBtn->isEnabled());
    int undone = 0;
    QObject::connect(form.UndoAction, &QAction::triggered, [&] { ++undone; });
    form.M_Undo->trigger();
    EXPECT_EQ(undone, 1);

    // BorderAction is enabled first, since the table shows N_Border disabled at start; triggering
    // the menu item then checks both.
    form.BorderAction->setEnabled(true);
    form.N_Border->trigger();
    EXPECT_TRUE(form.BorderAction->isChecked());
    EXPECT_TRUE(form.N_Border->isChecked());
}

TEST_F(MainFormTest, SaveSettingsCommandWritesTheFile)
{
    TMainForm &form = start(false);
    // A settings file exists only once something writes it; the command writes it starting with
    // the COMMON section and FOLDER=1.
    ASSERT_FALSE(QFile::exists(iniPath()));
    find(form, "M_Update")->trigger();
    EXPECT_TRUE(readFile(iniPath()).startsWith("[COMMON]\nFOLDER=1\n"));
}

TEST_F(MainFormTest, ExitClosesTheWindowAndWritesTheSettings)
{
    TMainForm &form = start();
    // Exit closes the window, and the close writes the settings file.
    form.M_Exit->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(QFile::exists(iniPath()));
}

TEST_F(MainFormTest, PasteIsOfferedOnlyForAPictureAndAnImage)
{
    TMainForm &form = start(false);
    QClipboard *clipboard = QGuiApplication::clipboard();
    QImage image(4, 4, QImage::Format_RGB888);
    image.fill(Qt::red);
    clipboard->setImage(image);
    // An image on the clipboard is not enough; Paste also needs a picture in the window.
    EXPECT_FALSE(form.PasteImage->isEnabled()); // no picture shown

    std::vector<uint8_t> pixels(4 * 4 * 3);
    // A 4×4 document made from a zeroed buffer of 4*4*3 bytes.
    form.Document = EditImage::CreateEditImage(4, 4, nullptr, pixels.data());
    ASSERT_NE(form.Document, nullptr);
    clipboard->setImage(image);
    // With a document, an image on the clipboard turns Paste on for the action and its menu item;
    // text alone turns it off again.
    EXPECT_TRUE(form.PasteImage->isEnabled());
    EXPECT_TRUE(form.M_Paste->isEnabled());
    clipboard->setText("text only");
    EXPECT_FALSE(form.PasteImage->isEnabled());
    form.Document.reset();
}

TEST(ApplicationSetup, WindowsUseTheJapaneseFontAt12Pixels)
{
    setUpApplication(*qApp);
    // QFontInfo reports the font actually matched, so the check fails when IPAPGothic is not
    // installed, not merely when it was not requested.
    const QFontInfo font(QApplication::font());
    EXPECT_EQ(font.family(), "IPAPGothic");
    EXPECT_EQ(font.pixelSize(), 12);
}
