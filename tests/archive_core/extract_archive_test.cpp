// Extraction: Japanese names in ZIP and LZH archives, passwords, the filter, duplicate
// names, the overwrite switch, and archives that try to write outside the folder, fill
// the disk or expand without end.
#include "archive_core_fixture.h"

#include "archive/core/entry_encoding.h"
#include "archive/core/entry_names.h"
#include "archive/core/extract_archive.h"

#include <atomic>
#include <climits>
#include <ctime>

#include <sys/stat.h>

using namespace korimo;
using namespace korimo::test;

namespace {

// Tests call ExtractArchive directly with a request from MakeRequest, overridden with the
// fixture's own filter and limits, so each test adjusts m_filter or m_limits rather than the
// archive object.
class ExtractTest : public ArchiveCoreTest
{
protected:
    // Unlike SetDirectory, this does not clear TempFolder first. Tests that extract more than once
    // call clearExtracted between runs or let the files add up.
    ExtractResult extract(const std::string &path, const ExtractControl &control = {})
    {
        ExtractRequest request = m_archive->MakeRequest(path);
        request.ExtFilter = m_filter;
        request.Limits = m_limits;
        return ExtractArchive(request, control);
    }
    void clearExtracted() const
    {
        // Empties TempFolder through the handle that OpenPrivateFolder returns, leaving the folder
        // itself in place.
        RemoveFolderFiles(OpenPrivateFolder(m_archive->TempFolder).get());
    }
    std::vector<std::string> extracted() const { return folderNames(m_archive->TempFolder); }
    std::string extractedText(const std::string &name) const
    {
        return fileText(m_archive->TempFolder + name);
    }

