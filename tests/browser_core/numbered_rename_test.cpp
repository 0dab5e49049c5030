// Numbered renaming: the numbering a name suggests, the names made, and runs over real
// folders that must never overwrite or lose a file.
#include "browser/core/numbered_rename.h"

#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>

using namespace korimo;

namespace {

TEST(NumberedRename, SetupFromName)
{
    struct Case
    {
        const char *name;
        const char *prefix;
        int width;
        int start;
    };
    const Case cases[] = {
        { "IMG_0012.jpg", "IMG_", 4, 12 },
        { "photo.jpg", "photo", 1, 0 },
        { "a1b2c.jpg", "a1b", 1, 2 }, // the trailing c goes with the number
        { "a.b.7.jpg", "a.b.", 1, 7 }, // only the last extension goes
        { "写真１２3.jpg", "写真１２", 1, 3 }, // full-width digits are not digits
        { "旅行.JPG", "旅行", 1, 0 },
        { "x123456789.jpg", "x", 8, 20000 }, // longer and larger than the fields hold
        { "n99999999999999999999999.jpg", "n", 8, 20000 }, // beyond 64 bits as well
        { "00000.jpg", "", 5, 0 },
    };
    for (const Case &c : cases) {
        const NumberingSetup setup = SetupFromName(c.name);
        EXPECT_EQ(setup.Prefix, c.prefix) << c.name;
        EXPECT_EQ(setup.FigWidth, c.width) << c.name;
        EXPECT_EQ(setup.StartNum, c.start) << c.name;
    }
}

TEST(NumberedRename, NamesByNumberAndByPrefix)
{
    EXPECT_EQ(NumberedName("P", 5, 3, ".jpg"), "P005.jpg");
    EXPECT_EQ(NumberedName("P", 15, 3, ".jpg"), "P015.jpg");
    EXPECT_EQ(NumberedName("P", 1000, 3, ".jpg"), "P1000.jpg");
    EXPECT_EQ(NumberedName("P", 5, 0, ".jpg"), "P5.jpg");
    EXPECT_EQ(NumberedName("P", 0, 0, ".jpg"), "P0.jpg");
    EXPECT_EQ(NumberedName("x", 1, 0, ".JPG"), "x1.JPG");

    EXPECT_EQ(PrefixOnlyName("NEW", "IMG_0012x.jpg"), "NEW0012x.jpg");
    EXPECT_EQ(PrefixOnlyName("", "写真12.jpeg"), "12.jpeg");
    EXPECT_EQ(PrefixOnlyName("NEW", "pic.jpg"), std::nullopt);
}

class RenameRun : public ::testing::Test
{
protected:
    std::string folder() const { return m_dir.path() + "/"; }
    void make(const std::string &name, const std::string &content) const
    {
        test::writeFile(m_dir.file(name), std::vector<uint8_t>(content.begin(), content.end()));
    }
    std::string content(const std::string &name) const
    {
        const std::vector<uint8_t> bytes = test::readFile(m_dir.file(name));
        return std::string(bytes.begin(), bytes.end());
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        DIR *d = opendir(m_dir.path().c_str());
        while (const dirent *e = readdir(d)) {
            if (e->d_name[0] != '.')
                out.push_back(e->d_name);
        }
        closedir(d);
        std::sort(out.begin(), out.end());
        return out;
    }
    test::TempDir m_dir;
};

TEST_F(RenameRun, ShiftedRangeAndSwapGoThroughWhole)
{
    // 001..010 to 002..011: every new name but the last belongs to a later file.
    std::vector<RenameStep> steps;
    for (int i = 1; i <= 10; ++i) {
        make(NumberedName("p", i, 3, ".jpg"), "file" + std::to_string(i));
        steps.push_back({ NumberedName("p", i, 3, ".jpg"), NumberedName("p", i + 1, 3, ".jpg") });
    }
    make("a.jpg", "A");
    make("b.jpg", "B");
    steps.push_back({ "a.jpg", "b.jpg" });
    steps.push_back({ "b.jpg", "a.jpg" });
    ASSERT_TRUE(FindRenameConflicts(folder(), steps).empty());

    const RenameRunResult result = RunRenames(folder(), steps);
    EXPECT_EQ(result.Renamed, 12);
    EXPECT_TRUE(result.Failed.empty());
    EXPECT_TRUE(result.Stranded.empty());
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(content(NumberedName("p", i + 1, 3, ".jpg")), "file" + std::to_string(i));
    EXPECT_EQ(content("a.jpg"), "B");
    EXPECT_EQ(content("b.jpg"), "A");
    EXPECT_EQ(names().size(), 12u); // no temporary name left behind
}

TEST_F(RenameRun, ConflictsAreFoundBeforeAnythingMoves)
{
    make("a1.jpg", "1");
    make("a2.jpg", "2");
    make("keep.jpg", "K");
    make("x.jpg", "X");
    const std::vector<RenameStep> steps = {
        { "a1.jpg", "a2.jpg" }, // a2 moves on: not a conflict
        { "a2.jpg", "keep.jpg" }, // keep.jpg is not in the run
        { "x.jpg", "x.jpg" }, // stays: not a rename
        { "a3.jpg", "x.jpg" }, // x.jpg stays where it is
        { "b.jpg", "n.jpg" },
        { "c.jpg", "n.jpg" }, // taken twice
        { "d.jpg", ".hidden.jpg" },
        { "e.jpg", "s/lash.jpg" },
        { "f.jpg", std::string(300, 'l') + ".jpg" },
    };
    const std::vector<RenameConflict> conflicts = FindRenameConflicts(folder(), steps);
    ASSERT_EQ(conflicts.size(), 6u);
    EXPECT_EQ(conflicts[0].From, "a2.jpg");
    EXPECT_EQ(conflicts[0].Kind, ConflictKind::ckExists);
    EXPECT_EQ(conflicts[1].From, "a3.jpg");
    EXPECT_EQ(conflicts[1].Kind, ConflictKind::ckExists);
    EXPECT_EQ(conflicts[2].From, "c.jpg");
    EXPECT_EQ(conflicts[2].Kind, ConflictKind::ckTwice);
    for (size_t i = 3; i < 6; ++i)
        EXPECT_EQ(conflicts[i].Kind, ConflictKind::ckInvalid);
}

TEST_F(RenameRun, AFailureLeavesEveryFileUnderAName)
{
    // A file that vanished before its turn fails alone; the others, which had moved aside
    // first, still reach their new names.
    make("b.jpg", "B");
    make("c.jpg", "C");
    const std::vector<RenameStep> steps
        = { { "gone.jpg", "b.jpg" }, { "b.jpg", "c.jpg" }, { "c.jpg", "d.jpg" } };
    const RenameRunResult result = RunRenames(folder(), steps);
    EXPECT_EQ(result.Failed, std::vector<std::string> { "gone.jpg" });
    EXPECT_EQ(result.Renamed, 2);
    EXPECT_EQ(content("c.jpg"), "B");
    EXPECT_EQ(content("d.jpg"), "C");
    EXPECT_EQ(names(), (std::vector<std::string> { "c.jpg", "d.jpg" }));
}

TEST_F(RenameRun, FirstStageFailureRenamesNothing)
{
    // The second file to move aside is missing: the first comes back, nothing is renamed.
    make("a.jpg", "A");
    const std::vector<RenameStep> steps
        = { { "a.jpg", "b.jpg" }, { "b.jpg", "c.jpg" }, { "z.jpg", "a.jpg" } };
    const RenameRunResult result = RunRenames(folder(), steps);
    EXPECT_TRUE(result.NothingRenamed);
    EXPECT_EQ(result.Renamed, 0);
    EXPECT_EQ(result.Failed, std::vector<std::string> { "b.jpg" });
    EXPECT_EQ(names(), std::vector<std::string> { "a.jpg" });
}

} // namespace
