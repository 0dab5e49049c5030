// The file list: what a folder lists, the orders, renaming without overwriting, and the
// per-file flags.
#include "browser/core/file_list.h"

#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace korimo {
namespace {

using test::TempDir;

// Restores the global ActiveFilter when the test ends, so a test that narrows or widens the filter
// leaves later tests the value it found.
struct FilterGuard
{
    std::string saved = ActiveFilter;
    ~FilterGuard() { ActiveFilter = saved; }
};

// An mtime of 0 keeps whatever time the write left. Any other value sets both access and
// modification time, which is how the update test gets dates of exactly 1000 and 2000.
void touch(const std::string &path, const std::string &content = "x", int64_t mtime = 0)
{
    // The temporary stream is flushed and closed at the end of this statement, so the write cannot
    // move the time that utime sets next.
    std::ofstream(path, std::ios::binary) << content;
    if (mtime) {
        const utimbuf times { time_t(mtime), time_t(mtime) };
        utime(path.c_str(), &times);
    }
}

// A missing file reads as an empty string.
std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads the names through the index accessors, so comparisons check the list's order as well as
// its contents.
std::vector<std::string> names(const TFileList &list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.GetFileName(i));
    return out;
}

// The scan keeps only regular files, or links to them, whose extension is in the filter, matched
// regardless of case. It skips names starting with a dot, folders, pipes and dangling links.
TEST(FileList, ListsOnlyShownRegularFiles)
{
    FilterGuard guard;
    ActiveFilter = BuildActiveFilter(joJPEG);
    TempDir dir;
    touch(dir.file("b.JPG"));
    touch(dir.file("a.jpeg"));
    touch(dir.file("c.bmp"));
    touch(dir.file("notes.txt"));
    touch(dir.file(".hidden.jpg"));
    mkdir(dir.file("old.jpg").c_str(), 0755); // a folder is never a picture
    mkfifo(dir.file("pipe.jpg").c_str(), 0644); // nor is a pipe: reading it would block
    symlink(dir.file("b.JPG").c_str(), dir.file("link.jpg").c_str());
    symlink(dir.file("gone").c_str(), dir.file("dangling.jpg").c_str());

    TFileList list;
    list.SetDirectory(dir.path());
    // The stored folder always ends in a slash, so a full path is the folder followed by the name.
    EXPECT_EQ(list.Directory(), dir.path() + "/");
    EXPECT_EQ(names(list), (std::vector<std::string> { "a.jpeg", "b.JPG", "link.jpg" }));
    EXPECT_EQ(list.GetFullPath(0), dir.path() + "/a.jpeg");

    // Refresh scans again with the wider filter: a.jpeg, b.JPG, c.bmp and link.jpg make 4.
    ActiveFilter = BuildActiveFilter(joJPEG | joBMP);
    list.Refresh();
    EXPECT_EQ(list.Count(), 4);

    list.SetDirectory(dir.path() + "/"); // already ending in "/": kept as it is
    EXPECT_EQ(list.Directory(), dir.path() + "/");
    // A folder that cannot be read gives an empty list rather than an error.
    list.SetDirectory(dir.path() + "/missing");
    EXPECT_EQ(list.Count(), 0);
    list.SetDirectory("");
    EXPECT_EQ(list.Directory(), "");
    EXPECT_EQ(list.Count(), 0);
}

// Negative and too-large indices read as empty, zero or false, and every changing call does
// nothing, so the single item survives.
TEST(FileList, BadIndicesAreHarmless)
{
    TFileList list;
    list.AddItem("a.jpg", 5, 7);
    for (int i : { -1, 1, 1000 }) {
        EXPECT_EQ(list.GetFileName(i), "");
        EXPECT_EQ(list.GetFullPath(i), "");
        EXPECT_EQ(list.GetFileSize(i), 0);
        EXPECT_EQ(list.GetFileDate(i), 0);
        EXPECT_FALSE(list.GetSelected(i));
        list.SetSelected(i, true);
        EXPECT_FALSE(list.UpdateFile(i));
        EXPECT_FALSE(list.SetBaseName(i, "b"));
        EXPECT_FALSE(list.DeleteFile(i));
        list.RemoveItem(i);
    }
    EXPECT_EQ(list.Count(), 1);
}

