/*
 * Reads binary PPM files (P6, maxval 255) one row at a time with pread, at offsets worked out from
 * the header length. Rows can be read in any order, and none stays in memory between calls. open
 * checks the header and the file length; row marks any later read failure in m_failed.
 */
#include "cli/ppm_rows.h"

#include "engine/pixmap.h"

#include <cctype>
#include <sys/stat.h>
#include <unistd.h>

namespace korimo::cli {

namespace {

// The next header number after white space and comments; -1 when there is none.
long headerNumber(FILE *f)
{
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '#') {
            // A comment runs to the end of its line.
            while ((c = std::fgetc(f)) != EOF && c != '\n') { }
        } else if (!std::isspace(c)) {
            break;
        }
    }
    long v = 0;
    int digits = 0;
    // Stops after nine digits, so v stays below 10^9 and fits in a long.
    for (; c != EOF && std::isdigit(c) && digits < 9; c = std::fgetc(f), ++digits)
        v = v * 10 + (c - '0');
    // A number followed directly by end of file counts as missing, because pixel data must follow.
    if (digits == 0 || c == EOF)
        return -1;
    std::ungetc(c, f);
    return v;
}

} // namespace

bool PpmRows::open(const std::string &path)
{
    m_file.reset(std::fopen(path.c_str(), "rb"));
    FILE *f = m_file.get();
    if (!f || std::fgetc(f) != 'P' || std::fgetc(f) != '6')
        return false;
    const long width = headerNumber(f), height = headerNumber(f), maxval = headerNumber(f);
    // The format requires exactly one white-space byte between maxval and the pixel data.
    if (maxval != 255 || !isSupportedPictureSize(width, height) || !std::isspace(std::fgetc(f)))
        return false;
    struct stat st;
    m_dataOffset = std::ftell(f);
    // The file must hold at least width × height × 3 bytes after the header; for example, a 4 × 2
    // picture needs 24 bytes.
    if (m_dataOffset < 0 || fstat(fileno(f), &st) != 0
        || st.st_size - m_dataOffset < int64_t(width) * height * 3)
        return false;
    m_width = int32_t(width);
    m_height = int32_t(height);
    return true;
}

const uint8_t *PpmRows::row(int32_t y, uint8_t *scratch) const
{
    const size_t bytes = size_t(m_width) * 3;
    // Row y starts at dataOffset + y × width × 3; for example, with a width of 100, row 2 starts
    // 600 bytes past the header.
    off_t at = off_t(m_dataOffset) + off_t(y) * off_t(bytes);
    for (size_t done = 0; done < bytes;) {
        // pread leaves the file position alone and may return fewer bytes than asked, so the loop
        // keeps reading until the row is complete. A return of zero (end of file) or an error sets
        // m_failed and returns null.
        const ssize_t n = pread(fileno(m_file.get()), scratch + done, bytes - done, at);
        if (n <= 0) {
            m_failed = true;
            return nullptr;
        }
        done += size_t(n);
        at += n;
    }
    return scratch;
}

} // namespace korimo::cli
