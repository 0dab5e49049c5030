// Titles of standard MIDI files: the text meta events that open the first track.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace korimo {

// The four texts a MIDI file's first track opens with: text event, notice, sequence or
// track name, instrument name. An entry the file does not set holds the file's name (at
// most 21 bytes). Bytes as stored in the file.
struct MidiTexts
{
    std::array<std::string, 4> entries;
    const std::string &text() const { return entries[0]; }
    const std::string &notice() const { return entries[1]; }
    const std::string &title() const { return entries[2]; } // sequence name
    const std::string &instrument() const { return entries[3]; }
};

// None when the file cannot be read or does not start with "MThd" and, at offset 14,
// "MTrk". Only the first 512 bytes are looked at.
std::optional<MidiTexts> ReadMidiTitle(const std::string &path);
// The same from the first bytes of a file (only 512 are looked at) and its name.
std::optional<MidiTexts> ReadMidiTitleFromBytes(
    const unsigned char *head, size_t size, const std::string &path);

} // namespace korimo
