// MIDI titles from the meta events that open the first track.
#include "slideshow/core/midi_title.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korimo {
namespace {

// A header chunk, "MTrk", then the given first-track bytes (delta times included).
std::vector<uint8_t> midiFile(const std::vector<uint8_t> &track)
{
    // The track length is written into the lowest of the four length bytes only, so a track given
    // here must stay under 256 bytes.
    std::vector<uint8_t> f = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                               'M', 'T', 'r', 'k', 0, 0, 0, uint8_t(track.size()) };
    f.insert(f.end(), track.begin(), track.end());
    return f;
}

std::vector<uint8_t> meta(uint8_t delta, uint8_t type, const std::string &text)
{
    // Delta, 0xFF, type and a one-byte length come before the text, so texts over 255 bytes do not
    // fit.
    std::vector<uint8_t> e(4 + text.size());
    e[0] = delta;
    e[1] = 0xFF;
    e[2] = type;
    e[3] = uint8_t(text.size());
    std::copy(text.begin(), text.end(), e.begin() + 4);
    return e;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<uint8_t> kNoteOn = { 0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00 };

TEST(MidiTitle, WhiteSpaceOfTheSequenceNameCollapses)
{
    test::TempDir dir;
    const std::string path = dir.file("song.mid");
    test::writeFile(path, midiFile(meta(0x7F, 3, "  Blue\t \nSky  ") + meta(0, 1, "first")
                                   + meta(0, 1, "second") + meta(0, 4, "Piano") + kNoteOn));
    const auto texts = ReadMidiTitle(path);
    ASSERT_TRUE(texts);
    // Runs of white space become one space and the trailing run is dropped, which leaves a single
    // leading space.
    EXPECT_EQ(texts->title(), " Blue Sky");
    EXPECT_EQ(texts->text(), "first"); // only the first text of each type
    EXPECT_EQ(texts->instrument(), "Piano");
    EXPECT_EQ(texts->notice(), "song.mid");
}

TEST(MidiTitle, FileNameStandsInForMissingTexts)
{
    test::TempDir dir;
    const std::string path = dir.file("a-rather-long-file-name-for-a-song.mid");
    test::writeFile(path, midiFile(meta(0, 3, "   ") + kNoteOn));
    const auto texts = ReadMidiTitle(path);
    ASSERT_TRUE(texts);
    // A title made only of white space counts as missing, so the first 21 bytes of the file name
    // take its place.
    EXPECT_EQ(texts->title(), "a-rather-long-file-na"); // 21 bytes
}

TEST(MidiTitle, OnlyEventsWithinTheFirstBytesCount)
{
    test::TempDir dir;
    struct Case
    {
        const char *name;
        std::vector<uint8_t> bytes;
        bool readable;
        const char *title;
    };
    std::vector<uint8_t> truncated = midiFile(meta(0, 3, "Cut off here"));
    // Cutting four bytes removes the end of the text, so the file opens but its title falls back
    // to the file name.
    truncated.resize(truncated.size() - 4);
    std::vector<uint8_t> notMidi = midiFile(meta(0, 3, "x"));
    // Byte 14 is the 'M' of "MTrk", so the track chunk is no longer found and the file is
    // unreadable.
    notMidi[14] = 'X';
    const Case cases[] = {
        { "truncated.mid", truncated, true, "truncated.mid" },
        { "short.mid", { 'M', 'T', 'h', 'd' }, false, "" },
        { "other.mid", notMidi, false, "" },
        // The data must end before the last byte read.
        { "edge.mid", midiFile(meta(0, 3, "Edge")), true, "edge.mid" },
        { "edge2.mid", midiFile(meta(0, 3, "Edge") + std::vector<uint8_t> { 0, 0x90 }), true,
          "Edge" },
        // A long delta time before the second event runs past the file.
        { "delta.mid", midiFile(meta(0, 3, "T") + std::vector<uint8_t> { 0x81, 0x81 }), true,
          "T" },
    };
    for (const Case &c : cases) {
        test::writeFile(dir.file(c.name), c.bytes);
        const auto texts = ReadMidiTitle(dir.file(c.name));
        // Unreadable files give an empty result; readable ones give a title even when that title
        // comes from the file name.
        ASSERT_EQ(bool(texts), c.readable) << c.name;
        if (texts) {
            EXPECT_EQ(texts->title(), c.title) << c.name;
        }
    }
    EXPECT_FALSE(ReadMidiTitle(dir.file("missing.mid")));
}

} // namespace
} // namespace korimo
