// The private extraction folder: where it lies, who may enter it, what a second program
// and a planted link get, and that nothing of it outlives the program.
#include "archive_core_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace korimo;
using namespace korimo::test;

namespace {

mode_t modeOf(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST(ExtractionFolderTest, PrivateLockedAndClearedAtStart)
{
    TempDir temp;
    const std::string usual = temp.path() + "/~TEMPARCH-" + std::to_string(getuid());
    mkdir(usual.c_str(), 0700);
    writeFile(usual + "/stale.jpg", { 's' }); // left by a run that crashed
    {
        const ExtractionFolder folder(temp.path());
        EXPECT_EQ(folder.Path(), usual + "/");
        EXPECT_FALSE(folder.IsFresh());
        EXPECT_EQ(modeOf(usual) & 0777, 0700u);
        EXPECT_TRUE(folderNames(usual).empty());

        // A second program of the same user gets a folder of its own.
        writeFile(usual + "/mine.jpg", { 'm' });
        std::string second;
        {
            const ExtractionFolder other(temp.path());
            second = other.Path();
            EXPECT_TRUE(other.IsFresh());
            EXPECT_NE(second, folder.Path());
            EXPECT_EQ(modeOf(second) & 0777, 0700u);
            writeFile(second + "x.jpg", { 'x' });
        }
        EXPECT_EQ(modeOf(second), 0u) << "a fresh folder goes with its program";
        EXPECT_EQ(folderNames(usual), std::vector<std::string> { "mine.jpg" });
    }
    EXPECT_TRUE(folderNames(usual).empty()) << "the files go at the end, the folder stays";
    EXPECT_TRUE(S_ISDIR(modeOf(usual)));
}

TEST(ExtractionFolderTest, ALinkOrAnOpenFolderIsNeverUsed)
{
    TempDir temp;
    TempDir elsewhere;
    writeFile(elsewhere.file("precious.jpg"), { 'p' });
    const std::string usual = temp.path() + "/~TEMPARCH-" + std::to_string(getuid());
    ASSERT_EQ(symlink(elsewhere.path().c_str(), usual.c_str()), 0);
    {
        const ExtractionFolder folder(temp.path());
        EXPECT_TRUE(folder.IsFresh());
        EXPECT_NE(folder.Path(), usual + "/");
    }
    EXPECT_EQ(folderNames(elsewhere.path()), std::vector<std::string> { "precious.jpg" });

    unlink(usual.c_str());
    ASSERT_EQ(mkdir(usual.c_str(), 0755), 0);
    chmod(usual.c_str(), 0755);
    const ExtractionFolder open(temp.path());
    EXPECT_TRUE(open.IsFresh());
}

} // namespace
