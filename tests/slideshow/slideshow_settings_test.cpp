// The slideshow's options handed to the show.
#include "slideshow/slide_show.h"
#include "slideshow/slideshow_settings.h"

#include <gtest/gtest.h>

using namespace korimo;

namespace {

TEST(SlideShowSettings, EveryValueReachesTheShow)
{
    // Style, Fitness and DispSeq are numeric codes; this test pins 2, 1 and 5 to dsWindowCenter,
    // stAllway and fsBigs.
    SlideShowSettings s;
    s.Style = 2;
    s.Background = 0x00332211;
    s.ShowFile = true;
    s.Loop = true;
    s.Fitness = 1;
    s.ManualStep = true;
    s.Time = 2500;
    s.DispSeq = 5;
    s.PlayBGM = false;
    // A space in a name and an audio-CD entry must both reach the show unchanged in the BGM list.
    s.BGM = QStringList { "/music/a.wav", "/music/b c.mid", "/cd/Track01.cda" };

    TSlideShow show;
    ApplySlideShowSettings(s, show);
    EXPECT_EQ(show.ShowStyle, dsWindowCenter);
    EXPECT_EQ(show.BackColor, QColor(0x11, 0x22, 0x33)); // 0x00BBGGRR
    EXPECT_TRUE(show.ShowFileName);
    EXPECT_TRUE(show.Loop);
    EXPECT_EQ(show.StrechType, stAllway);
    EXPECT_TRUE(show.ShowManual);
    EXPECT_EQ(show.ShowTime, 2500);
    EXPECT_EQ(show.SortType, fsBigs);
    EXPECT_FALSE(show.BGMEnabled);
    EXPECT_EQ(show.BGM, s.BGM);
}

} // namespace
