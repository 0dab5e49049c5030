// TJpegUnit: which files load, and saving that never destroys what was there.
#include "engine/display_buffer.h"
#include "engine/edit_image.h"
#include "jpegio/jpeg_unit.h"
#include "tests/jpegio/jpeg_fixtures.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korimo {
namespace {

// ActiveFilter is shared state read by LoadImage, and one test narrows it, so each test starts
// with JPEG and bitmap enabled and TearDown sets it back.
class JpegUnitTest : public ::testing::Test
{
protected:
    void SetUp() override { ActiveFilter = BuildActiveFilter(joJPEG | joBMP); }
    void TearDown() override { ActiveFilter = ".jpg;"; }

    // Saves a picture as the program does, without layers.
    SaveResult save(const Pixmap &picture, const std::string &path)
    {
        // The edit image is built over base's pixel pointer and the display bits; both are
        // declared before img, so they outlive it.
        Pixmap base = picture;
        DisplayBuffer display;
        display.allocate(base.Width, base.Height);
        auto img = EditImage::CreateEditImage(
            base.Width, base.Height, display.bits(), base.Pixels.data());
        img->RefreshAll();
        // RefreshAll and then PrepareSave run before SaveImage, in the same order the program uses
        // them.
        img->PrepareSave();
        TJpegUnit unit;
        unit.Comment = "memo";
        return unit.SaveImage(path, *img);
    }

    test::TempDir dir;
};

TEST_F(JpegUnitTest, LoadsJpegAndBitmapByKind)
{
    const Pixmap picture = test::noisePicture(7, 5, 11);
    test::writeFile(dir.file("a.BMP"), test::bitmapFile(picture));
    TJpegUnit unit;
    ASSERT_EQ(unit.LoadImage(dir.file("a.BMP")), 0);
    EXPECT_EQ(unit.FileType, ftBMP);
    EXPECT_EQ(unit.Image->Pixels.Pixels, picture.Pixels);
    // The 54 header bytes plus 5 rows, each of 7 × 3 = 21 bytes padded to 24.
    EXPECT_EQ(unit.FileSize, 54 + 24 * 5);

    test::writeFile(dir.file("b.jpeg"), test::encodePicture(picture, 90, "memo"));
    TJpegUnit jpeg;
    ASSERT_EQ(jpeg.LoadImage(dir.file("b.jpeg")), 0);
    EXPECT_EQ(jpeg.Comment, "memo");
    EXPECT_EQ(jpeg.Image->Width, 7);

    // A kind switched off, an unknown kind, an empty file, a missing file.
    ActiveFilter = BuildActiveFilter(joJPEG);
    TJpegUnit off;
    // The bitmap itself is valid; it fails only because its kind is no longer in the filter.
    EXPECT_EQ(off.LoadImage(dir.file("a.BMP")), -1);
    ActiveFilter = BuildActiveFilter(joJPEG | joBMP);
    test::writeFile(dir.file("c.txt"), { 1, 2, 3 });
    test::writeFile(dir.file("empty.jpg"), {});
    test::writeFile(dir.file("empty.bmp"), {});
    for (const char *name : { "c.txt", "empty.jpg", "empty.bmp", "missing.jpg" }) {
        TJpegUnit u;
        EXPECT_EQ(u.LoadImage(dir.file(name)), -1) << name;
        // A failed load leaves Image empty.
        EXPECT_FALSE(u.Image);
    }
}

TEST_F(JpegUnitTest, SavedFileReadsBack)
{
    const Pixmap picture = test::gradientPicture(50, 30);
    ASSERT_EQ(save(picture, dir.file("out.jpg")), kSaveOk);
    TJpegUnit unit;
    ASSERT_EQ(unit.LoadImage(dir.file("out.jpg")), 0);
    EXPECT_EQ(unit.Comment, "memo");
    EXPECT_GE(test::psnr(unit.Image->Pixels, picture), 35.0);
    // No temporary file is left beside it.
    int entries = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir.path()))
        entries += e.path().filename().string().front() == '.' ? 100 : 1;
    EXPECT_EQ(entries, 1);
}

TEST_F(JpegUnitTest, FileThatCannotBeCreatedIsReported)
{
    EXPECT_EQ(
        save(test::gradientPicture(8, 8), dir.file("no/such/folder/x.jpg")), kSaveCreateFailed);
    ::mkdir(dir.file("folder.jpg").c_str(), 0755);
    EXPECT_EQ(save(test::gradientPicture(8, 8), dir.file("folder.jpg")), kSaveCreateFailed);
}

// A save that runs out of room (here: the file-size limit) reports failure and leaves
// the file that was there untouched, with no temporary file beside it.
TEST_F(JpegUnitTest, FailedWriteKeepsTheOldFile)
{
    const std::string path = dir.file("keep.jpg");
    const std::vector<uint8_t> old(100, 0x42);
    test::writeFile(path, old);
    // The file-size limit is set in a forked child so the test process keeps its own limits.
    // SIGXFSZ is ignored so an oversized write returns an error instead of killing the child. The
    // exit code is 0 only for kSaveWriteFailed.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit { 4096, 4096 };
        setrlimit(RLIMIT_FSIZE, &limit);
        const SaveResult rc = save(test::noisePicture(300, 300, 5), path);
        _exit(rc == kSaveWriteFailed ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The old 100 bytes must be intact, and the directory must hold exactly one regular file.
    EXPECT_EQ(test::readFile(path), old);
    int entries = 0;
    for (const auto &e : std::filesystem::directory_iterator(dir.path()))
        entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST_F(JpegUnitTest, OverwritingKeepsThePermissionsAndReplacesLinkTargets)
{
    const std::string target = dir.file("real.jpg");
    test::writeFile(target, { 1 });
    ::chmod(target.c_str(), 0640);
    ::symlink(target.c_str(), dir.file("link.jpg").c_str());
    // Saving through the link must leave link.jpg a symlink and rewrite real.jpg, larger than its
    // one byte and still mode 0640.
    ASSERT_EQ(save(test::gradientPicture(8, 8), dir.file("link.jpg")), kSaveOk);
    struct stat st;
    ASSERT_EQ(::lstat(dir.file("link.jpg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_GT(st.st_size, 100);
}

} // namespace
} // namespace korimo
