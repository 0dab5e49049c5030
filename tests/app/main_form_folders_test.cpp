// The folder tree in the main window: start-up in the start folder or what the command
// line names (a file, a folder, an archive), archives opened from the tree with the
// passwords of the settings file, the folder status, deleting files and archives, and the
// grid menu's keys that act only in the grid.
#include "main_form_fixture.h"

#include "app/command_line.h"
#include "archive/core/archive_file.h"
#include "browser/folder_tree.h"
#include "browser/jpeg_grid.h"
#include "dialogs/preference_dialog.h"
#include "jpegio/plain_jpeg.h"
#include "platform/message_boxes.h"
#include "platform/profile_file.h"
#include "tests/support/archive_fixtures.h"
#include "tests/support/test_pictures.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>

using namespace korimo;
using korimo::testing::MainFormTest;

namespace {

// Each test gets its own picture folder, plus two folders that TMPDIR and XDG_DATA_HOME point at,
// and a message answerer that records every message text and replies with the current value of
// answer; a test sets answer before the action to choose the user's reply, then reads messages to
// see what was asked.
class FoldersTest : public MainFormTest
{
protected:
    // The variables are set before any test body calls start(), so the window built there sees
    // them; m_temp and m_data are members, so they already exist when the constructor body runs.
    FoldersTest()
    {
        // The extraction folder and the trash of these tests are their own.
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    }
    ~FoldersTest() override
    {
        // m_form belongs to the base class, so its members are destroyed after this class's
        // members; resetting here makes the window go before the temporary folders are removed and
        // while the variables still point at them.
        m_form.reset();
        qunsetenv("TMPDIR");
        qunsetenv("XDG_DATA_HOME");
        // ActiveFilter is global, so it is put back to its value from when the fixture was built,
        // and a test that changes it does not affect the next one.
        ActiveFilter = m_savedFilter;
    }

