// Fuzzes the MIDI title reader: any bytes as the head of a .mid file.
#include "slideshow/core/midi_title.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto texts
        = korimo::ReadMidiTitleFromBytes(data, size, "/music/a-rather-long-song-name.mid");
    if (!texts)
        return 0;
    for (const std::string &text : texts->entries)
        if (text.empty() || text.size() > 255)
            std::abort();
    return 0;
}
