/*
 * Keeps the background music's place in its list and parses CD track numbers. MusicCycle shares
 * one index among its calls: Start or Completed opens a round ending at the entry just finished,
 * and Failed steps on until that entry comes round again.
 */
#include "slideshow/core/music_cycle.h"

#include <climits>

namespace korimo {

void MusicCycle::Reset(int count)
{
    m_count = count > 0 ? count : 0;
    m_index = 0;
    m_roundEnd = 0;
}

std::optional<int> MusicCycle::advance()
{
    if (m_count == 0)
        return std::nullopt;
    m_index = (m_index + 1) % m_count;
    return m_index;
}

std::optional<int> MusicCycle::Start()
{
    if (m_count == 0)
        return std::nullopt;
    // As if the last entry had just completed: the round tries every entry from the
    // first, so a first entry that cannot play does not silence the others.
    m_index = m_count - 1;
    m_roundEnd = m_index;
    return advance();
}

std::optional<int> MusicCycle::Completed()
{
    m_roundEnd = m_index;
    return advance();
}

std::optional<int> MusicCycle::Failed()
{
    // With 3 entries, Start gives 0 with the round ending at 2; failures then give 1, then 2, then
    // none.
    if (m_count == 0 || m_index == m_roundEnd)
        return std::nullopt;
    return advance();
}

std::optional<MusicSource> MusicSourceFor(const std::string &path, const std::string &volumeLabel)
{
    if (volumeLabel != "Audio CD")
        return MusicSource {};
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t first = name.find_first_of("0123456789");
    if (first == std::string::npos)
        return std::nullopt;
    const size_t last = name.find_last_of("0123456789");
    long long track = 0;
    for (size_t i = first; i <= last; ++i) {
        const char c = name[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        track = track * 10 + (c - '0');
        // Checked after every digit, so the value stays far inside long long; leading zeros count
        // for nothing: "Track 05" is 5, "01-02" is none.
        if (track > INT_MAX)
            return std::nullopt;
    }
    return MusicSource { true, int(track) };
}

} // namespace korimo
