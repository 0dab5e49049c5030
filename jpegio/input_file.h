// InputFile: a regular file opened for reading, read whole or piece by piece, so readers
// can look at a header before they decide how much of a file to take into memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korimo {

class InputFile
{
public:
    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // False when the path is not a regular file that can be read.
    bool open(const std::string &path);
    int64_t size() const { return m_size; }
    // Reads up to n bytes at offset; the count read (short only at the end of the file
    // or on an error).
    size_t readAt(int64_t offset, uint8_t *out, size_t n) const;
    // The first bytes of the file (at most n), appended to nothing.
    bool readPrefix(size_t n, std::vector<uint8_t> &bytes) const;

private:
    int m_fd = -1;
    int64_t m_size = 0;
};

enum class WholeFileRead { Ok, Unreadable, TooLarge };

// Reads a whole file in one go (room for at least 4 KiB, as libjpeg's source wants) when it
// holds at most maxBytes.
WholeFileRead readWholeFile(const std::string &path, std::vector<uint8_t> &bytes, int64_t maxBytes);

} // namespace korimo
