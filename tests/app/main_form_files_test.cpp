// Opening pictures, movies and sounds into the main window, and saving them back.
#include "files_fixture.h"

#include "app/status_texts.h"
#include "jpegio/jpeg_encoder.h"
#include "jpegio/jpeg_unit.h"
#include "jpegio/text_codec.h"
#include "platform/file_dialogs.h"
#include "platform/message_boxes.h"
#include "tests/support/protected_pictures.h"
#include "tests/support/test_media.h"
#include "tests/support/test_pictures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace korimo;
using korimo::testing::FilesTest;
using korimo::testing::native;
using korimo::testing::writeJpeg;
using korimo::testing::writeProtectedJpeg;

namespace {

TEST_F(FilesTest, MissingFileChangesNothing)
{
    TMainForm &form = start(false);
    // The file is never created, so the load stops with the one "not found" message before
    // anything is decoded, and no document or surface is made.
    form.LoadFile(file("nothing-here.jpg"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("あれれ？\nファイルが見つかりませんよ！"));
    EXPECT_FALSE(form.Document);
    EXPECT_FALSE(form.JpegBox->HasSurface());
}

TEST_F(FilesTest, PictureOpensWithItsStatusTexts)
{
    TMainForm &form = start(false);
    const QString path = file("photo.jpg");
    writeJpeg(path, test::gradientPicture(40, 30), *utf8ToCp932("メモ")); // stored as Shift-JIS
    form.LoadFile(path);
    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(form.Document);
    EXPECT_EQ(form.JpegBox->GetImageWidth(), 40);
    EXPECT_EQ(form.StatusBar1->panelText(4), QStringLiteral("ｻｲｽﾞ: 40 x 30"));
    // The size panel divides the byte count by 1024 and drops the remainder, so a file of 2047
    // bytes reads "1 KB".
    EXPECT_EQ(form.StatusBar1->panelText(5), QStringLiteral("%1 KB").arg(QFileInfo(path).size() / 1024));
    // A picture this small loads in under a second; the dot as the separator means no restore data
    // failed to open.
    EXPECT_TRUE(form.StatusBar1->panelText(6).startsWith(QStringLiteral("読込時間: 0.")));
    // The Shift-JIS comment stored in the file comes back converted to the UTF-8 text it was
    // written from.
    EXPECT_EQ(form.JPEGComment->text(), QStringLiteral("メモ"));
    EXPECT_EQ(form.windowTitle(), "JPEG Korimo v0.7.8 (" + path + ")");
    EXPECT_TRUE(form.A_Save->isEnabled());
    EXPECT_TRUE(form.FileSaveBtn->isEnabled());
    // The picture carries no restore data, so the restore command stays off.
    EXPECT_FALSE(form.HideAction->isEnabled());
    EXPECT_FALSE(form.IsModified());
    // The view shows what the document composes.
    EXPECT_EQ(form.Document->DisplayPixels, form.JpegBox->DisplayBits());
}

TEST_F(FilesTest, UnreadableFileKeepsThePreviousPicture)
{
    TMainForm &form = start(false);
    writeJpeg(file("good.jpg"), test::gradientPicture(24, 16));
    form.LoadFile(file("good.jpg"));
    // The document's address is kept so the failed load can be shown to leave the same object in
    // place, not merely a picture of the same size.
    const EditImage *before = form.Document.get();
    writeFile(file("bad.jpg"), "not a picture");
    form.LoadFile(file("bad.jpg"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, file("bad.jpg") + QStringLiteral("\nファイルの読込みに失敗しました"));
    EXPECT_EQ(form.Document.get(), before);
    EXPECT_EQ(form.JpegBox->GetImageWidth(), 24);
}

TEST_F(FilesTest, KeyDecidesWhetherTheRestoreCommandIsOffered)
{
    TMainForm &form = start(false);
    const QString path = file("masked.jpg");
    const Pixmap original = test::gradientPicture(32, 24);
    writeProtectedJpeg(path, original, "himitsu");

    // With a key that does not match, the picture still loads, but the load time is written with a
    // comma and restoring is not offered.
    form.ConfKey->setText(QStringLiteral("wrong"));
    form.LoadFile(path);
    EXPECT_TRUE(form.StatusBar1->panelText(6).contains(u','));
    EXPECT_FALSE(form.HideAction->isEnabled());

    form.ConfKey->setText(QStringLiteral("himitsu"));
    form.LoadFile(path);
    // The right key opens the restore data, so the load time goes back to a dot and the restore
    // command turns on.
    EXPECT_TRUE(form.StatusBar1->panelText(6).contains(u'.'));
    ASSERT_TRUE(form.HideAction->isEnabled());
    // Restoring puts back the masked top-left 8 x 8 block and counts as a change to the picture.
    form.HideAction->trigger();
    EXPECT_TRUE(form.IsModified());
    // Within 24 per channel of the original, not equal to it, since the block went through JPEG
    // compression; the data held and the surface drawn are checked alike.
    EXPECT_LE(test::maxDifference(form.BasePixels, original, 0, 0, 8, 8), 24);
    EXPECT_LE(test::maxDifference(form.JpegBox->Surface().toPixmap(), original, 0, 0, 8, 8), 24);
    EXPECT_TRUE(shown.empty());
}

TEST(StatusTexts, Formats)
{
    // The load time is given in hundredths of a second: 105 becomes "1.05", and the flag swaps the
    // dot for a comma.
    EXPECT_EQ(loadTimeText(105, false), QStringLiteral("読込時間: 1.05    "));
    EXPECT_EQ(loadTimeText(105, true), QStringLiteral("読込時間: 1,05    "));
    EXPECT_EQ(loadTimeText(40, false), QStringLiteral("読込時間: 0.40    "));
    // Hundredths below ten keep a leading zero, so 7 becomes "0.07".
    EXPECT_EQ(loadTimeText(7, false), QStringLiteral("読込時間: 0.07    "));
    // Lengths are minutes and two-digit seconds, so 65 seconds becomes "1:05".
    EXPECT_EQ(mediaLengthText(65), QStringLiteral("時間: 1:05"));
    EXPECT_EQ(mediaPositionText(65), QStringLiteral("1:05   "));
    EXPECT_EQ(kilobyteText(2047), QStringLiteral("1 KB"));
    // A movie at zoom 200 is drawn twice its size, centred; never left of or above the view.
    EXPECT_EQ(moviePlacement(QSize(160, 120), QSize(400, 300), 200), QRect(40, 30, 320, 240));
    // The 320 x 240 picture is wider and taller than the 300 x 200 view; centring would give (-10,
    // -20), so the offset is held at (0, 0).
    EXPECT_EQ(moviePlacement(QSize(160, 120), QSize(300, 200), 200), QRect(0, 0, 320, 240));
    // An empty movie at zoom 100 sits at the centre of the view, (150, 100), with no size.
    EXPECT_EQ(moviePlacement(QSize(0, 0), QSize(300, 200), 100), QRect(150, 100, 0, 0));
}

TEST_F(FilesTest, SavingOverAJpegFileWritesItsJpgName)
{
    TMainForm &form = start(false);
    const QString jpeg = file("photo.jpeg");
    writeJpeg(jpeg, test::gradientPicture(16, 16));
    // The original bytes are kept to show that saving wrote a new ".jpg" file and left the ".jpeg"
    // one as it was.
    const QByteArray original = readFile(jpeg);
    form.LoadFile(jpeg);
    // Marked as changed so that saving has something to write.
    form.Modified = true;
    form.SaveCommand(0);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(QFileInfo::exists(file("photo.jpg")));
    EXPECT_EQ(readFile(jpeg), original);
    EXPECT_FALSE(form.IsModified());
}

TEST_F(FilesTest, BitmapIsAnnouncedThenSavedAsJpg)
{
    // The filter is saved in SetUp and put back in TearDown, so widening it to BMP here does not
    // leak into other tests.
    ActiveFilter = BuildActiveFilter(joJPEG | joBMP);
    TMainForm &form = start(false);
    const QString bmp = file("scan.bmp");
    QImage picture(10, 6, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(bmp, "BMP"));
    // A file already holding the ".jpg" name is what makes saving ask the overwrite question after
    // the announcement.
    writeFile(file("scan.jpg"), "an older file of that name");
    ActiveFilter = BuildActiveFilter(joJPEG | joBMP);
    form.LoadFile(bmp);
    ASSERT_TRUE(form.Document);
    EXPECT_FALSE(form.A_Save->isEnabled()); // overwriting is for JPEG files only
    // The ".jpg" name is announced, then, since another file has that name, asked about.
    answer = maNo;
    // With No as the answer, the save returns false after both messages and the older file keeps
    // its bytes.
    EXPECT_FALSE(form.SaveCommand(0));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, MessageKind::Information);
    EXPECT_EQ(shown[0].text, QStringLiteral("JPEGファイル \"scan.jpg\"\nとして保存します！"));
    EXPECT_EQ(shown[1].kind, MessageKind::Warning);
    EXPECT_EQ(shown[1].text, file("scan.jpg") + QStringLiteral(" に上書きしていいですか？"));
    EXPECT_EQ(readFile(file("scan.jpg")), "an older file of that name");

    answer = maYes;
    EXPECT_TRUE(form.SaveCommand(0));
    // The file now starts with the JPEG start-of-image marker.
    EXPECT_TRUE(readFile(file("scan.jpg")).startsWith("\xFF\xD8"));
}

// "名前を付けて保存" writes a baseline JPEG with the comment and quality of the option page.
TEST_F(FilesTest, SaveAsWritesTheCommentAndQualityChosen)
{
    TMainForm &form = start(false);
    writeJpeg(file("in.jpg"), test::gradientPicture(24, 16));
    form.LoadFile(file("in.jpg"));
    form.JPEGComment->setText(QStringLiteral("旅行の写真"));
    form.Quality->setValue(50);
    // The quality label follows the slider as soon as its value changes.
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("品質: 50% "));
    const QString target = file("saved.jpg");
    // The answerer stands in for the save dialog and returns the target path without showing
    // anything.
    ScopedFileDialogAnswerer dialog([&](const FileDialogRequest &) { return target; });
    form.A_SaveAs->trigger();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(form.FileSaveBtn->property("tag").toInt(), 1); // the button repeats "save as"

    TJpegUnit unit;
    ASSERT_EQ(unit.LoadImage(native(target)), 0);
    EXPECT_EQ(fileTextToUtf8(unit.Comment), "旅行の写真");
    // Quality 50 writes the base luminance table: its first entry is 16.
    const QByteArray bytes = readFile(target);
    // This finds the quantisation table marker with a length of 67 (one table of 64 single-byte
    // entries) and table number 0; the byte at offset 5 is the table's first entry.
    const int dqt = bytes.indexOf(QByteArray("\xFF\xDB\x00\x43\x00", 5));
    ASSERT_GT(dqt, 0);
    EXPECT_EQ(uint8_t(bytes[dqt + 5]), 16);
    EXPECT_EQ(form.shownFileName(), target);
}

TEST_F(FilesTest, ReadOnlyFileIsRefused)
{
    TMainForm &form = start(false);
    const QString path = file("locked.jpg");
    writeJpeg(path, test::gradientPicture(16, 16));
    form.LoadFile(path);
    ::chmod(QFile::encodeName(path).constData(), 0444);
    const QByteArray before = readFile(path);
    // Saving to the path returns false after one message, and the file keeps its bytes.
    EXPECT_FALSE(form.SaveFile(path));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, path + QStringLiteral("は読込み専用です"));
    EXPECT_EQ(readFile(path), before);
}