// Sizes of 3 and 5 GiB and a time of 2^33 would wrap if held in 32 bits. The time of -5 must still
// come out oldest.
TEST(FileList, SortKeysAndDirections)
{
    // Sizes and dates beyond 32 bits must order as numbers, not wrapped.
    const int64_t big = int64_t(3) << 30, bigger = int64_t(5) << 30;
    struct Entry
    {
        const char *name;
        int64_t time, size;
    };
    // Name order ignores case, because B.jpg follows a9.jpg. It compares character by character,
    // so a10 comes before a9 since '1' < '9'. Newest: 2^33, 300, 100, -5.
    const Entry entries[] = { { "a9.jpg", 300, 20 }, { "B.jpg", int64_t(1) << 33, bigger },
        { "a10.jpg", 100, big }, { "c.jpg", -5, 10 } };
    struct Case
    {
        int type;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        { fsName, { "a10.jpg", "a9.jpg", "B.jpg", "c.jpg" } },
        { 7, { "a10.jpg", "a9.jpg", "B.jpg", "c.jpg" } }, // unknown orders are by name
        { fsNew, { "B.jpg", "a9.jpg", "a10.jpg", "c.jpg" } },
        { fsOld, { "c.jpg", "a10.jpg", "a9.jpg", "B.jpg" } },
        { fsSmall, { "c.jpg", "a9.jpg", "a10.jpg", "B.jpg" } },
        { fsBigs, { "B.jpg", "a10.jpg", "a9.jpg", "c.jpg" } },
        { fsNone, { "a9.jpg", "B.jpg", "a10.jpg", "c.jpg" } },
    };
    for (const Case &c : cases) {
        TFileList list;
        // The fsNone type keeps the items in the order added. The wanted order is applied
        // afterwards.
        list.SetSortType(fsNone);
        for (const Entry &e : entries)
            list.AddItem(e.name, e.time, e.size);
        list.SetSortType(c.type);
        list.Sort();
        EXPECT_EQ(names(list), c.order) << "order " << c.type;
        // The type is stored as given, even when the value is unknown.
        EXPECT_EQ(list.GetSortType(), c.type);
    }
}

// All sizes are equal, so the result is exactly how the sort's partitioning leaves them. Any
// change to the sort algorithm changes these expected orders.
TEST(FileList, EqualKeysComeOutAsTheQuicksortLeavesThem)
{
    // No secondary key and no stability: a stable sort would keep a, b, c (, d).
    for (auto [count, expected] : { std::pair { 3, std::vector<std::string> { "c", "b", "a" } },
             std::pair { 4, std::vector<std::string> { "c", "d", "a", "b" } } }) {
        TFileList list;
        list.SetSortType(fsNone);
        for (int i = 0; i < count; ++i)
            list.AddItem(std::string(1, char('a' + i)), 0, 42);
        // Changing the type sorts again by itself, with no call to Sort.
        list.SetSortType(fsSmall);
        EXPECT_EQ(names(list), expected);
    }
}

// An exact match wins. Otherwise the first match that ignores case is returned, and no match gives
// -1.
TEST(FileList, IndexOfPrefersTheExactName)
{
    TFileList list;
    list.SetSortType(fsNone);
    list.AddItem("Photo.jpg", 0, 1);
    list.AddItem("photo.jpg", 0, 1);
    list.AddItem("ＡＢ.jpg", 0, 1);
    EXPECT_EQ(list.IndexOf("photo.jpg"), 1);
    EXPECT_EQ(list.IndexOf("Photo.jpg"), 0);
    // There is no exact match, so the search that ignores case finds "Photo.jpg" first, at 0.
    EXPECT_EQ(list.IndexOf("PHOTO.JPG"), 0);
    EXPECT_EQ(list.IndexOf("other.jpg"), -1);
    EXPECT_EQ(list.IndexOf("ＡＢ.jpg"), 2);
}

// The base name runs up to the first dot: "a.b.jpg" gives "a", and a name with no dot gives an
// empty string.
TEST(FileList, BaseNames)
{
    TFileList list;
    list.SetSortType(fsNone);
    for (const char *name : { "a.b.jpg", "plain.jpg", "noext" })
        list.AddItem(name, 0, 1);
    EXPECT_EQ(list.GetBaseName(0), "a");
    EXPECT_EQ(list.GetBaseName(1), "plain");
    EXPECT_EQ(list.GetBaseName(2), "");
}