    std::string m_filter = ".jpg;";
    ExtractLimits m_limits;
};

// CheckEntryName accepts both "/" and "\\" as separators and keeps the last component. A ".."
// component, an absolute path or a drive letter makes the entry unsafe, while a trailing
// separator, a leading dot or an empty name makes it ignored. ".." inside a name is harmless, and
// the base name is reported even for refused entries.
TEST(EntryNames, OnlyPlainNamesInsideTheFolder)
{
    struct Case
    {
        const char *path;
        NameVerdict verdict;
        const char *name;
    };
    const Case cases[] = {
        { "a.jpg", NameVerdict::nvFile, "a.jpg" },
        { "dir/sub/a.jpg", NameVerdict::nvFile, "a.jpg" },
        { "dir\\a.jpg", NameVerdict::nvFile, "a.jpg" },
        { "a..b.jpg", NameVerdict::nvFile, "a..b.jpg" },
        { "../a.jpg", NameVerdict::nvUnsafe, "a.jpg" },
        { "ok/../../a.jpg", NameVerdict::nvUnsafe, "a.jpg" },
        { "ok\\..\\a.jpg", NameVerdict::nvUnsafe, "a.jpg" },
        { "/etc/a.jpg", NameVerdict::nvUnsafe, "a.jpg" },
        { "C:\\x\\a.jpg", NameVerdict::nvUnsafe, "a.jpg" },
        { "dir/", NameVerdict::nvIgnored, "" },
        { ".hidden.jpg", NameVerdict::nvIgnored, ".hidden.jpg" },
        { "", NameVerdict::nvIgnored, "" },
    };
    for (const Case &c : cases) {
        const EntryNameCheck check = CheckEntryName(c.path);
        EXPECT_EQ(check.Verdict, c.verdict) << c.path;
        EXPECT_EQ(check.Name, c.name) << c.path;
    }
    const auto taken = [](const std::string &n) { return n == "a.jpg" || n == "a (2).jpg"; };
    EXPECT_EQ(UniqueFileName("b.jpg", taken), "b.jpg");
    // "a.jpg" and "a (2).jpg" are both taken, so the counter moves past 2 and settles on "a
    // (3).jpg", while a free name comes back unchanged.
    EXPECT_EQ(UniqueFileName("a.jpg", taken), "a (3).jpg");
    // The extension must match whole, in any case. "jpg" alone has no extension, and "*.*" takes
    // any name with an extension but not one without.
    EXPECT_TRUE(MatchesExtFilter("X.JPG", ".jpg;"));
    EXPECT_FALSE(MatchesExtFilter("x.jpeg", ".jpg;"));
    EXPECT_FALSE(MatchesExtFilter("jpg", ".jpg;"));
    EXPECT_TRUE(MatchesExtFilter("x.txt", "*.*"));
    EXPECT_FALSE(MatchesExtFilter("README", "*.*"));
}

// IsValidUtf8 rejects overlong forms, surrogates, code points above U+10FFFF and sequences cut
// short, and CP932 bytes of Japanese text fail as well.
TEST(EntryEncodingTest, OnlyWellFormedUtf8IsTakenAsIt)
{
    const struct
    {
        std::string bytes;
        bool utf8;
    } cases[] = {
        { "plain.jpg", true },
        { "写真.jpg", true },
        { "\xF0\x9F\x93\xB7", true }, // outside the basic plane
        { "\xC0\xAF", false }, // overlong "/"
        { "\xED\xA0\x80", false }, // a surrogate
        { "\xF4\x90\x80\x80", false }, // past U+10FFFF
        { "\xE5\x86", false }, // cut short
        { toCp932("写真.jpg"), false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.utf8) << c.bytes;
    // An unmarked name is converted from CP932 only when it is not already valid UTF-8, so both
    // encodings of the same name end up identical.
    EXPECT_EQ(UnmarkedEntryNameToUtf8(toCp932("表ソ.jpg")), "表ソ.jpg");
    EXPECT_EQ(UnmarkedEntryNameToUtf8("表ソ.jpg"), "表ソ.jpg");
}

TEST_F(ExtractTest, JapaneseNamesArriveInUtf8)
{
    const std::string sjisName = toCp932("写真/表ソ.jpg"); // 0x5C inside two characters
    struct Case
    {
        const char *file;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        { "cp932.zip", storedZip({ { sjisName, "zip" } }) },
        { "utf8.zip", storedZip({ { "写真/表ソ.jpg", "zip8" } }, true) },
        // zip on Linux writes the file system's UTF-8 names without the mark.
        { "unmarked-utf8.zip", storedZip({ { "写真/表ソ.jpg", "zipu" } }) },
        { "level0.lzh", storedLzh({ { sjisName, "lzh0" } }, 0) },
        { "level1.lzh", storedLzh({ { toCp932("写真\\表ソ.jpg"), "lzh1" } }, 1) },
    };
    // Each case must leave exactly the base name in UTF-8, with the folder part removed and no
    // character broken at its 0x5C byte. The folder is emptied between cases because extract does
    // not do it.
    for (const Case &c : cases) {
        const ExtractResult result = extract(archive(c.file, c.bytes));
        EXPECT_TRUE(result.Complete()) << c.file << ": " << result.Error;
        EXPECT_EQ(extracted(), std::vector<std::string> { "表ソ.jpg" }) << c.file;
        clearExtracted();
    }
}

TEST_F(ExtractTest, TheSecondPasswordOpensTheArchive)
{
    const std::string zip = m_files.file("secret.zip");
    // Both entries are encrypted with the second of the passwords given below, so the failed first
    // try must not end the extraction.
    writeDeflatedZip(zip, { { "a.jpg", std::string(3000, 'a') }, { "b.jpg", "bbb" } }, "second");
    m_archive->Passwords = { "first", "second" };
    ExtractResult result = extract(zip);
    EXPECT_TRUE(result.Complete());
    EXPECT_EQ(extracted(), (std::vector<std::string> { "a.jpg", "b.jpg" }));
    EXPECT_EQ(extractedText("a.jpg"), std::string(3000, 'a'));

    for (const std::vector<std::string> &passwords :
        { std::vector<std::string> { "first" }, std::vector<std::string> {} }) {
        clearExtracted();
        m_archive->Passwords = passwords;
        result = extract(zip);
        // A wrong or missing password is not an archive failure: the status stays esDone, but each
        // entry is skipped with a reason and Complete turns false.
        EXPECT_EQ(result.Status, ExtractStatus::esDone);
        EXPECT_FALSE(result.Complete());
        ASSERT_EQ(result.Skipped.size(), 2u);
        EXPECT_EQ(result.Skipped[0].Reason, SkipReason::srPassword);
        EXPECT_TRUE(extracted().empty()) << "no half-written picture is left";
    }
}

TEST_F(ExtractTest, FilterDuplicatesAndTheOverwriteSwitch)
{
    // Two entries share "x.jpg" in different folders, one differs only in case, "old.jpg" collides
    // with a file already there, "notes.txt" is filtered out and "sub/" is a folder entry.
    const std::string zip = archive("dup.zip",
        storedZip({ { "a/x.jpg", "first" }, { "b/x.jpg", "second" }, { "c/X.JPG", "third" },
            { "old.jpg", "new" }, { "notes.txt", "t" }, { "sub/", "" } }));
    writeFile(m_archive->TempFolder + "old.jpg", { 'o', 'l', 'd' });
    m_archive->OverwriteFiles = false;
    ExtractResult result = extract(zip);
    EXPECT_TRUE(result.Complete());
    // The second "x.jpg" becomes "x (2).jpg", while "X.JPG" keeps its own name since it differs in
    // case.
    EXPECT_EQ(extracted(), (std::vector<std::string> { "X.JPG", "old.jpg", "x (2).jpg", "x.jpg" }));
    EXPECT_EQ(extractedText("x.jpg"), "first");
    EXPECT_EQ(extractedText("x (2).jpg"), "second");
    EXPECT_EQ(extractedText("old.jpg"), "old"); // the file lying there stays
    struct stat st;
    ASSERT_EQ(stat((m_archive->TempFolder + "x.jpg").c_str(), &st), 0);
    struct tm local;
    // The file's modification time comes from the date stored for the entry, not from when the
    // file was written.
    localtime_r(&st.st_mtime, &local);
    EXPECT_EQ(local.tm_year + 1900, 2020) << "the date stored in the archive";

    m_archive->OverwriteFiles = true;
    result = extract(zip);
    EXPECT_EQ(extractedText("old.jpg"), "new");
    // What this extraction wrote itself is never overwritten, what lay there before is.
    EXPECT_EQ(extractedText("x.jpg"), "first");
    // With overwriting on, "a/x.jpg" replaces the "x.jpg" of the first run. "b/x.jpg" then clashes
    // with what this run just wrote and again goes to "x (2).jpg", so both texts come out as
    // before.
    EXPECT_EQ(extractedText("x (2).jpg"), "second");
}

TEST_F(ExtractTest, NothingIsWrittenOutsideTheFolder)
{
    const std::string zip = archive("slip.zip",
        storedZip(
            { { "../../evil.jpg", "e" }, { "/tmp/evil.jpg", "e" }, { "ok\\..\\..\\evil.jpg", "e" },
                { "link.jpg", "/etc/passwd", true }, { "good.jpg", "g" } }));
    const std::string lzh
        = archive("slip.lzh", storedLzh({ { "..\\evil.jpg", "e" }, { "g2.jpg", "g" } }));
    const std::vector<std::string> parentBefore = folderNames(m_temp.path());
    ExtractResult result = extract(zip);
    EXPECT_EQ(result.Status, ExtractStatus::esDone);
    EXPECT_TRUE(result.Complete()); // refusing is not a failure
    ASSERT_EQ(result.Skipped.size(), 4u);
    for (const SkippedEntry &s : result.Skipped)
        EXPECT_EQ(s.Reason, SkipReason::srUnsafe) << s.Name;
    // The LZH name "..\\evil.jpg" is refused too. This run adds to the files of the first one,
    // which is why both good files are listed.
    result = extract(lzh);
    ASSERT_EQ(result.Skipped.size(), 1u);
    EXPECT_EQ(extracted(), (std::vector<std::string> { "g2.jpg", "good.jpg" }));
    EXPECT_EQ(folderNames(m_temp.path()), parentBefore);
    EXPECT_EQ(folderNames(m_files.path()), (std::vector<std::string> { "slip.lzh", "slip.zip" }));
}

TEST_F(ExtractTest, BombsAreCutAndWhatCameBeforeStays)
{
    const std::string zip = m_files.file("bomb.zip");
    // 8 MiB of zeros deflates to a tiny entry, so only the expansion limit can stop it.
    writeDeflatedZip(zip,
        { { "first.jpg", "kept" }, { "bomb.jpg", std::string(8 << 20, '\0') },
            { "after.jpg", "never" } });
    // With a 1 MiB floor per entry, the 8 MiB entry exceeds its limit. Extraction stops there with
    // esTooLarge and its partial file is removed, so "first.jpg" stays and "after.jpg" is never
    // reached.
    m_limits.EntryFloor = 1 << 20;
    ExtractResult result = extract(zip);
    EXPECT_EQ(result.Status, ExtractStatus::esTooLarge);
    EXPECT_EQ(result.Files, std::vector<std::string> { "first.jpg" });
    EXPECT_EQ(extracted(), std::vector<std::string> { "first.jpg" }) << "no part file stays";

    // The total: many entries that each look harmless.
    clearExtracted();
    std::vector<ArchiveMember> many;
    for (int i = 0; i < 6; ++i)
        many.push_back({ "m" + std::to_string(i) + ".jpg", std::string(400 << 10, char('a' + i)) });
    writeDeflatedZip(zip, many);
    m_limits = ExtractLimits();
    // With a 1 MiB total, two entries make 800 KiB and the third would reach 1200 KiB, so two
    // files are kept.
    m_limits.TotalFloor = 1 << 20;
    result = extract(zip);
    EXPECT_EQ(result.Status, ExtractStatus::esTooLarge);
    EXPECT_EQ(result.Files.size(), 2u);

    m_limits = ExtractLimits();
    // The fourth entry would pass MaxFiles, so three files are kept.
    m_limits.MaxFiles = 3;
    result = extract(zip);
    EXPECT_EQ(result.Status, ExtractStatus::esTooLarge);
    EXPECT_EQ(result.Files.size(), 3u);

    // The total limit is 100 times the archive size, never below the 1 GiB of the default limits,
    // and it saturates at UINT64_MAX instead of wrapping. So 10 bytes gives 1 GiB and 1 TiB gives
    // 100 TiB.
    EXPECT_EQ(TotalExpansionLimit(ExtractLimits(), 10), uint64_t(1) << 30);
    EXPECT_EQ(TotalExpansionLimit(ExtractLimits(), uint64_t(1) << 40), uint64_t(100) << 40);
    EXPECT_EQ(TotalExpansionLimit(ExtractLimits(), UINT64_MAX / 2), UINT64_MAX);
}

TEST_F(ExtractTest, ExtractionStopsBeforeTheDiskFills)
{
    // The free-space check runs before anything is written, so the folder stays empty.
    m_limits.ReserveBytes = INT64_MAX / 2; // no volume has that much room
    const ExtractResult result = extract(archive("a.zip", storedZip({ { "a.jpg", "a" } })));
    EXPECT_EQ(result.Status, ExtractStatus::esDiskFull);
    EXPECT_TRUE(extracted().empty());
    // The reserve is 2% of the volume size, kept between 64 MiB and 1 GiB. A size of 0 gives the
    // 64 MiB minimum, 10 GiB gives 10 GiB / 50 (about 205 MiB), and 2^50 bytes is cut to 1 GiB.
    EXPECT_EQ(DefaultReserveBytes(0), int64_t(64) << 20);
    EXPECT_EQ(DefaultReserveBytes(uint64_t(10) << 30), (int64_t(10) << 30) / 50);
    EXPECT_EQ(DefaultReserveBytes(uint64_t(1) << 50), int64_t(1) << 30);
}

TEST_F(ExtractTest, DamagedArchivesFailWithTheLibrarysWords)
{
    std::vector<uint8_t> zip = storedZip({ { "a.jpg", std::string(100, 'a') } });
    std::vector<uint8_t> crc = zip;
    const std::vector<uint8_t> lzh = storedLzh({ { "a.jpg", "aaaa" } });
    // A ZIP local header has 30 fixed bytes, followed here by the 5-byte name "a.jpg", so offset
    // 45 is the eleventh byte of the entry's data.
    crc[30 + 5 + 10] ^= 0xFF; // a byte of the data: the checksum no longer fits
    struct Case
    {
        const char *file;
        std::vector<uint8_t> bytes;
        ExtractStatus status;
    };
    // Unreadable archives fail as a whole with esFailed. A checksum error in one entry leaves the
    // status at esDone, but that entry is not kept, so Complete is false and the folder is empty.
    const Case cases[] = {
        { "garbage.zip", { 'n', 'o', 't', ' ', 'z', 'i', 'p' }, ExtractStatus::esFailed },
        { "cut.lzh", std::vector<uint8_t>(lzh.begin(), lzh.begin() + 10), ExtractStatus::esFailed },
        { "crc.zip", crc, ExtractStatus::esDone },
    };
    for (const Case &c : cases) {
        const ExtractResult result = extract(archive(c.file, c.bytes));
        EXPECT_EQ(result.Status, c.status) << c.file;
        EXPECT_FALSE(result.Complete()) << c.file;
        EXPECT_TRUE(extracted().empty()) << c.file;
    }
    const ExtractResult missing = extract(m_files.file("missing.zip"));
    EXPECT_EQ(missing.Status, ExtractStatus::esFailed);
    EXPECT_FALSE(missing.Error.empty());
}

TEST_F(ExtractTest, ProgressNamesEachEntryAndCancelStops)
{
    const std::string zip
        = archive("p.zip", storedZip({ { "a.jpg", "a" }, { "b.jpg", "b" }, { "c.txt", "c" } }));
    std::vector<std::string> entries;
    ExtractControl control;
    // Progress is called once for each extracted entry, with its name, so "c.txt", which is
    // filtered out, gets no call.
    control.Progress = [&](const ExtractProgress &p) {
        entries.push_back(p.Entry);
        EXPECT_GT(p.Total, 0);
    };
    EXPECT_TRUE(extract(zip, control).Complete());
    EXPECT_EQ(entries, (std::vector<std::string> { "a.jpg", "b.jpg" }));

    clearExtracted();
    // Cancel is already set when extraction starts, so it stops with esCancelled before writing
    // any file.
    std::atomic<bool> cancel { true };
    control.Cancel = &cancel;
    const ExtractResult result = extract(zip, control);
    EXPECT_EQ(result.Status, ExtractStatus::esCancelled);
    EXPECT_TRUE(folderNames(m_archive->TempFolder).empty());
}

} // namespace