TEST_F(FilesTest, ReadOnlyPictureIsSavedThroughTheDialogWithOverwriteQuestion)
{
    TMainForm &form = start(false);
    const QString path = file("locked.jpg");
    writeJpeg(path, test::gradientPicture(16, 16));
    ::chmod(QFile::encodeName(path).constData(), 0444);
    form.LoadFile(path);
    EXPECT_FALSE(form.IsModified()); // read-only pictures never count as changed
    const QString target = file("copy.jpg");
    writeFile(target, "old");
    FileDialogRequest asked;
    ScopedFileDialogAnswerer dialog([&](const FileDialogRequest &r) {
        asked = r;
        return target;
    });
    // The picture cannot be written in place, so the save dialog opens and offers the picture's
    // own path as the name.
    form.SaveCommand(0); // read-only: goes through the dialog
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.fileName, path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, target + QStringLiteral(" に上書きしていいですか？"));
    EXPECT_TRUE(readFile(target).startsWith("\xFF\xD8"));

    answer = false; // No: nothing is written
    // The first save replaced the target, so it is written back with "old" before the declined
    // save.
    writeFile(target, "old");
    form.SaveCommand(1);
    EXPECT_EQ(readFile(target), "old");
}

TEST_F(FilesTest, MaskedPictureWithoutKeyAsksAndShowsTheOptionPage)
{
    // The window is started with true because the check on the paint panel's visibility can only
    // pass if the window itself is shown.
    TMainForm &form = start(true);
    const QString path = file("p.jpg");
    writeJpeg(path, test::gradientPicture(32, 32));
    form.LoadFile(path);
    // The marked block on a visible layer has to be masked, and with no key given, saving stops to
    // ask.
    markBlock(form);
    const QByteArray before = readFile(path);
    answer = false;
    // When the question is declined, the save returns false, the option page comes forward so a
    // key can be typed, and the file is left as it was.
    EXPECT_FALSE(form.SaveFile(path));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("鍵が指定されていません\nこのまま保存しますか？"));
    EXPECT_TRUE(form.PaintPanel->isVisible());
    EXPECT_EQ(form.PageControl2->currentWidget(), form.OptionSheet);
    EXPECT_EQ(readFile(path), before);

    answer = true;
    form.ConfKey->setText(QStringLiteral("key"));
    // With the key stored in the file, reading it back with the unit finds restore data.
    form.PasswdSave->setChecked(true);
    form.Quality->setValue(75);
    EXPECT_TRUE(form.SaveFile(path));
    TJpegUnit unit;
    ASSERT_EQ(unit.LoadImage(native(path)), 0);
    EXPECT_TRUE(unit.RestoreData); // stored key: opens without typing
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndTheChanges)
{
    TMainForm &form = start(false);
    const QString path = file("big.jpg");
    // A 300 x 300 picture of noise compresses poorly, so its file goes well past the 4096-byte
    // limit set below.
    writeJpeg(path, test::noisePicture(300, 300, 4));
    form.LoadFile(path);
    form.Modified = true;
    const QByteArray before = readFile(path);
    // A file-size limit stands in for a full disk.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = form.SaveFile(path);
    // The limit and the signal handling are put back right after the save, so later writes in this
    // test and other tests are not cut short.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(path + QStringLiteral("\nファイルの書込みに失敗しました")));
    // The failed save leaves the file on disk as it was, the picture still counts as changed, and
    // the title still names the file.
    EXPECT_EQ(readFile(path), before);
    EXPECT_TRUE(form.IsModified());
    EXPECT_EQ(form.windowTitle(), "JPEG Korimo v0.7.8 (" + path + ")");
}

