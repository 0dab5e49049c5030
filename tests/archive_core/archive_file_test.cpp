// TArchiveFile: archive kinds, the wildcard list, changing between folders and archives,
// deleting by pattern and packing a folder into a ZIP archive.
#include "archive_core_fixture.h"

#include "archive/core/extract_archive.h"

#include <sys/stat.h>

using namespace korimo;
using namespace korimo::test;

namespace {

using ArchiveFileTest = ArchiveCoreTest;

// ArchiveType goes by the extension of the last path component alone, ignoring case: 1 for LZH, 2
// for any extension listed in ZipExtList, 0 for the rest, so a folder named like an archive does
// not count.
TEST_F(ArchiveFileTest, KindsFollowTheExtensionAndTheZipList)
{
    TArchiveFile &a = *m_archive;
    EXPECT_EQ(a.ZipExtList, std::vector<std::string> { ".zip" });
    EXPECT_EQ(a.ArchiveType("/p/PHOTOS.LZH"), 1);
    EXPECT_EQ(a.ArchiveType("/p/a.zip"), 2);
    // ".CBZ" gives 0 here only because ".cbz" is not yet in ZipExtList; once the list is changed
    // below, the same name gives 2.
    EXPECT_EQ(a.ArchiveType("/p/b.CBZ"), 0);
    EXPECT_EQ(a.ArchiveType("/p/c.rar"), 0);
    EXPECT_EQ(a.ArchiveType("/p.zip/noext"), 0);
    a.ZipExtList = { ".cbz" };
    // ZipFileCheck appends ".zip" when the list lacks it and keeps the user's entries first; the
    // second call finds it and adds nothing, so the list ends as {".cbz", ".zip"}.
    a.ZipFileCheck();
    a.ZipFileCheck(); // ".zip" once only
    EXPECT_EQ(a.ZipExtList, (std::vector<std::string> { ".cbz", ".zip" }));
    EXPECT_EQ(a.ArchiveType("/p/b.CBZ"), 2);
    // EnableArchive is true for both kinds 1 and 2 and false for kind 0.
    EXPECT_TRUE(a.EnableArchive("/p/b.CBZ"));
    EXPECT_TRUE(a.EnableArchive("/p/PHOTOS.LZH"));
    EXPECT_FALSE(a.EnableArchive("/p/c.rar"));
    EXPECT_TRUE(a.CompressReady());
}

TEST_F(ArchiveFileTest, ExtListTurnsTheFilterIntoWildcards)
{
    TArchiveFile &a = *m_archive;
    EXPECT_EQ(a.GetExtList(), "**.*"); // every dot of the initial "*.*" is replaced
    a.ExtFilter = ".jpg;.jpeg;.bmp;";
    // Each "." becomes "*." and each ";" a separator, and the trailing ";" yields no empty
    // pattern, so ".jpg;.jpeg;.bmp;" turns into three wildcards joined by spaces.
    EXPECT_EQ(a.GetExtList(), "*.jpg *.jpeg *.bmp");
}

// SetDirectory on a folder makes it Directory and clears ArchivePath. On an archive it extracts
// into TempFolder and points Directory there. On a folder again it empties TempFolder.
TEST_F(ArchiveFileTest, FolderArchiveFolderLeavesNothingOfTheArchive)
{
    TArchiveFile &a = *m_archive;
    a.ExtFilter = ".jpg;";
    const std::string zip
        = archive("a.zip", storedZip({ { "p/one.jpg", "1" }, { "two.jpg", "2" } }));
    const std::string f = m_files.path() + "/";
    a.SetDirectory(f);
    EXPECT_EQ(a.Directory, f);
    EXPECT_TRUE(a.ArchivePath.empty());

    a.SetDirectory(zip);
    EXPECT_EQ(a.Directory, a.TempFolder);
    EXPECT_EQ(a.ArchivePath, zip);
    EXPECT_TRUE(a.LastResult.Complete());
    // The entry "p/one.jpg" lands as "one.jpg" because folder parts inside the archive are
    // dropped.
    EXPECT_EQ(folderNames(a.TempFolder), (std::vector<std::string> { "one.jpg", "two.jpg" }));
    EXPECT_EQ(fileText(a.TempFolder + "one.jpg"), "1");

    a.SetDirectory(zip); // the same archive again: nothing happens
    EXPECT_EQ(a.LastResult.Files.size(), 2u);

    const std::string g = m_temp.path() + "/";
    a.SetDirectory(g);
    EXPECT_EQ(a.Directory, g);
    EXPECT_TRUE(a.ArchivePath.empty());
    EXPECT_TRUE(folderNames(a.TempFolder).empty());
}

TEST_F(ArchiveFileTest, AnotherArchiveReplacesTheFilesOfTheFirst)
{
    TArchiveFile &a = *m_archive;
    a.ExtFilter = ".jpg;";
    a.SetDirectory(archive("a.zip", storedZip({ { "a.jpg", "a" } })));
    a.SetDirectory(archive("b.lzh", storedLzh({ { "b.jpg", "b" } })));
    EXPECT_EQ(a.Directory, a.TempFolder);
    EXPECT_EQ(folderNames(a.TempFolder), std::vector<std::string> { "b.jpg" });
}

TEST_F(ArchiveFileTest, EraseFileTakesPatternsInTheExtractionFolder)
{
    TArchiveFile &a = *m_archive;
    a.ExtFilter = ".jpg;";
    a.SetDirectory(archive("a.zip",
        storedZip({ { "x.jpg", "x" }, { "y.JPG", "y" }, { "note.txt", "t" }, { "README", "r" } })));
    a.ExtFilter = ".jpg;.txt;";
    // Passing through a folder is what lets the next call extract the same archive again, this
    // time with the ".txt" entry, since selecting the archive that is already open does nothing.
    a.SetDirectory(m_files.path() + "/");
    a.SetDirectory(m_files.file("a.zip"));
    // README has no extension and so matches no filter, while "y.JPG" matches ".jpg;" despite its
    // case.
    ASSERT_EQ(
        folderNames(a.TempFolder), (std::vector<std::string> { "note.txt", "x.jpg", "y.JPG" }));
    // A folder with a matching name and a file without an extension are added so that both
    // exclusions of EraseFile get tested.
    mkdir((a.TempFolder + "sub.jpg").c_str(), 0700);
    writeFile(a.TempFolder + "README", { 'r' });

    a.ExtFilter = ".jpg;";
    a.EraseFile(""); // the filter: both JPEG files, never a file without extension
    EXPECT_EQ(
        folderNames(a.TempFolder), (std::vector<std::string> { "README", "note.txt", "sub.jpg" }));

    chmod((a.TempFolder + "note.txt").c_str(), 0444);
    a.EraseFile("*"); // every file, read-only ones included; the folder stays
    EXPECT_EQ(folderNames(a.TempFolder), std::vector<std::string> { "sub.jpg" });
    // The folder is removed by hand because EraseFile leaves folders in place.
    rmdir((a.TempFolder + "sub.jpg").c_str());
}

// Outside TempFolder, EraseFile never unlinks anything by itself. Matching files are handed one by
// one to the Remover callback, and without one nothing is removed.
TEST_F(ArchiveFileTest, EraseFileInAUserFolderGoesThroughTheRemover)
{
    TArchiveFile &a = *m_archive;
    for (const char *name : { "a.jpg", "b.bmp", "c" })
        writeFile(m_files.file(name), { 'x' });
    a.SetDirectory(m_files.path() + "/");
    a.ExtFilter = ".jpg;";
    a.EraseFile("*"); // never outside the extraction folder
    a.EraseFile(""); // no remover: the user's files stay
    EXPECT_EQ(folderNames(m_files.path()), (std::vector<std::string> { "a.jpg", "b.bmp", "c" }));

    std::vector<std::string> removed;
    // The remover gets the full path of each matching file and returns whether that file was
    // removed.
    a.Remover = [&](const std::string &path) {
        removed.push_back(path);
        return unlink(path.c_str()) == 0;
    };
    a.EraseFile("");
    // Only "a.jpg" matches ".jpg;", so the remover is called exactly once.
    EXPECT_EQ(removed, std::vector<std::string> { m_files.file("a.jpg") });
    EXPECT_EQ(folderNames(m_files.path()), (std::vector<std::string> { "b.bmp", "c" }));
}

// CompressFiles packs the files of Directory that match ExtFilter, whatever the case of the
// extension and including non-ASCII names, and leaves out the rest.
TEST_F(ArchiveFileTest, CompressFilesPacksTheMatchingFilesOfTheFolder)
{
    TempDir photos;
    writeFile(photos.file("a.jpg"), std::vector<uint8_t>(5000, 'a'));
    writeFile(photos.file("写真.JPG"), { 'j' });
    writeFile(photos.file("c.txt"), { 'c' });
    mkdir(photos.file("d.jpg").c_str(), 0700); // a folder is never packed
    TArchiveFile &a = *m_archive;
    a.ExtFilter = ".jpg;";
    a.SetDirectory(photos.path() + "/");

    struct Case
    {
        int level;
        std::string password;
    };
    // Each case writes its own archive named after its level: a stored one, a best-deflated one
    // and a mid-level one with a password.
    for (const Case &c : { Case { 0, "" }, Case { 9, "" }, Case { 6, "秘密 pass" } }) {
        const std::string zip = m_files.file("out" + std::to_string(c.level) + ".zip");
        ASSERT_TRUE(a.CompressFiles(zip, c.password, c.level)) << a.LastCode;
        EXPECT_EQ(a.LastCode, 0);
        // A separate reader with the "*.*" filter would also extract "c.txt" if it had been
        // packed, so getting only the two names proves the filter was applied.
        TArchiveFile reader(m_temp.path());
        reader.ExtFilter = "*.*";
        reader.Passwords = { c.password };
        reader.SetDirectory(zip);
        ASSERT_TRUE(reader.LastResult.Complete()) << c.level;
        EXPECT_EQ(
            folderNames(reader.TempFolder), (std::vector<std::string> { "a.jpg", "写真.JPG" }));
        EXPECT_EQ(readFile(reader.TempFolder + "a.jpg"), std::vector<uint8_t>(5000, 'a'));
        // For the wrong-password check the reader first leaves the archive, which empties its
        // TempFolder, and then calls ExtractFiles with no passwords. The call must fail and write
        // nothing.
        if (!c.password.empty()) {
            reader.SetDirectory(photos.path() + "/");
            reader.Passwords.clear();
            EXPECT_FALSE(reader.ExtractFiles(zip));
            EXPECT_TRUE(folderNames(reader.TempFolder).empty());
        }
    }
    // Level 0 stores: the archive is larger than the deflated one.
    struct stat stored, deflated;
    ASSERT_EQ(stat(m_files.file("out0.zip").c_str(), &stored), 0);
    ASSERT_EQ(stat(m_files.file("out9.zip").c_str(), &deflated), 0);
    // The 5000 identical bytes take about 5000 bytes when stored but only a few when deflated, so
    // the stored archive is bigger by more than 4000.
    EXPECT_GT(stored.st_size, deflated.st_size + 4000);
}

TEST_F(ArchiveFileTest, CompressFilesFailsWithACodeAndLeavesNothing)
{
    TArchiveFile &a = *m_archive;
    a.ExtFilter = ".jpg;";
    a.SetDirectory(m_files.path() + "/");
    EXPECT_FALSE(a.CompressFiles(m_files.file("empty.zip"), "", 6)); // nothing to pack
    EXPECT_NE(a.LastCode, 0);
    writeFile(m_files.file("a.jpg"), { 'a' });
    // The target's folder does not exist, so packing fails, and the next check shows that no
    // partial archive is left next to "a.jpg".
    EXPECT_FALSE(a.CompressFiles(m_files.file("no/such/folder.zip"), "", 6));
    EXPECT_NE(a.LastCode, 0);
    EXPECT_EQ(folderNames(m_files.path()), std::vector<std::string> { "a.jpg" });
    // LastCode returns to 0 on success, so it never carries the code of an earlier failure.
    EXPECT_TRUE(a.CompressFiles(m_files.file("ok.zip"), "", 6));
    EXPECT_EQ(a.LastCode, 0);
}

} // namespace