TEST(FileList, RenameKeepsTheExtensionAndNeverOverwrites)
{
    FilterGuard guard;
    ActiveFilter = BuildActiveFilter(joJPEG);
    TempDir dir;
    touch(dir.file("a.b.jpg"), "first");
    touch(dir.file("taken.jpg"), "second");
    TFileList list;
    list.SetDirectory(dir.path());
    ASSERT_EQ(names(list), (std::vector<std::string> { "a.b.jpg", "taken.jpg" }));

    // Only the part after the last dot is kept, so "a.b.jpg" becomes "c.jpg" and the ".b" is
    // dropped.
    EXPECT_TRUE(list.SetBaseName(0, "c")); // the old extension is kept
    EXPECT_EQ(readAll(dir.file("c.jpg")), "first");
    // A typed extension is replaced by the file's own, and the list is sorted again, which moves
    // z.jpg after taken.jpg.
    EXPECT_TRUE(list.SetBaseName(list.IndexOf("c.jpg"), "z.txt")); // and replaces a typed one
    EXPECT_EQ(names(list), (std::vector<std::string> { "taken.jpg", "z.jpg" })); // sorted again
    EXPECT_TRUE(list.SetBaseName(1, "z")); // the same name: nothing to do
    // Differs only in case from the current name, yet it must still rename rather than be refused
    // as taken.
    EXPECT_TRUE(list.SetBaseName(1, "Z")); // a change of case is a rename
    EXPECT_EQ(list.GetFileName(1), "Z.jpg");
    EXPECT_EQ(readAll(dir.file("Z.jpg")), "first");

    // Refused: an existing name (it would overwrite taken.jpg), an empty name, a path, ".", and a
    // hidden name. Each refusal leaves the item and both files untouched.
    for (const char *refused : { "taken", "", "sub/x", ".", ".hidden" }) {
        EXPECT_FALSE(list.SetBaseName(1, refused)) << refused;
        EXPECT_EQ(list.GetFileName(1), "Z.jpg");
    }
    EXPECT_EQ(readAll(dir.file("taken.jpg")), "second");
    EXPECT_EQ(readAll(dir.file("Z.jpg")), "first");
    // A fresh scan still finds two files, so nothing was created or lost.
    list.Refresh();
    EXPECT_EQ(list.Count(), 2);
}

// UpdateFile reads size and date again and keeps only the selected flag. It clears the displayed
// flag and any other tag bit, here 64.
TEST(FileList, UpdateFileKeepsTheSelection)
{
    FilterGuard guard;
    ActiveFilter = BuildActiveFilter(joJPEG);
    TempDir dir;
    touch(dir.file("a.jpg"), "1", 1000);
    TFileList list;
    list.SetDirectory(dir.path());
    list.SetTagData(0, true, TFileList::kTagSelected | TFileList::kTagDisplayed | 64);
    touch(dir.file("a.jpg"), "12345", 2000);
    EXPECT_TRUE(list.UpdateFile(0));
    EXPECT_EQ(list.GetFileSize(0), 5);
    EXPECT_EQ(list.GetFileDate(0), 2000);
    EXPECT_TRUE(list.GetSelected(0));
    EXPECT_FALSE(list.GetDisplayed(0));
    EXPECT_FALSE(list.GetTagData(0, 64));

    // The file is gone, so the update fails and the item stays as it was, including the displayed
    // flag just set.
    unlink(dir.file("a.jpg").c_str());
    list.SetDisplayed(0, true);
    EXPECT_FALSE(list.UpdateFile(0)); // gone: the item stays as it was
    EXPECT_TRUE(list.GetDisplayed(0));
    EXPECT_EQ(list.GetFileSize(0), 5);
}

TEST(FileList, SizesBeyondTwoGigabytes)
{
    FilterGuard guard;
    // The multimedia kind must be on, or .avi would not be listed.
    ActiveFilter = BuildActiveFilter(joJPEG | joMMedia);
    TempDir dir;
    const int64_t size = (int64_t(5) << 30) + 7;
    touch(dir.file("movie.avi"), "");
    // Extending an empty file by truncate writes no data, so the 5 GiB file costs no real disk
    // space where sparse files are supported.
    ASSERT_EQ(truncate(dir.file("movie.avi").c_str(), off_t(size)), 0); // sparse
    TFileList list;
    list.SetDirectory(dir.path());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetFileSize(0), size);
}

TEST(FileList, DeletionThatFailsKeepsTheFile)
{
    FilterGuard guard;
    ActiveFilter = BuildActiveFilter(joJPEG);
    TempDir dir;
    touch(dir.file("a.jpg"));
    touch(dir.file("b.jpg"));
    TFileList list;
    list.SetDirectory(dir.path());
    EXPECT_FALSE(list.DeleteFile(0)); // no way to remove files given
    bool refuse = true;
    std::vector<std::string> asked;
    // The remover is given the full path. Its result alone decides whether the item leaves the
    // list.
    list.SetFileRemover([&](const std::string &path) {
        asked.push_back(path);
        return !refuse && unlink(path.c_str()) == 0;
    });
    EXPECT_FALSE(list.DeleteFile(0));
    EXPECT_EQ(names(list), (std::vector<std::string> { "a.jpg", "b.jpg" }));
    refuse = false;
    EXPECT_TRUE(list.DeleteFile(0));
    EXPECT_EQ(names(list), (std::vector<std::string> { "b.jpg" }));
    // Both attempts asked for a.jpg: the one refused and the one that succeeded.
    EXPECT_EQ(asked, (std::vector<std::string> { dir.file("a.jpg"), dir.file("a.jpg") }));
    list.RemoveItem(0); // the list only
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(access(dir.file("b.jpg").c_str(), F_OK), 0);
}

} // namespace
} // namespace korimo
