// The Preferences dialog's sections of the settings file and the music list beside it.
#include "dialogs/preference_settings.h"
#include "platform/profile_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korimo;

namespace {

// Keeps the settings file and its music list in a temporary folder. readBack builds a fresh
// ProfileFile each time, so it sees what is on disk.
class PreferenceSettingsTest : public ::testing::Test
{
protected:
    QString ini() const { return m_dir.filePath("korimo.INI"); }
    QString bgm() const { return m_dir.filePath("korimo.BGM"); }
    static void write(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        // ASSERT_TRUE in a void helper returns only from the helper; the test itself keeps
        // running.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    PreferenceSettings readBack() const
    {
        return ReadPreferenceSettings(ProfileFile(ini()), bgm());
    }

    QTemporaryDir m_dir;
};

// With no files at all, every value is the default. Note that MosaicSize defaults to 16 here.
TEST_F(PreferenceSettingsTest, MissingFileGivesTheDefaults)
{
    const PreferenceSettings p = readBack();
    const SlideShowSettings &s = p.SlideShow;
    EXPECT_EQ(s.Style, 0);
    EXPECT_EQ(s.Background, 0);
    EXPECT_FALSE(s.ShowFile);
    EXPECT_FALSE(s.Loop);
    EXPECT_EQ(s.Fitness, 0);
    EXPECT_FALSE(s.ManualStep);
    EXPECT_EQ(s.Time, 100);
    EXPECT_EQ(s.DispSeq, 1);
    EXPECT_TRUE(s.PlayBGM);
    EXPECT_TRUE(s.BGM.isEmpty());

    const GeneralOptions &o = p.Options;
    EXPECT_TRUE(o.LastOpened);
    EXPECT_FALSE(o.LastDisplay);
    EXPECT_TRUE(o.InitFolder.isEmpty());
    EXPECT_FALSE(o.SingleClick);
    EXPECT_FALSE(o.KeepZoom);
    EXPECT_FALSE(o.BmpDisp);
    EXPECT_FALSE(o.MediaPlay);
    EXPECT_FALSE(o.SaveConfirm);
    EXPECT_FALSE(o.FixedMosaic);
    EXPECT_EQ(o.MosaicSize, 16);
    EXPECT_TRUE(o.ThumbHint);

    const ZipLzhOptions &z = p.ZipLzh;
    EXPECT_FALSE(z.Progress);
    EXPECT_TRUE(z.Overwrite);
    EXPECT_TRUE(z.ZipDisplay);
    EXPECT_TRUE(z.Passwords.isEmpty());
    EXPECT_TRUE(z.ZipFiles.isEmpty());
}

TEST_F(PreferenceSettingsTest, DamagedValuesAreBroughtIntoTheControlsRanges)
{
    struct Case
    {
        QByteArray text;
        std::function<void(const PreferenceSettings &)> check;
    };
    // Out-of-range values fall back: Style 7, Fitness -1, Background -1 and Time -50 all become 0,
    // and a non-number keeps the default. In-range values are kept. MOSAICSIZE 0 rises to 8, and
    // 0x40 is read as 64 and capped at 32.
    const Case cases[] = {
        { "[SLIDESHOW]\nSTYLE=7\nFITNESS=-1\nDISPSEQ=9\nBACKGROUND=-1\nTIME=-50\nPLAYBGM=x\n",
            [](const PreferenceSettings &p) {
                EXPECT_EQ(p.SlideShow.Style, 0);
                EXPECT_EQ(p.SlideShow.Fitness, 0);
                EXPECT_EQ(p.SlideShow.DispSeq, 1); // by name, as a sort value above 5 means
                EXPECT_EQ(p.SlideShow.Background, 0);
                EXPECT_EQ(p.SlideShow.Time, 0); // no waiting
                EXPECT_TRUE(p.SlideShow.PlayBGM); // not a number: the default
            } },
        { "[SLIDESHOW]\nSTYLE=2\nFITNESS=2\nDISPSEQ=5\nBACKGROUND=0x1000000\nTIME=99999999\n",
            [](const PreferenceSettings &p) {
                EXPECT_EQ(p.SlideShow.Style, 2);
                EXPECT_EQ(p.SlideShow.Fitness, 2);
                EXPECT_EQ(p.SlideShow.DispSeq, 5);
                EXPECT_EQ(p.SlideShow.Background, 0); // beyond 24 bits of colour
                EXPECT_EQ(p.SlideShow.Time, 999900); // "999.9" fills the box's five columns
            } },
        { "[OPTIONS]\nMOSAICSIZE=0\n",
            [](const PreferenceSettings &p) { EXPECT_EQ(p.Options.MosaicSize, 8); } },
        { "[OPTIONS]\nMOSAICSIZE=0x40\n",
            [](const PreferenceSettings &p) { EXPECT_EQ(p.Options.MosaicSize, 32); } },
    };
    // Each case overwrites the same file. SCOPED_TRACE labels a failure with the case's text.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        write(ini(), c.text);
        c.check(readBack());
    }
}

// COMMON is kept in place. The old SLIDESHOW, OPTIONS and ZIPLZH are dropped, OLDKEY and ZIPFILES
// with them, and rewritten in fixed order at the end.
TEST_F(PreferenceSettingsTest, SectionsAreWrittenWholeInTheirOrderWithTheMusicListBeside)
{
    // Each section goes and comes back whole, after the sections that stay.
    write(ini(),
        "[COMMON]\nFOLDER=1\n[OPTIONS]\nOLDKEY=1\n[ZIPLZH]\nZIPFILES=\".cbz\"\n"
        "[SLIDESHOW]\nSTYLE=1\n");
    PreferenceSettings p;
    p.SlideShow.Background = 0x00FF8000;
    p.SlideShow.Time = 1500;
    p.SlideShow.BGM = QStringList { "/music/a b.wav", "/music/c.mid" };
    p.Options.InitFolder = " /photos/ 写真 ";
    p.Options.MosaicSize = 24;
    p.ZipLzh.Passwords = QStringList { "a,b", "c d", "\"q\"", "ひみつ" };
    ProfileFile file(ini());
    // The sections change only the ProfileFile in memory, and UpdateFile puts them on disk; the
    // music list is written as a file of its own.
    ASSERT_TRUE(WritePreferenceSettings(file, p, bgm()));
    ASSERT_TRUE(file.UpdateFile());

    // 0xFF8000 is 16744448 in decimal. A value with spaces is quoted. Each password with a comma,
    // space or quote is quoted with inner quotes doubled, and then the whole list is quoted once
    // more.
    EXPECT_EQ(read(ini()).toStdString(),
        std::string("[COMMON]\nFOLDER=1\n\n"
                    "[SLIDESHOW]\nSTYLE=0\nBACKGROUND=16744448\nSHOWFILE=0\nLOOP=0\n"
                    "FITNESS=0\nMANUALSTEP=0\nTIME=1500\nDISPSEQ=1\nPLAYBGM=1\n\n"
                    "[OPTIONS]\nLASTOPENED=1\nLASTDISPLAY=0\nINITFOLDER=\" /photos/ 写真 \"\n"
                    "SINGLCLICK=0\nKEEPZOOM=0\nBMPDISP=0\nMEDIAPLAY=0\nSAVECONFIRM=0\n"
                    "VARMOSAIC=0\nMOSAICSIZE=24\nTHUMBHINT=1\n\n"
                    "[ZIPLZH]\nPROGRESS=0\nOVERWRITE=1\nZIPDISPLAY=1\n"
                    "ZIPPASSWD=\"\"a,b\",\"c d\",\"\"\"q\"\"\",ひみつ\"\n"));
    // The music list holds one path per line, each ended by CRLF.
    EXPECT_EQ(read(bgm()), "/music/a b.wav\r\n/music/c.mid\r\n");
    // An empty list of more ZIP extensions is not written at all.
    EXPECT_FALSE(ProfileFile(ini()).ValueExists("ZIPLZH", "ZIPFILES"));
    // Reading back undoes every layer of quoting and keeps the folder's leading and trailing
    // spaces.
    EXPECT_EQ(readBack(), p);
}

// Sets every key away from its default so that a key lost in either direction shows up.
TEST_F(PreferenceSettingsTest, EveryKeySurvivesAWriteAndARead)
{
    PreferenceSettings p;
    p.SlideShow = { 1, 0x123456, true, true, 2, true, 300, 4, false, { "/m/x.wav" } };
    p.Options.LastOpened = false;
    p.Options.LastDisplay = true;
    p.Options.InitFolder = "/home/me/写真";
    p.Options.SingleClick = true;
    p.Options.KeepZoom = true;
    p.Options.BmpDisp = true;
    p.Options.MediaPlay = true;
    p.Options.SaveConfirm = true;
    p.Options.FixedMosaic = true;
    p.Options.MosaicSize = 9;
    p.Options.ThumbHint = false;
    p.ZipLzh = { true, false, false, { "one", "two words" }, { ".cbz", ".jar" } };
    ProfileFile file(ini());
    ASSERT_TRUE(WritePreferenceSettings(file, p, bgm()));
    ASSERT_TRUE(file.UpdateFile());
    EXPECT_EQ(readBack(), p);
}

TEST_F(PreferenceSettingsTest, MusicListThatCannotBeWrittenIsReported)
{
    ProfileFile file(ini());
    // A regular file stands where a folder is needed, so the music list cannot be created.
    const QString blocked = m_dir.filePath("file/korimo.BGM"); // "file" is no folder
    write(m_dir.filePath("file"), "x");
    // The failure is reported as false.
    EXPECT_FALSE(WritePreferenceSettings(file, PreferenceSettings(), blocked));
    // The sections are written all the same.
    EXPECT_TRUE(file.SectionExists("OPTIONS"));
}

} // namespace
