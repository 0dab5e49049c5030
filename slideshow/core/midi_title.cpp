/*
 * Reads the title texts of a standard MIDI file from its first 512 bytes: ReadMidiTitle only loads
 * them for ReadMidiTitleFromBytes, which checks the "MThd" and "MTrk" tags, fills each entry with
 * the file name and walks the meta events opening the first track, keeping the first non-empty
 * text of types 1 to 4.
 */
#include "slideshow/core/midi_title.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace korimo {

namespace {

constexpr size_t kHeadBytes = 512;
constexpr size_t kFirstEvent = 22; // after the 14-byte header chunk and "MTrk" + length
constexpr size_t kNameBytes = 21;

// Every run of bytes of value 32 or less becomes one space; trailing white space goes.
std::string collapseWhiteSpace(const unsigned char *text, size_t length)
{
    std::string out;
    bool inRun = false;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] <= 32) {
            if (!inRun)
                out += ' ';
            inRun = true;
        } else {
            out += char(text[i]);
            inRun = false;
        }
    }
    // A leading run stays as one space and only trailing ones go: "  A\t\tB  " gives " A B".
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

std::optional<MidiTexts> ReadMidiTitle(const std::string &path)
{
    struct FileCloser
    {
        void operator()(FILE *f) const { std::fclose(f); }
    };
    unsigned char buffer[kHeadBytes];
    size_t n = 0;
    {
        std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
        if (!file)
            return std::nullopt;
        n = std::fread(buffer, 1, sizeof buffer, file.get());
    }
    return ReadMidiTitleFromBytes(buffer, n, path);
}

std::optional<MidiTexts> ReadMidiTitleFromBytes(
    const unsigned char *head, size_t size, const std::string &path)
{
    unsigned char buffer[kHeadBytes];
    const size_t n = std::min(size, kHeadBytes);
    // The caller's bytes are copied because the scan overwrites the first delta time in its own
    // buffer.
    if (n > 0)
        std::memcpy(buffer, head, n);
    if (n < kFirstEvent || std::memcmp(buffer, "MThd", 4) != 0
        || std::memcmp(buffer + 14, "MTrk", 4) != 0)
        return std::nullopt;

    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > kNameBytes)
        name.resize(kNameBytes);
    MidiTexts result;
    result.entries.fill(name);
    bool set[4] = {};

    // The first delta time counts as 0 whatever the file holds.
    buffer[kFirstEvent] = 0;
    size_t pos = kFirstEvent;
    for (;;) {
        // A delta time: 7 bits a byte, the high bit on every byte but the last.
        while (pos < n && (buffer[pos] & 0x80))
            ++pos;
        if (pos >= n)
            break;
        ++pos;
        // Only meta events (0xFF, type, one-byte length) are read; any other event ends the scan.
        if (pos + 2 >= n || buffer[pos] != 0xFF)
            break;
        const unsigned type = buffer[pos + 1];
        const size_t length = buffer[pos + 2];
        const size_t end = pos + 3 + length;
        // For FF 03 05 "Piano" at pos 23, end is 31, where the next delta time starts; text ending
        // within one byte of the data read stops the scan.
        if (end >= n - 1)
            break;
        if (type >= 1 && type <= 4 && !set[type - 1]) {
            const std::string text = collapseWhiteSpace(buffer + pos + 3, length);
            // A text that is all white space leaves the entry free for a later event of the same
            // type.
            if (!text.empty()) {
                result.entries[type - 1] = text;
                set[type - 1] = true;
            }
        }
        pos = end;
    }
    return result;
}

} // namespace korimo
