// The course of a show: its pictures, its order and passes, and what the timer, keys and
// clicks ask for.
#include "slideshow/core/slide_steps.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace korimo {
namespace {

// Saves the global ActiveFilter when made and restores it when destroyed, so a test that changes
// the filter leaves later tests with the value they started from.
struct FilterGuard
{
    std::string saved = ActiveFilter;
    ~FilterGuard() { ActiveFilter = saved; }
};

// Takes slides until the show gives no index or `most` are collected; the cap keeps an endless
// show from looping forever, e.g. most 7 on three slides gives 0, 1, 2, 0, 1, 2, 0.
std::vector<int> walk(SlideSteps &steps, int most)
{
    std::vector<int> shown;
    while (int(shown.size()) < most) {
        const auto i = steps.NextSlide();
        if (!i)
            break;
        shown.push_back(*i);
    }
    return shown;
}

TEST(SlideSteps, PicturesOfTheFolderInTheGivenOrder)
{
    FilterGuard guard;
    test::TempDir dir;
    const auto touch = [&](const char *name, size_t bytes) {
        std::ofstream(dir.file(name), std::ios::binary) << std::string(bytes, 'x');
    };
    // The byte counts decide the fsBigs order; the movie, sound and text files and the folder
    // named like a JPEG must all stay out of the list.
    touch("b.jpg", 30);
    touch("A.JPEG", 10);
    touch("c.bmp", 20);
    touch("d.avi", 40);
    touch("e.wav", 50);
    touch("f.txt", 60);
    mkdir(dir.file("g.jpg").c_str(), 0755);

    // Paths are made relative by dropping the folder and its slash, and bitmaps get a " bmp" tag
    // so the entry type is checked along with the name.
    const auto paths = [&](int sort) {
        std::vector<std::string> out;
        for (const SlideEntry &e : BuildSlideList(dir.path(), sort))
            out.push_back(e.Path.substr(dir.path().size() + 1) + (e.Type == ftBMP ? " bmp" : ""));
        return out;
    };
    ActiveFilter = BuildActiveFilter(joJPEG | joBMP | joMMedia);
    EXPECT_EQ(paths(fsName), (std::vector<std::string> { "A.JPEG", "b.jpg", "c.bmp bmp" }));
    // Largest first: b.jpg (30 bytes), c.bmp (20), A.JPEG (10).
    EXPECT_EQ(paths(fsBigs), (std::vector<std::string> { "b.jpg", "c.bmp bmp", "A.JPEG" }));
    // Bitmaps only while the browser shows them.
    ActiveFilter = BuildActiveFilter(joJPEG | joMMedia);
    EXPECT_EQ(paths(fsName), (std::vector<std::string> { "A.JPEG", "b.jpg" }));
    // A missing folder and an empty path both give an empty list rather than an error.
    EXPECT_TRUE(BuildSlideList(dir.file("missing"), fsName).empty());
    EXPECT_TRUE(BuildSlideList("", fsName).empty());
}

TEST(SlideSteps, OnePassOrEndlessPasses)
{
    SlideSteps once(3, false, false, 100);
    EXPECT_EQ(walk(once, 2), (std::vector<int> { 0, 1 }));
    // Upcoming only looks ahead: after 0 and 1, one pass has just slide 2 left, and the next walk
    // still shows it.
    EXPECT_EQ(once.Upcoming(2), (std::vector<int> { 2 }));
    EXPECT_EQ(walk(once, 10), (std::vector<int> { 2 }));
    EXPECT_TRUE(once.Upcoming(2).empty());

    SlideSteps endless(3, true, false, 100);
    EXPECT_EQ(walk(endless, 7), (std::vector<int> { 0, 1, 2, 0, 1, 2, 0 }));
    // After the seventh slide (0), the look-ahead wraps past the end of the pass.
    EXPECT_EQ(endless.Upcoming(4), (std::vector<int> { 1, 2, 0, 1 }));

    // With no slides, even an endless show has nothing to give.
    SlideSteps empty(0, true, false, 100);
    EXPECT_FALSE(empty.NextSlide());
}

TEST(SlideSteps, EscEnterAndRightClickEndTheShow)
{
    struct Case
    {
        const char *what;
        std::function<void(SlideSteps &)> act;
        TRunStatus status;
    };
    const Case cases[] = {
        { "Esc", [](SlideSteps &s) { s.KeyDown(27); }, rsStop },
        { "Enter", [](SlideSteps &s) { s.KeyDown(13); }, rsAttention },
        { "right click", [](SlideSteps &s) { s.MouseDown(sbRight); }, rsStop },
        { "window closed", [](SlideSteps &s) { s.Closed(); }, rsStop },
        // The timer does not overrule what the user asked for.
        { "Esc, then the timer",
            [](SlideSteps &s) {
                s.KeyDown(27);
                s.TimerFired();
            },
            rsStop },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh five-slide endless show, so only the action under test can end
        // it.
        SlideSteps steps(5, true, false, 100);
        ASSERT_EQ(steps.NextSlide(), 0);
        c.act(steps);
        EXPECT_EQ(steps.RunStatus(), c.status);
        // Once ended, NextSlide gives nothing more even though the show loops.
        EXPECT_TRUE(steps.Ended());
        EXPECT_FALSE(steps.NextSlide());
    }
}

TEST(SlideSteps, SpaceLeftClickAndTimerAdvance)
{
    SlideSteps steps(5, false, false, 100);
    ASSERT_EQ(steps.NextSlide(), 0);
    steps.TimerFired();
    EXPECT_EQ(steps.RunStatus(), rsNext);
    ASSERT_EQ(steps.NextSlide(), 1);
    // Taking the next slide clears the request back to rsNone.
    EXPECT_EQ(steps.RunStatus(), rsNone);
    steps.KeyDown(32);
    EXPECT_EQ(steps.RunStatus(), rsNext);
    ASSERT_EQ(steps.NextSlide(), 2);
    steps.MouseDown(sbOther); // the middle button only stops the timer
    EXPECT_EQ(steps.RunStatus(), rsNone);
    steps.MouseDown(sbLeft);
    EXPECT_EQ(steps.RunStatus(), rsNext);
    ASSERT_EQ(steps.NextSlide(), 3);
    EXPECT_EQ(steps.KeyDown(78), scNextMusic); // N changes the music, not the slide
    EXPECT_EQ(steps.RunStatus(), rsNone);
}

TEST(SlideSteps, KeyTable)
{
    // Tab and both cases of N give the music command; any key not listed, such as 65, maps to
    // scNone.
    const std::pair<int, TSlideCommand> keys[] = {
        { 9, scNextMusic },
        { 78, scNextMusic },
        { 110, scNextMusic },
        { 13, scAttention },
        { 27, scStop },
        { 32, scNext },
        { 0, scNone },
        { 65, scNone },
        { 190, scNone },
    };
    for (const auto &[key, command] : keys)
        EXPECT_EQ(SlideKeyCommand(key), command) << key;
}

TEST(SlideSteps, WaitingAndTimerByModeAndTime)
{
    struct Case
    {
        bool manual;
        int time;
        bool waits, timer;
    };
    // Columns are manual mode and time per slide, then whether the show waits on a slide and
    // whether it wants the timer.
    const Case cases[] = {
        { false, 300, true, true },
        { false, 0, false, true }, // slides follow each other without waiting
        { false, -5, false, true },
        { true, 0, true, false }, // by hand: only keys and clicks advance
        { true, 300, true, false },
    };
    for (const Case &c : cases) {
        SlideSteps steps(2, false, c.manual, c.time);
        EXPECT_EQ(steps.WaitsOnSlide(), c.waits) << c.manual << " " << c.time;
        EXPECT_EQ(steps.TimerWanted(), c.timer) << c.manual << " " << c.time;
    }
}

} // namespace
} // namespace korimo
