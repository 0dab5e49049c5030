// Writing a file in place of another: whatever happens to the process or the disk, the
// old file stays whole and nothing of the new one is left beside it.
#include "jpegio/safe_output_file.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korimo {
namespace {

// Sorted so the comparisons below do not depend on directory order; every entry counts, so a
// leftover temporary file of any name makes them fail.
std::vector<std::string> namesIn(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs body in a child process and returns its exit status, or 128 + the signal that
// ended it.
template <typename Body> int inChild(Body body)
{
    // The child leaves through _exit and never returns into the test framework, so a body that
    // finishes normally reports 0 and one that calls _exit reports its own code.
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by SIGKILL, signal 9, gives 137, which none of the _exit codes used here can
    // reach.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

const std::vector<uint8_t> kOld = { 'o', 'l', 'd' };

TEST(SafeOutputFile, KilledWriteLeavesNothingBehind)
{
    // Run once over an existing file and once where none exists, since what must remain differs:
    // the old file, or an empty folder.
    for (const bool existing : { true, false }) {
        SCOPED_TRACE(existing ? "replacing a file" : "a new file");
        test::TempDir dir;
        const std::string target = dir.file("photo.jpg");
        if (existing)
            test::writeFile(target, kOld);
        const int rc = inChild([&] {
            SafeOutputFile out;
            if (!out.open(target))
                _exit(1);
            const std::vector<uint8_t> block(1 << 20, 0x55);
            out.write(block.data(), block.size());
            out.write(block.data(), block.size());
            // SIGKILL cannot be caught, so neither commit nor any destructor runs after the 2 MiB
            // have been written.
            std::raise(SIGKILL);
        });
        ASSERT_EQ(rc, 128 + SIGKILL);
        EXPECT_EQ(namesIn(dir.path()),
            existing ? std::vector<std::string> { "photo.jpg" } : std::vector<std::string>());
        if (existing) {
            EXPECT_EQ(test::readFile(target), kOld);
        }
    }
}

TEST(SafeOutputFile, FileSizeLimitFailsTheWriteInsteadOfKilling)
{
    test::TempDir dir;
    const std::string target = dir.file("photo.jpg");
    test::writeFile(target, kOld);
    const int rc = inChild([&] {
        // Called before the limit is set: by default, going over RLIMIT_FSIZE raises SIGXFSZ,
        // which ends the process instead of failing the write.
        reportFileSizeLimitAsWriteError();
        const rlimit limit { 65536, 65536 };
        setrlimit(RLIMIT_FSIZE, &limit);
        SafeOutputFile out;
        if (!out.open(target))
            _exit(1);
        const std::vector<uint8_t> block(1 << 20, 0x55);
        out.write(block.data(), block.size());
        // 42 only when commit refuses and reports EFBIG; 1 means open failed, and 2 any other
        // result.
        _exit(!out.commit() && out.error() == EFBIG ? 42 : 2);
    });
    EXPECT_EQ(rc, 42);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string> { "photo.jpg" });
    EXPECT_EQ(test::readFile(target), kOld);
}

TEST(SafeOutputFile, ReadOnlyTargetIsRefusedAndKept)
{
    test::TempDir dir;
    const std::string target = dir.file("photo.jpg");
    test::writeFile(target, kOld);
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    SafeOutputFile out;
    EXPECT_FALSE(out.open(target));
    EXPECT_EQ(out.error(), EACCES);
    // After a refused open, commit also fails and the read-only file is left untouched.
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(test::readFile(target), kOld);

    // A writable one is replaced and keeps its permissions.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    // The same object is opened again after its failed open.
    ASSERT_TRUE(out.open(target));
    out.write(kOld.data(), 2);
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(test::readFile(target), (std::vector<uint8_t> { 'o', 'l' }));
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string> { "photo.jpg" });
}

} // namespace
} // namespace korimo