TEST_F(FilesTest, SavingAPictureThatStillCarriesRestoreDataAsksFirst)
{
    TMainForm &form = start(false);
    const QString path = file("masked.jpg");
    writeProtectedJpeg(path, test::gradientPicture(16, 16), "k");
    form.ConfKey->setText(QStringLiteral("k"));
    form.LoadFile(path);
    const QByteArray before = readFile(path);
    // The picture still holds restore data for its masked block, and declining the question writes
    // nothing.
    answer = false;
    EXPECT_FALSE(form.SaveFile(file("out.jpg")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("この画像には元に戻すためのデータが含まれています")));
    EXPECT_FALSE(QFileInfo::exists(file("out.jpg")));

    // Once the blocks are back, nothing is lost by saving.
    shown.clear();
    // Once the block is restored, the picture saves to a new file with no question, and the source
    // file keeps its bytes.
    form.HideAction->trigger();
    EXPECT_TRUE(form.SaveFile(file("out.jpg")));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(readFile(path), before);
}

TEST_F(FilesTest, RightClickOnTheViewOpensItsPopUp)
{
    TMainForm &form = start(true);
    writeJpeg(file("p.jpg"), test::gradientPicture(16, 16));
    form.LoadFile(file("p.jpg"));
    // The event is sent straight to the view's viewport at (5, 5), with the matching screen
    // position, the way a right mouse click would arrive.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            form.JpegBox->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form.JpegBox->viewport(), &click);
    EXPECT_TRUE(form.ViewPopup->isVisible());
    EXPECT_FALSE(form.N_MMStop->isVisible()); // no movie or sound is open
    EXPECT_TRUE(form.P_Save->isEnabled());
    // The pop-up is hidden so it does not stay open after the test ends.
    form.ViewPopup->hide();
}

TEST_F(FilesTest, SoundShowsItsSizeTextAndLength)
{
    TMainForm &form = start(false);
    const QString path = file("beep.wav");
    ASSERT_TRUE(test::writeWav(native(path)));
    form.LoadFile(path);
    // If a message did appear, its text is printed with the failure.
    ASSERT_TRUE(shown.empty()) << shown[0].text.toStdString();
    EXPECT_TRUE(form.mediaOpen());
    // A sound has no picture, so its size reads 0 x 0, and the second panel shows its length
    // instead of kilobytes.
    EXPECT_EQ(form.StatusBar1->panelText(4), QStringLiteral("ｻｲｽﾞ: 0 x 0"));
    EXPECT_EQ(form.StatusBar1->panelText(5), QStringLiteral("時間: 0:01"));
    EXPECT_FALSE(form.Document);
    EXPECT_FALSE(form.FileSaveBtn->isEnabled());
    // Stopping closes the sound and clears the load-time panel.
    form.N_MMStopClick();
    EXPECT_FALSE(form.mediaOpen());
    EXPECT_EQ(form.StatusBar1->panelText(6), QString());
}

} // namespace
