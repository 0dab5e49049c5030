// What opening and saving must never do to the user's files: write the shown picture
// over a file that failed to load, replace another file unasked, rename the shown file
// after a save that did not happen, or close over unsaved edits.
#include "files_fixture.h"

#include "app/application_setup.h"
#include "jpegio/jpeg_unit.h"
#include "jpegio/text_codec.h"
#include "platform/file_dialogs.h"
#include "tests/support/test_pictures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include <functional>
#include <sys/stat.h>

using namespace korimo;
using korimo::testing::FilesTest;
using korimo::testing::native;
using korimo::testing::writeJpeg;

namespace {

class SafetyTest : public FilesTest
{
protected:
    // A shown picture with unsaved edits.
    TMainForm &startOnEditedPicture(bool shown = false)
    {
        TMainForm &form = start(shown);
        writeJpeg(file("good.jpg"), test::gradientPicture(24, 16));
        form.LoadFile(file("good.jpg"));
        form.Modified = true;
        return form;
    }
};

// Whatever fails to load, the program stays on the shown picture: its name, its edits,
// its save command and the name recorded for the next start.
TEST_F(SafetyTest, FailedLoadLeavesTheShownPictureCurrent)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool readOnly;
    };
    const Case cases[] = {
        { "bad.jpg", "not a picture", false },
        { "locked.jpg", "not a picture either", true },
        { "broken.avi", "RIFF....AVI nothing", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMainForm &form = startOnEditedPicture();
        writeFile(file(c.name), c.bytes);
        if (c.readOnly)
            ::chmod(QFile::encodeName(file(c.name)).constData(), 0444);
        shown.clear();
        form.LoadFile(file(c.name));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, file(c.name) + QStringLiteral("\nファイルの読込みに失敗しました"));
        EXPECT_EQ(form.shownFileName(), file("good.jpg"));
        EXPECT_EQ(form.windowTitle(), "JPEG Korimo v0.7.8 (" + file("good.jpg") + ")");
        EXPECT_TRUE(form.IsModified()); // the edits are still there to be saved or asked about

        // "上書き保存" writes the shown picture to its own file, not over the failed one.
        const QByteArray good = readFile(file("good.jpg"));
        shown.clear();
        form.A_Save->trigger();
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(readFile(file(c.name)), c.bytes);
        EXPECT_NE(readFile(file("good.jpg")), good);
        EXPECT_FALSE(form.IsModified());

        form.WriteSettings();
        EXPECT_TRUE(
            readFile(iniPath()).contains(("LASTOPENFILE=\"" + file("good.jpg") + "\"").toUtf8()));
        m_form.reset();
        ::chmod(QFile::encodeName(file(c.name)).constData(), 0644);
    }
}

TEST_F(SafetyTest, JpegNamedPictureAsksBeforeReplacingItsJpgNamesake)
{
    TMainForm &form = start(false);
    writeJpeg(file("photo.jpeg"), test::gradientPicture(16, 16));
    form.LoadFile(file("photo.jpeg"));
    form.Modified = true;
    writeFile(file("photo.jpg"), "someone else's picture");
    answer = maNo;
    EXPECT_FALSE(form.SaveCommand(0));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, file("photo.jpg") + QStringLiteral(" に上書きしていいですか？"));
    EXPECT_EQ(readFile(file("photo.jpg")), "someone else's picture");
    EXPECT_TRUE(form.IsModified());
}

// A save-as that does not happen leaves the program on the file it came from.
TEST_F(SafetyTest, DeclinedSaveAsKeepsTheOldName)
{
    TMainForm &form = startOnEditedPicture();
    markBlock(form);
    ScopedFileDialogAnswerer dialog([&](const FileDialogRequest &) { return file("new.jpg"); });
    answer = maNo; // no key given: do not save
    form.A_SaveAs->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("鍵が指定されていません\nこのまま保存しますか？"));
    EXPECT_FALSE(QFileInfo::exists(file("new.jpg")));
    EXPECT_EQ(form.shownFileName(), file("good.jpg"));
    EXPECT_EQ(form.windowTitle(), "JPEG Korimo v0.7.8 (" + file("good.jpg") + ")");

    // Reloading goes back to the old file, not to one that was never written.
    form.Modified = false;
    form.Undo.DropAllUndo();
    shown.clear();
    form.ReLoadBtnClick();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(form.shownFileName(), file("good.jpg"));

    // Once the save happens, the view names the new file.
    form.Modified = true;
    answer = maYes;
    shown.clear();
    form.A_SaveAs->trigger();
    EXPECT_TRUE(QFileInfo::exists(file("new.jpg")));
    EXPECT_EQ(form.shownFileName(), file("new.jpg"));
}

TEST_F(SafetyTest, ClosingWithEditsAsksAndCancelKeepsTheWindow)
{
    TMainForm &form = startOnEditedPicture(true);
    const QByteArray before = readFile(file("good.jpg"));
    answer = maCancel;
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, MessageKind::WarningWithCancel);
    EXPECT_EQ(shown[0].text, QStringLiteral("画像が変更されています\n保存しますか？"));
    EXPECT_EQ(readFile(file("good.jpg")), before);
    EXPECT_FALSE(QFileInfo::exists(iniPath())); // nothing of closing happened

    // Yes saves, and a save that is declined keeps the window open too.
    markBlock(form);
    answer = maYes;
    shown.clear();
    ScopedMessageAnswerer noKey([&](const MessageRequest &r) {
        shown.push_back(r);
        return r.kind == MessageKind::WarningWithCancel ? maYes : maNo;
    });
    EXPECT_FALSE(form.close());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, QStringLiteral("鍵が指定されていません\nこのまま保存しますか？"));
    EXPECT_EQ(readFile(file("good.jpg")), before);

    form.ConfKey->setText(QStringLiteral("key"));
    EXPECT_TRUE(form.close());
    EXPECT_NE(readFile(file("good.jpg")), before);
    m_form.reset();
}

