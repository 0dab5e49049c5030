// The background music's course through its list, with entries that cannot play, and
// audio-CD entries.
#include "slideshow/core/music_cycle.h"

#include <gtest/gtest.h>

#include <set>

namespace korimo {
namespace {

// Plays the list as the slideshow does: each completion hands over to the next entry
// that plays. Returns the entries that played, in order.
std::vector<int> play(int count, const std::set<int> &broken, int completions)
{
    MusicCycle cycle;
    cycle.Reset(count);
    std::vector<int> played;
    const auto settle = [&](std::optional<int> next) {
        while (next && broken.count(*next))
            next = cycle.Failed();
        if (next)
            played.push_back(*next);
        return next.has_value();
    };
    if (!settle(cycle.Start()))
        return played;
    for (int i = 0; i < completions; ++i)
        if (!settle(cycle.Completed()))
            break;
    return played;
}

TEST(MusicCycle, LoopsSkippingEntriesThatCannotPlay)
{
    struct Case
    {
        const char *what;
        int count;
        std::set<int> broken;
        std::vector<int> played;
    };
    const Case cases[] = {
        { "all play, wrapping", 3, {}, { 0, 1, 2, 0, 1 } },
        { "one entry replays", 1, {}, { 0, 0, 0, 0, 0 } },
        { "second missing: the first replays", 2, { 1 }, { 0, 0, 0, 0, 0 } },
        { "first cannot play: the others still do", 3, { 0 }, { 1, 2, 1, 2, 1 } },
        { "only the last plays", 4, { 0, 1, 2 }, { 3, 3, 3, 3, 3 } },
        { "none plays: silence after one round", 3, { 0, 1, 2 }, {} },
        { "an empty list", 0, {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(play(c.count, c.broken, 4), c.played);
    }
}

TEST(MusicCycle, EachRoundTriesEveryEntryOnce)
{
    // After entry 1 played, the round tries 2, 0 and 1 again; when that fails too (it
    // may have gone since) the round ends there.
    MusicCycle cycle;
    cycle.Reset(3);
    ASSERT_EQ(cycle.Start(), 0);
    ASSERT_EQ(cycle.Completed(), 1);
    ASSERT_EQ(cycle.Completed(), 2); // 1 played to its end; 2 is tried
    EXPECT_EQ(cycle.Failed(), 0);
    EXPECT_EQ(cycle.Failed(), 1);
    EXPECT_EQ(cycle.Failed(), std::nullopt);
}

TEST(MusicCycle, AudioCdTracksFromTheDigitsOfTheName)
{
    struct Case
    {
        const char *path;
        const char *label;
        std::optional<int> track; // 0: a plain file
    };
    const Case cases[] = {
        { "/media/cd/Track07.cda", "Audio CD", 7 },
        { "/media/cd/Track 12.cda", "Audio CD", 12 },
        { "/media/cd/Track.cda", "Audio CD", std::nullopt }, // no digits: skipped
        { "/media/cd/1 - 2.cda", "Audio CD", std::nullopt }, // no number between them
        { "/media/cd/99999999999.cda", "Audio CD", std::nullopt },
        { "/media/cd2/Track07.cda", "AUDIO CD", 0 }, // the label must match exactly
        { "/home/u/music/song1.wav", "", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const auto source = MusicSourceFor(c.path, c.label);
        ASSERT_EQ(source.has_value(), c.track.has_value());
        if (!source)
            continue;
        EXPECT_EQ(source->CdTrack, *c.track != 0);
        EXPECT_EQ(source->Track, *c.track != 0 ? *c.track : 1);
    }
}

} // namespace
} // namespace korimo
