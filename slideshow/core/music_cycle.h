// The background music's course through its list: every completed piece hands over to
// the next one that can play, round and round; pieces that cannot play are skipped, and
// when a whole round finds none the music stops instead of trying forever.
#pragma once

#include <optional>
#include <string>

namespace korimo {

class MusicCycle
{
public:
    // A list of count entries; the index starts at 0.
    void Reset(int count);
    int Index() const { return m_index; }

    // The first entry to try when the music starts. Should it fail, Failed() moves on
    // through the rest of the list.
    std::optional<int> Start();
    // The entry now playing ended or was skipped: a new round starts after it (and ends
    // with it, so a list of one replays it).
    std::optional<int> Completed();
    // The entry just tried cannot play: the next one of this round, or none when the
    // round is over.
    std::optional<int> Failed();

private:
    std::optional<int> advance();

    int m_count = 0;
    int m_index = 0;
    int m_roundEnd = 0;
};

// What a music entry that exists plays.
struct MusicSource
{
    bool CdTrack = false; // a track of the audio CD in the entry's drive
    int Track = 1; // 1 for a plain file: the whole file
};

// On a volume labelled "Audio CD" the track number is the part of the file name from its
// first digit to its last, read as a decimal number; none when that is no number. Any
// other entry plays as a file.
std::optional<MusicSource> MusicSourceFor(const std::string &path, const std::string &volumeLabel);

} // namespace korimo