TEST_F(SafetyTest, ClosingWithEditsAndNoClosesWithoutSaving)
{
    TMainForm &form = startOnEditedPicture(true);
    const QByteArray before = readFile(file("good.jpg"));
    answer = maNo;
    EXPECT_TRUE(form.close());
    EXPECT_EQ(readFile(file("good.jpg")), before);
    m_form.reset();
}

TEST_F(SafetyTest, SaveButtonsKeepTheirPictureAfterAMenuSave)
{
    TMainForm &form = startOnEditedPicture();
    form.A_Save->trigger();
    EXPECT_FALSE(form.FileSaveBtn->icon().isNull());
    EXPECT_FALSE(form.SaveBtn2->icon().isNull());
    EXPECT_EQ(form.FileSaveBtn->property("tag").toInt(), 0);
}

TEST_F(SafetyTest, LongLoadedCommentCanBeShortenedAndIsKeptUnlessEdited)
{
    TMainForm &form = start(true);
    const std::string hundred(100, 'c');
    writeJpeg(file("long.jpg"), test::gradientPicture(16, 16), hundred);
    form.LoadFile(file("long.jpg"));
    QLineEdit *comment = form.JPEGComment;
    ASSERT_EQ(comment->text().size(), 100);

    // Saved untouched, the comment keeps all its bytes.
    form.Modified = true;
    ASSERT_TRUE(form.SaveFile(file("copy.jpg")));
    TJpegUnit unit;
    ASSERT_EQ(unit.LoadImage(native(file("copy.jpg"))), 0);
    EXPECT_EQ(unit.Comment, hundred);

    comment->setFocus();
    comment->end(false);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(comment, Qt::Key_Backspace);
    EXPECT_EQ(comment->text().size(), 97);
    QTest::keyClick(comment, Qt::Key_X); // growing past 72 bytes is refused
    EXPECT_EQ(comment->text().size(), 97);
    comment->selectAll();
    QTest::keyClicks(comment, QStringLiteral("ab")); // replacing always works
    EXPECT_EQ(comment->text(), QStringLiteral("ab"));
}

TEST_F(SafetyTest, CommentCharactersShiftJisCannotHoldAreReportedBeforeSaving)
{
    TMainForm &form = startOnEditedPicture();
    form.JPEGComment->setText(QStringLiteral("海の写真 🌊"));
    const QByteArray before = readFile(file("good.jpg"));
    answer = maNo;
    EXPECT_FALSE(form.SaveFile(file("good.jpg")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("🌊")));
    EXPECT_EQ(readFile(file("good.jpg")), before);
    EXPECT_EQ(form.PageControl2->currentWidget(), form.OptionSheet);

    answer = maYes; // saved without the characters
    EXPECT_TRUE(form.SaveFile(file("good.jpg")));
    TJpegUnit unit;
    ASSERT_EQ(unit.LoadImage(native(file("good.jpg"))), 0);
    EXPECT_EQ(fileTextToUtf8(unit.Comment), "海の写真 ");
}

TEST_F(SafetyTest, OpenDialogOffersTheKindsSwitchedOnAndStartsAtTheShownPicture)
{
    TMainForm &form = startOnEditedPicture();
    form.Modified = false;
    FileDialogRequest asked;
    ScopedFileDialogAnswerer dialog([&](const FileDialogRequest &r) {
        asked = r;
        return QString();
    });
    ActiveFilter = BuildActiveFilter(joJPEG);
    form.M_Open->trigger();
    EXPECT_EQ(asked.filter, QStringLiteral("現在扱えるﾌｧｲﾙ (*.jpg *.jpe *.jpeg *.jif *.jfif)"));
    EXPECT_EQ(asked.directory, m_dir.path());
    ActiveFilter = BuildActiveFilter(joJPEG | joBMP);
    form.M_Open->trigger();
    EXPECT_TRUE(asked.filter.contains(QStringLiteral("*.bmp *.dib")));
}

TEST_F(SafetyTest, AltTOpensTheToolsMenu)
{
    TMainForm &form = start(true);
    auto *tools = form.findChild<QMenu *>(QStringLiteral("M_Tools"));
    ASSERT_TRUE(tools);
    QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([tools] { return tools->isVisible(); }, 1000));
    tools->hide();
}

TEST_F(SafetyTest, HelpOpensInAWindowOfItsOwnWithoutABrowser)
{
    TMainForm &form = start(true);
    writeFile(file("index.html"), "<html><body><h1>目次</h1><p>使い方</p></body></html>");
    form.HelpPath = file("index.html");
    form.M_Contents->trigger();
    auto *help = form.findChild<QTextBrowser *>(QStringLiteral("HelpWindow"));
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("使い方")));
    help->close();

    form.HelpPath = file("missing.html");
    form.M_Contents->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(
        shown[0].text, file("missing.html") + QStringLiteral("\nヘルプファイルが見つかりません"));
}

TEST(ApplicationTranslations, QtButtonsSpeakJapanese)
{
    ASSERT_TRUE(installJapaneseTranslations(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
}

} // namespace
