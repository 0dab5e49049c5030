// Packing a folder for the ZIP creation command: archives other tools open with the
// password and only with it, an existing archive kept unless replacing was allowed, a
// stopped packing that leaves nothing, and the reading back that decides which files
// may be deleted afterwards.
#include "archive_core_fixture.h"

#include "archive/core/zip_pack.h"

#include <cstdio>
#include <cstdlib>

using namespace korimo;
using namespace korimo::test;

namespace {

// Runs a shell command; its exit status and standard output.
std::pair<int, std::string> run(const std::string &command)
{
    std::string out;
    FILE *pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return { -1, out };
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int status = pclose(pipe);
    return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, out };
}

class ZipPackTest : public ArchiveCoreTest
{
protected:
    ZipPackTest()
    {
        writeFile(m_photos.file("a.jpg"), std::vector<uint8_t>(300000, 'a'));
        writeFile(m_photos.file("b.jpg"), { 'b', 'b' });
        writeFile(m_photos.file("note.txt"), { 'n' });
    }
    PackRequest request(const std::string &zip, const std::string &password = {}) const
    {
        PackRequest r;
        r.ZipPath = zip;
        r.Files = CollectZipSources(m_photos.path() + "/", ".jpg;", zip);
        r.Password = password;
        return r;
    }
    TempDir m_photos;
};

TEST_F(ZipPackTest, EncryptedArchiveOpensInOtherToolsOnlyWithThePassword)
{
    const std::string zip = m_files.file("jpegs.zip");
    ASSERT_EQ(PackFiles(request(zip, "s3cret")).Code, 0);
    // Both tools list the names without needing the password...
    EXPECT_EQ(run("bsdtar -tf '" + zip + "'").second, "a.jpg\nb.jpg\n");
    // ...and give the contents only with it.
    EXPECT_EQ(run("bsdtar -xOf '" + zip + "' --passphrase s3cret b.jpg"),
        (std::pair<int, std::string> { 0, "bb" }));
    EXPECT_NE(run("bsdtar -xOf '" + zip + "' --passphrase wrong b.jpg").first, 0);
    EXPECT_EQ(
        run("unzip -p -P s3cret '" + zip + "' b.jpg"), (std::pair<int, std::string> { 0, "bb" }));
    EXPECT_NE(run("unzip -p -P wrong '" + zip + "' b.jpg").second, "bb");
    EXPECT_EQ(run("unzip -tq -P s3cret '" + zip + "'").first, 0);

    // Without a password the archive is plain.
    const std::string plain = m_files.file("plain.zip");
    ASSERT_EQ(PackFiles(request(plain)).Code, 0);
    EXPECT_EQ(run("unzip -p '" + plain + "' b.jpg"), (std::pair<int, std::string> { 0, "bb" }));
}

TEST_F(ZipPackTest, AnExistingArchiveIsReplacedOnlyWhenAllowed)
{
    const std::string zip = archive("jpegs.zip", { 'o', 'l', 'd' });
    PackRequest r = request(zip);
    EXPECT_EQ(PackFiles(r).Code, EEXIST);
    EXPECT_EQ(fileText(zip), "old");
    r.Replace = true;
    ASSERT_EQ(PackFiles(r).Code, 0);
    EXPECT_EQ(run("bsdtar -tf '" + zip + "'").second, "a.jpg\nb.jpg\n");
    EXPECT_EQ(folderNames(m_files.path()), std::vector<std::string> { "jpegs.zip" });
}

TEST_F(ZipPackTest, AStoppedPackingLeavesNothingAndTheOldArchiveStands)
{
    const std::string zip = archive("jpegs.zip", { 'o', 'l', 'd' });
    PackRequest r = request(zip);
    r.Replace = true;
    std::atomic<bool> cancel { false };
    ZipControl control;
    control.Cancel = &cancel;
    int reports = 0;
    control.Progress = [&](const ZipProgress &p) {
        EXPECT_EQ(p.Total, 300002);
        if (++reports == 2)
            cancel = true; // in the middle of a.jpg
    };
    const PackResult result = PackFiles(r, control);
    EXPECT_TRUE(result.Cancelled());
    EXPECT_EQ(fileText(zip), "old");
    EXPECT_EQ(folderNames(m_files.path()), std::vector<std::string> { "jpegs.zip" });
}

TEST_F(ZipPackTest, ReadingBackReportsOnlyFilesTheArchiveHoldsWhole)
{
    const std::string zip = m_files.file("jpegs.zip");
    PackRequest r = request(zip, "pw");
    r.Verify = true;
    PackResult result = PackFiles(r);
    ASSERT_EQ(result.Code, 0);
    EXPECT_EQ(result.Verified,
        (std::vector<std::string> { m_photos.file("a.jpg"), m_photos.file("b.jpg") }));

    // A file changed since it was packed, or one never packed, is not held whole.
    writeFile(m_photos.file("b.jpg"), { 'b', 'B' });
    writeFile(m_photos.file("c.jpg"), { 'c' });
    const std::vector<ZipSource> now = CollectZipSources(m_photos.path() + "/", ".jpg;", zip);
    EXPECT_EQ(VerifyZip(zip, now, "pw"), std::vector<std::string> { m_photos.file("a.jpg") });
    // The wrong password reads nothing back.
    EXPECT_TRUE(VerifyZip(zip, now, "wrong").empty());
}

} // namespace
