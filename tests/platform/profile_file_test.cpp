// The settings file's encodings and its atomic replacement.
#include "platform/atomic_file.h"
#include "platform/comma_text.h"
#include "platform/profile_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace korimo;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Writes through one file and reads back through a fresh one, as a restart would.
ProfileFile roundTrip(const QString &path, const std::function<void(ProfileFile &)> &write)
{
    // The second object reads only what UpdateFile wrote to disk, so a value that does not survive
    // writing shows up as a mismatch.
    ProfileFile out(path);
    write(out);
    EXPECT_TRUE(out.UpdateFile());
    return ProfileFile(path);
}

} // namespace

TEST(ProfileFile, ValuesSurviveWriteAndRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a/b/korimo.INI"); // folders created on write
    // Each item tests a different need for quoting: a blank, a comma, embedded quotes, none at
    // all, an empty item and a tab.
    const QStringList list { "pass word", "a,b", "say \"hi\"", "plain", "", "tab\there" };
    const ProfileFile in = roundTrip(path, [&](ProfileFile &f) {
        f.WriteString("COMMON", "STARTUP", "  /home/user/写真/ ");
        f.WriteInteger("COMMON", "NEG", -17);
        f.WriteBool("COMMON", "ON", true);
        f.WriteBool("COMMON", "OFF", false);
        f.WriteList("ZIPLZH", "ZIPPASSWD", list);
        // One empty item and no items must stay apart: ONEEMPTY reads back as one empty string,
        // NONE as an empty list.
        f.WriteList("ZIPLZH", "ONEEMPTY", { QString() });
        f.WriteList("ZIPLZH", "NONE", {});
    });
    EXPECT_EQ(in.ReadString("COMMON", "STARTUP", "x"), "  /home/user/写真/ ");
    EXPECT_EQ(in.ReadInteger("COMMON", "NEG", 0), -17);
    EXPECT_TRUE(in.ReadBool("COMMON", "ON", false));
    EXPECT_FALSE(in.ReadBool("COMMON", "OFF", true));
    EXPECT_EQ(in.ReadList("ZIPLZH", "ZIPPASSWD"), list);
    EXPECT_EQ(in.ReadList("ZIPLZH", "ONEEMPTY"), QStringList { QString() });
    EXPECT_TRUE(in.ReadList("ZIPLZH", "NONE").isEmpty());
    // Lookups ignore case, as the platform's profile functions did.
    EXPECT_EQ(in.ReadInteger("common", "neg", 0), -17);

    const QByteArray text = readAll(path);
    // Leading and trailing blanks survive because the written value is wrapped in double quotes.
    EXPECT_TRUE(text.contains("STARTUP=\"  /home/user/写真/ \"\n"));
    EXPECT_TRUE(text.contains("ON=1\nOFF=0\n"));
    EXPECT_TRUE(text.contains("ONEEMPTY=\"\"\"\"\n"));
    // Items that need it are quoted with inner quotes doubled, plain ones stay bare, the empty
    // item is nothing between commas, and the whole list sits in one more pair of quotes.
    EXPECT_TRUE(text.contains("ZIPPASSWD=\"\"pass word\",\"a,b\",\"say \"\"hi\"\"\",plain,,"));
}

TEST(ProfileFile, ReadsHandWrittenValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("korimo.INI");
    // CRLF and LF endings, blanks around key and value, and a comment line before the first
    // section all occur together.
    writeText(path,
        "; kept comment\n[COMMON]\r\n  HEX = 0x1F \r\nUPPERHEX=0XFFFFFFFF\nWORD=abc\n"
        "PARTNUM=12abc\nEMPTY=\nBIG=2147483648\nMIN=-2147483648\nBOOL=7\n"
        "SINGLE='quoted'\nUNBALANCED=\"open\nLIST=\"\"a b\" ,c,,\"d\"\"e\"\"\n"
        "BARE=a b,c\n");
    const ProfileFile f(path);
    struct Case
    {
        const char *key;
        int expected;
    } cases[]
        = { { "HEX", 31 }, { "UPPERHEX", -1 }, { "WORD", 5 }, { "PARTNUM", 5 }, { "EMPTY", 5 },
              { "BIG", 5 }, { "MIN", int(-2147483647 - 1) }, { "MISSING", 5 }, { "BOOL", 7 } };
    for (const Case &c : cases)
        EXPECT_EQ(f.ReadInteger("COMMON", c.key, 5), c.expected) << c.key;
    // 7 is neither 0 nor 1 and still reads as true.
    EXPECT_TRUE(f.ReadBool("COMMON", "BOOL", false));
    EXPECT_EQ(f.ReadString("COMMON", "SINGLE", ""), "quoted");
    // An unbalanced double quote stays part of the value, while balanced single quotes are
    // removed.
    EXPECT_EQ(f.ReadString("COMMON", "UNBALANCED", ""), "\"open");
    // A blank after a closing quote is skipped, and d""e inside quotes gives d"e.
    EXPECT_EQ(f.ReadList("COMMON", "LIST"), (QStringList { "a b", "c", "", "d\"e" }));
    // Without quotes, blanks split items just as commas do.
    EXPECT_EQ(f.ReadList("COMMON", "BARE"), (QStringList { "a", "b", "c" }));
    // A rewrite with no changes still keeps every value and the comment line before the first
    // section.
    EXPECT_TRUE(roundTrip(path, [](ProfileFile &) {}).ValueExists("COMMON", "HEX"));
    EXPECT_TRUE(readAll(path).startsWith("; kept comment\n"));
}