    // The trailing slash matches the form in which the tree and the grid report folder paths, so
    // results can be compared with folder() directly.
    QString folder() const { return m_pictures.path() + u'/'; }
    QString path(const QString &name) const { return m_pictures.filePath(name); }
    std::string native(const QString &name) const
    {
        // Encoded with QFile::encodeName for the std::string file functions of the test support.
        return QFile::encodeName(path(name)).toStdString();
    }
    // A small JPEG picture, as bytes.
    static std::string jpegBytes(int width)
    {
        // A width×8 gradient is written at quality 90 into a folder of its own, then read back;
        // the width tells pictures apart later, as with the 24-wide one checked through
        // BasePixels.Width.
        const test::TempDir dir;
        const std::string file = dir.file("p.jpg");
        const Pixmap p = test::gradientPicture(width, 8);
        EXPECT_EQ(writePlainJpeg(file, rowsOf(p), 90), 0);
        const std::vector<uint8_t> bytes = test::readFile(file);
        return std::string(bytes.begin(), bytes.end());
    }
    void makePicture(const QString &name, int width = 16) const
    {
        const std::string bytes = jpegBytes(width);
        test::writeFile(native(name), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    void makeArchive(const QString &name, const std::vector<uint8_t> &bytes) const
    {
        test::writeFile(native(name), bytes);
    }
    bool waitForExtraction() const
    {
        // The spy only counts signals emitted after it exists, so this is called right after the
        // step that starts an extraction; it returns false if no OnExtracted arrives within 10
        // seconds.
        QSignalSpy done(m_form->FolderView1, &TFolderTree::OnExtracted);
        return done.wait(10000);
    }
    // As the tests use it, index 0 shows the free space and index 1 the file count.
    QString panel(int index) const { return m_form->StatusBar1->panelText(index); }

    QTemporaryDir m_pictures;
    QTemporaryDir m_temp;
    QTemporaryDir m_data;
    std::string m_savedFilter = ActiveFilter;
    QStringList messages;
    bool answer = true;
    ScopedMessageAnswerer answerer { [this](const MessageRequest &r) {
        messages << r.text;
        return answer;
    } };
};

TEST_F(FoldersTest, StartsInTheStartFolderAndWritesTheTreesPathBack)
{
    makePicture("a.jpg");
    makePicture("b.jpg");
    QDir(m_pictures.path()).mkdir(QStringLiteral("sub"));
    // The settings file holds only the start folder, quoted, in the COMMON section.
    writeIni(("[COMMON]\nSTARTUP=\"" + folder() + "\"\n").toUtf8());
    TMainForm &form = start();
    EXPECT_EQ(form.FolderView1->GetFilePath(), folder());
    EXPECT_EQ(form.ImageGrid1->GetDirectory(), folder());
    // Two pictures are counted; the folder "sub" is not.
    EXPECT_EQ(panel(1), QStringLiteral("ﾌｧｲﾙ数: 2"));
    EXPECT_TRUE(panel(0).startsWith(QStringLiteral("空容量: ")));
    EXPECT_TRUE(
        panel(0).endsWith(QStringLiteral(" MB")) || panel(0).endsWith(QStringLiteral(" KB")));
    EXPECT_EQ(form.windowTitle(), "JPEG Korimo v0.7.8 (" + folder() + ")");

    form.FolderView1->SetDirectory(folder() + "sub");
    // Applies the tree's new folder at once, so the grid and the status panel have followed it
    // before the check.
    form.FolderView1->ApplyChangeNow();
    EXPECT_EQ(panel(1), QStringLiteral("ﾌｧｲﾙ数: 0"));
    closeForm();
    // Closing writes the tree's last folder back as STARTUP, with its trailing slash.
    EXPECT_EQ(ProfileFile(iniPath()).ReadString("COMMON", "STARTUP", QString()), folder() + "sub/");
}

TEST_F(FoldersTest, InitFolderWhenTheLastFolderIsNotWanted)
{
    makePicture("a.jpg");
    // With LASTOPENED=0 the start uses INITFOLDER rather than the STARTUP value "/"; the window is
    // never shown, yet the grid is filled.
    writeIni(("[COMMON]\nSTARTUP=\"/\"\n[OPTIONS]\nLASTOPENED=0\nINITFOLDER=\"" + folder() + "\"\n")
                 .toUtf8());
    TMainForm &form = start(false);
    EXPECT_EQ(form.ImageGrid1->GetDirectory(), folder());
    EXPECT_EQ(form.ImageGrid1->GetFileCount(), 1);
}

TEST_F(FoldersTest, CommandLineFolderArchiveAndFileWithJapaneseNames)
{
    QDir(m_pictures.path()).mkpath(QStringLiteral("旅行 2020"));
    makePicture(QStringLiteral("旅行 2020/海 1.jpg"), 24);
    makePicture(QStringLiteral("旅行 2020/山.jpg"));
    makeArchive(QStringLiteral("旅行 2020/写真 集.zip"),
        test::storedZip(
            { { test::toCp932("写真/花.jpg"), jpegBytes(8) }, { "x.jpg", jpegBytes(12) } }));
    const QString trip = folder() + QStringLiteral("旅行 2020/");
    {
        // A folder argument opens that folder in the tree and the grid and leaves Document empty,
        // meaning no picture is open.
        TMainForm &form = start(false, { trip });
        EXPECT_EQ(form.FolderView1->GetFilePath(), trip);
        EXPECT_EQ(form.ImageGrid1->GetFileCount(), 2);
        EXPECT_FALSE(form.Document);
        closeForm();
    }
    {
        TMainForm &form = start(false, { trip + QStringLiteral("写真 集.zip") });
        // Extraction from an archive argument finishes only after start() returns, so the test
        // waits for it.
        ASSERT_TRUE(waitForExtraction());
        EXPECT_TRUE(form.FolderView1->GetArchiveCheck());
        EXPECT_EQ(form.ImageGrid1->GetFileCount(), 2);
        EXPECT_EQ(form.ImageGrid1->GetFileName(1), QStringLiteral("花.jpg"));
        EXPECT_EQ(panel(1), QStringLiteral("ﾌｧｲﾙ数: 2"));
        closeForm();
    }
    {
        // A relative path, as a file manager or a shell may give it.
        const QString given
            = commandLinePath(QStringLiteral("旅行 2020/海 1.jpg"), m_pictures.path());
        // A file argument opens its folder, selects the file and shows it; the width 24 tells it
        // from the 16-wide picture beside it.
        TMainForm &form = start(false, { given });
        EXPECT_EQ(form.FolderView1->GetFilePath(), trip);
        EXPECT_EQ(form.ImageGrid1->GetSelectFile(), trip + QStringLiteral("海 1.jpg"));
        EXPECT_EQ(form.BasePixels.Width, 24);
        EXPECT_EQ(panel(1), QStringLiteral("ﾌｧｲﾙ数: 2"));
    }
    // None of the three starts may raise a message; joining them makes a failure show what was
    // said.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(FoldersTest, ArchivesFromTheTreeUseThePasswordsOfTheSettings)
{
    const std::string secret = native("secret.zip");
    // The one entry is encrypted with the password "right".
    test::writeDeflatedZip(secret, { { "s.jpg", jpegBytes(8) } }, "right");
    makeArchive(
        "plain.lzh", test::storedLzh({ { "l1.jpg", jpegBytes(8) }, { "l2.jpg", jpegBytes(8) } }));
    // Passwords are listed comma-separated; "wrong" fails and "right" then opens the archive
    // without a message, as the single message counted later confirms.
    writeIni("[ZIPLZH]\nZIPPASSWD=\"wrong,right\"\n");
    TMainForm &form = start(false, { folder() });
    TFolderTree &tree = *form.FolderView1;

    tree.SetDirectory(path("secret.zip"));
    ASSERT_TRUE(waitForExtraction());
    EXPECT_EQ(form.ImageGrid1->GetFileCount(), 1);
    const QString extraction = QString::fromStdString(tree.Archive().TempFolder);
    EXPECT_EQ(form.ImageGrid1->GetDirectory(), extraction);

    // Another archive is listed though the grid's folder stays the same.
    tree.SetDirectory(path("plain.lzh"));
    ASSERT_TRUE(waitForExtraction());
    EXPECT_EQ(form.ImageGrid1->GetDirectory(), extraction);
    EXPECT_EQ(form.ImageGrid1->GetFileCount(), 2);
    EXPECT_EQ(form.ImageGrid1->GetFileName(0), "l1.jpg");

    // The grid's menu has no deletion inside an archive, and Del does nothing there.
    form.ImageGrid1->SetSelected(0);
    // Builds the menu's enabled states as opening it would, for the selected picture inside the
    // archive.
    form.GridMenuPopup();
    EXPECT_TRUE(form.Open1->isEnabled());
    EXPECT_FALSE(form.Delete1->isEnabled());
    form.Delete1->trigger();
    EXPECT_EQ(form.ImageGrid1->GetFileCount(), 2);

    // Without the right password the user hears of it: not an empty folder in silence.
    PreferenceSettings options = form.Preference->Values();
    options.ZipLzh.Passwords = { QStringLiteral("wrong") };
    form.Preference->SetValues(options);
    // Passes the changed preferences on before the next extraction; now only "wrong" is tried.
    form.applyArchiveOptions();
    tree.SetDirectory(path("secret.zip"));
    ASSERT_TRUE(waitForExtraction());
    EXPECT_EQ(form.ImageGrid1->GetFileCount(), 0);
    // Exactly one message: the failure is reported once, naming the archive and each file that
    // could not be extracted.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
        path("secret.zip")
            + QStringLiteral("\nパスワードが違うため展開できなかったファイルがあります:\n  s.jpg"));

    // Leaving the archive removes what was extracted.
    tree.SetDirectory(folder());
    tree.ApplyChangeNow();
    // Hidden files are counted too, so nothing at all may remain in the extraction folder.
    EXPECT_TRUE(QDir(extraction).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FoldersTest, DeletingTheLastFileLeavesAnEmptyGridAndDelStaysInTheGrid)
{
    makePicture("only.jpg");
    TMainForm &form = start(true, { folder() });
    form.activateWindow();
    // Key clicks reach the focused widget only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TJpegGrid &grid = *form.ImageGrid1;
    grid.SetSelected(0);

    // Del in a text box edits the text; in the folder tree it deletes nothing.
    form.M_VMask->trigger();
    form.JPEGComment->setFocus();
    form.JPEGComment->setText(QStringLiteral("abc"));
    form.JPEGComment->setCursorPosition(0);
    QTest::keyClick(form.JPEGComment, Qt::Key_Delete);
    EXPECT_EQ(form.JPEGComment->text(), QStringLiteral("bc"));
    form.FolderView1->setFocus();
    QTest::keyClick(form.FolderView1, Qt::Key_Delete);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(grid.GetFileCount(), 1);

    grid.setFocus();
    // Refusing the question leaves the file in place.
    answer = false;
    QTest::keyClick(&grid, Qt::Key_Delete);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(
        messages[0], path("only.jpg") + QStringLiteral("\nファイルを削除してよろしいですか？"));
    EXPECT_EQ(grid.GetFileCount(), 1);

    answer = true;
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.GetFileCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(path("only.jpg")));
    EXPECT_EQ(panel(1), QStringLiteral("ﾌｧｲﾙ数: 0"));
    EXPECT_TRUE(panel(0).startsWith(QStringLiteral("空容量: ")));
    // The file may land in either trash, so both places are accepted; the one under /tmp lies
    // outside the fixture's folders and is cleared by hand below.
    EXPECT_TRUE(QFileInfo::exists(m_data.filePath(QStringLiteral("Trash/files/only.jpg")))
        || QFileInfo::exists(QStringLiteral("/tmp/.Trash-%1/files/only.jpg").arg(getuid())));
    QFile::remove(QStringLiteral("/tmp/.Trash-%1/files/only.jpg").arg(getuid()));
}

TEST_F(FoldersTest, CtrlOOpensInTheGridAndZoomsOutElsewhere)
{
    makePicture("a.jpg", 8);
    makePicture("b.jpg", 12);
    TMainForm &form = start(true, { path("a.jpg") });
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Ctrl+O in the picture box zooms out from 200 to 100 and keeps a.jpg; in the grid the same
    // keys open the selected picture instead.
    form.setZoom(200);
    form.JpegBox->setFocus();
    QTest::keyClick(form.JpegBox, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(form.currentZoom(), 100);
    EXPECT_EQ(form.shownFileName(), path("a.jpg"));

    form.ImageGrid1->setFocus();
    form.ImageGrid1->SetSelected(1);
    QTest::keyClick(form.ImageGrid1, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(form.shownFileName(), path("b.jpg"));
    EXPECT_EQ(form.currentZoom(), 100);
}

TEST_F(FoldersTest, RightClickInTheGridOpensItsMenu)
{
    makePicture("a.jpg");
    TMainForm &form = start(true, { folder() });
    QWidget *viewport = form.ImageGrid1->viewport();
    QContextMenuEvent click(
        QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &click);
    EXPECT_TRUE(form.GridMenu->isVisible());
    EXPECT_FALSE(form.Open1->isEnabled()); // nothing selected yet
    // Hidden so the open menu does not outlive the check.
    form.GridMenu->hide();
}

TEST_F(FoldersTest, ZipDeleteAndArchiveDisplay)
{
    makeArchive("a.zip", test::storedZip({ { "a.jpg", jpegBytes(8) } }));
    makeArchive("b.lzh", test::storedLzh({ { "b.jpg", jpegBytes(8) } }));
    // ZIPDISPLAY=0 keeps archives out of the tree: the menu item is unchecked and a.zip has no
    // node.
    writeIni("[ZIPLZH]\nZIPDISPLAY=0\n");
    TMainForm &form = start(false, { folder() });
    TFolderTree &tree = *form.FolderView1;
    EXPECT_FALSE(form.ArchDisp->isChecked());
    EXPECT_FALSE(tree.ArchEnabled());
    EXPECT_EQ(tree.FindNodeList(path("a.zip")), nullptr);

    // The menu item turns archives on and also sets the matching box in the Preferences.
    form.ArchDisp->trigger();
    EXPECT_TRUE(tree.ArchEnabled());
    EXPECT_TRUE(form.Preference->ZipDisplay->isChecked());
    tree.SetDirectory(folder());
    form.FolderPopupPopup();
    // Deleting an archive from the folder menu is only on while the tree stands on an archive.
    EXPECT_FALSE(form.ZipDelete->isEnabled());
    tree.SetDirectory(path("a.zip"));
    ASSERT_TRUE(waitForExtraction());
    form.FolderPopupPopup();
    EXPECT_TRUE(form.ZipDelete->isEnabled());

    answer = false;
    form.ZipDelete->trigger();
    // Only the archive's file name is asked about, unlike the full path of a deletion in the grid.
    EXPECT_EQ(messages, QStringList(QStringLiteral("a.zip\nファイルを削除してよろしいですか？")));
    EXPECT_TRUE(QFileInfo::exists(path("a.zip")));
    answer = true;
    form.ZipDelete->trigger();
    EXPECT_FALSE(QFileInfo::exists(path("a.zip")));
    // After the deletion the tree stands on the archive's folder.
    EXPECT_EQ(tree.GetFilePath(), folder());
    tree.ApplyChangeNow();
    EXPECT_EQ(form.ImageGrid1->GetDirectory(), folder());
    QFile::remove(QStringLiteral("/tmp/.Trash-%1/files/a.zip").arg(getuid()));

    // "最新の情報へ" reads the tree again and keeps the place.
    makeArchive("c.zip", test::storedZip({ { "c.jpg", jpegBytes(8) } }));
    // A tree read again shows c.zip, made after start, and keeps the folder it stood on.
    form.N18->trigger();
    EXPECT_EQ(tree.GetFilePath(), folder());
    EXPECT_NE(tree.FindNodeList(path("c.zip")), nullptr);

    // A deletion that fails is reported and the node stays.
    tree.SetDirectory(path("c.zip"));
    ASSERT_TRUE(waitForExtraction());
    // The file is removed behind the tree's back so the deletion fails; messages are cleared so
    // the last one is the failure report.
    QFile::remove(path("c.zip"));
    messages.clear();
    form.ZipDelete->trigger();
    EXPECT_EQ(messages.last(), QStringLiteral("[ c.zip ]は削除出来ませんでした"));
    EXPECT_EQ(tree.GetFilePath(), path("c.zip"));
}

} // namespace
