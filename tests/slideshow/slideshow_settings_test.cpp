// The slideshow's options from the settings file and the music list beside it.
#include "platform/profile_file.h"
#include "slideshow/slide_show.h"
#include "slideshow/slideshow_settings.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

using namespace korimo;

namespace {

TEST(SlideShowSettings, DefaultsWithoutAFile)
{
    test::TempDir dir;
    const SlideShowSettings s
        = ReadSlideShowSettings(ProfileFile(QString::fromStdString(dir.file("none.INI"))),
            QString::fromStdString(dir.file("none.BGM")));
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
}

TEST(SlideShowSettings, ValuesReachTheShowAndDamagedOnesAreBroughtIntoRange)
{
    test::TempDir dir;
    const std::string good = "[SLIDESHOW]\nSTYLE=2\nBACKGROUND=0x00332211\nSHOWFILE=1\nLOOP=1\n"
                             "FITNESS=1\nMANUALSTEP=1\nTIME=2500\nDISPSEQ=5\nPLAYBGM=0\n";
    const std::string damaged = "[SLIDESHOW]\nSTYLE=7\nBACKGROUND=-1\nFITNESS=-1\nTIME=-50\n"
                                "DISPSEQ=9\nPLAYBGM=x\n";
    test::writeFile(dir.file("good.INI"), std::vector<uint8_t>(good.begin(), good.end()));
    test::writeFile(dir.file("bad.INI"), std::vector<uint8_t>(damaged.begin(), damaged.end()));
    const std::string list = "/music/a.wav\r\n\r\n/music/b c.mid\n/cd/Track01.cda";
    test::writeFile(dir.file("k.BGM"), std::vector<uint8_t>(list.begin(), list.end()));
    const QString bgm = QString::fromStdString(dir.file("k.BGM"));

    TSlideShow show;
    ApplySlideShowSettings(
        ReadSlideShowSettings(ProfileFile(QString::fromStdString(dir.file("good.INI"))), bgm),
        show);
    EXPECT_EQ(show.ShowStyle, dsWindowCenter);
    EXPECT_EQ(show.BackColor, QColor(0x11, 0x22, 0x33)); // 0x00BBGGRR
    EXPECT_TRUE(show.ShowFileName);
    EXPECT_TRUE(show.Loop);
    EXPECT_EQ(show.StrechType, stAllway);
    EXPECT_TRUE(show.ShowManual);
    EXPECT_EQ(show.ShowTime, 2500);
    EXPECT_EQ(show.SortType, fsBigs);
    EXPECT_FALSE(show.BGMEnabled);
    EXPECT_EQ(show.BGM, (QStringList { "/music/a.wav", "/music/b c.mid", "/cd/Track01.cda" }));

    const SlideShowSettings s
        = ReadSlideShowSettings(ProfileFile(QString::fromStdString(dir.file("bad.INI"))), bgm);
    EXPECT_EQ(s.Style, 0);
    EXPECT_EQ(s.Background, 0);
    EXPECT_EQ(s.Fitness, 0);
    EXPECT_EQ(s.Time, 0); // a time below 0 counts as no waiting
    EXPECT_EQ(s.DispSeq, 1);
    EXPECT_TRUE(s.PlayBGM); // not a number: the default
}

} // namespace