// Found by fuzzing: a line that opens with more than one byte-order mark, or with blanks
// after one, read differently once written back.
TEST(ProfileFile, WrittenFileReadsBackTheSame)
{
    const QByteArray text = "\xEF\xBB\xBF[COMMON]\n\xEF\xBB\xBF\xEF\xBB\xBFKEY=1\n"
                            "\xEF\xBB\xBF [OPTIONS]\nA=2\n";
    const ProfileFile f = ProfileFile::fromText(text);
    EXPECT_EQ(f.ReadInteger("COMMON", "KEY", 0), 1);
    EXPECT_EQ(f.ReadInteger("OPTIONS", "A", 0), 2);
    // One read-and-write cycle must reach a fixed point: writing what was read back gives the same
    // bytes.
    EXPECT_EQ(ProfileFile::fromText(f.toBytes()).toBytes(), f.toBytes());
}

TEST(ProfileFile, LongValuesAreCutAt2047Bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("korimo.INI");
    // 2046 ASCII bytes and then a three-byte character that does not fit whole.
    const QString mixed = QString(2046, u'b') + QStringLiteral("写");
    const ProfileFile in = roundTrip(path, [&](ProfileFile &f) {
        f.WriteString("S", "LONG", QString(3000, u'a'));
        f.WriteString("S", "MIXED", mixed);
    });
    EXPECT_EQ(in.ReadString("S", "LONG", ""), QString(2047, u'a'));
    EXPECT_EQ(in.ReadString("S", "MIXED", ""), QString(2046, u'b'));
}

TEST(ProfileFile, LineBreaksCannotInjectKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("korimo.INI");
    const ProfileFile in = roundTrip(path, [](ProfileFile &f) {
        // A value holding a line break reads back empty and creates no key; in a list only the
        // item holding CR LF is lost.
        f.WriteString("COMMON", "STARTUP", "/tmp/a\nFOLDER=0");
        f.WriteList("ZIPLZH", "ZIPPASSWD", { "ok", "bad\r\nX=1" });
    });
    EXPECT_EQ(in.ReadString("COMMON", "STARTUP", "x"), "");
    EXPECT_FALSE(in.ValueExists("COMMON", "FOLDER"));
    EXPECT_EQ(in.ReadList("ZIPLZH", "ZIPPASSWD"), QStringList { "ok" });
}

TEST(ProfileFile, ErasedSectionIsRewrittenWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("korimo.INI");
    writeText(path, "[COMMON]\nOLDKEY=1\nFOLDER=0\n[OPTIONS]\nKEEPZOOM=1\n");
    ProfileFile f(path);
    // Erasing drops OLDKEY too, so the section holds only what is written afterwards; OPTIONS is
    // left as it was.
    f.EraseSection("COMMON");
    f.WriteBool("COMMON", "FOLDER", true);
    ASSERT_TRUE(f.UpdateFile());
    const ProfileFile back(path);
    EXPECT_EQ(back.ReadSectionKeys("COMMON"), QStringList { "FOLDER" });
    EXPECT_TRUE(back.ReadBool("OPTIONS", "KEEPZOOM", false));
}

TEST(AtomicFile, CrashBeforeRenameLeavesOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("korimo.INI");
    writeText(path, "[COMMON]\nFOLDER=1\n");
    const QByteArray big(1 << 20, 'x');
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The process dies with the new content written but not yet renamed.
        writeFileAtomically(path, big, [] { _exit(3); });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(readAll(path), "[COMMON]\nFOLDER=1\n");
    // Nothing of the new content is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "korimo.INI" });

    ASSERT_TRUE(writeFileAtomically(path, big));
    EXPECT_EQ(readAll(path), big);
}

TEST(AtomicFile, NewFileIsPrivateAndExistingModeKept)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath("fresh.INI");
    ASSERT_TRUE(writeFileAtomically(fresh, "a"));
    struct stat st
    {
    };
    ASSERT_EQ(stat(QFile::encodeName(fresh).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_EQ(chmod(QFile::encodeName(fresh).constData(), 0640), 0);
    // Replacing an existing file keeps its 0640 mode, where a new file got 0600.
    ASSERT_TRUE(writeFileAtomically(fresh, "b"));
    ASSERT_EQ(stat(QFile::encodeName(fresh).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // No folder is created here, unlike the folders ProfileFile creates on write, so a missing
    // folder fails the write.
    EXPECT_FALSE(writeFileAtomically(dir.filePath("missing/x.INI"), "c"));
}

TEST(ProfileFile, RewrittenSettingsFileIsPrivateWhateverItsModeWas)
{
    // The file holds the ZIP passwords: a copy made readable by others (or by an older
    // version) is closed again when it is written.
    QTemporaryDir dir;
    const QString path = dir.filePath("korimo.INI");
    writeText(path, "[ZIPLZH]\nZIPPASSWD=\"secret\"\n");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0644), 0);
    ProfileFile ini(path);
    ini.WriteBool("COMMON", "FOLDER", true);
    ASSERT_TRUE(ini.UpdateFile());
    struct stat st
    {
    };
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    // Unlike writeFileAtomically, which keeps an existing mode, UpdateFile leaves the settings
    // file at 0600 even when it was 0644.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ProfileFile(path).ReadList("ZIPLZH", "ZIPPASSWD"), QStringList { "secret" });
}
