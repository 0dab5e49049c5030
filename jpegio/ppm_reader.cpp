/*
 * Reads binary PPM (P6) pictures from a file or from memory in the same order. It parses the
 * header, checks maxval and size, then checks that the declared samples are present and fit the
 * decode budget. Only then does it allocate the Pixmap, copy the samples in and convert them.
 * parseHeader reports NeedMore when its input stops early, and fileHeader then reads a longer
 * prefix of the file. Samples are converted in place from RGB to BGR, and maxvals below 255 are
 * scaled up through a lookup table.
 */
#include "jpegio/ppm_reader.h"

#include "jpegio/decode_budget.h"
#include "jpegio/input_file.h"

#include <algorithm>
#include <cstring>

namespace korimo {

namespace {

struct PpmHeader
{
    // Each field has at most nine digits, so it stays below 10^9 and the product in sampleBytes
    // fits 64 bits.
    int64_t width = 0, height = 0, maxval = 0;
    size_t dataOffset = 0; // of the first sample
};

enum class HeaderParse { Complete, NeedMore, Invalid };

bool isSpace(uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// "P6", width, height and maxval separated by white space and comments, then exactly one
// white-space byte before the samples.
HeaderParse parseHeader(const uint8_t *data, size_t size, PpmHeader &h)
{
    // With fewer than two bytes the input can still become "P6" only if it is empty or starts with
    // 'P'.
    if (size < 2)
        return size == 0 || data[0] == 'P' ? HeaderParse::NeedMore : HeaderParse::Invalid;
    if (data[0] != 'P' || data[1] != '6')
        return HeaderParse::Invalid;
    size_t i = 2;
    int64_t *fields[3] = { &h.width, &h.height, &h.maxval };
    for (int64_t *field : fields) {
        for (;;) { // white space and comments before the number
            if (i >= size)
                return HeaderParse::NeedMore;
            if (data[i] == '#') {
                // A comment runs up to its newline, which the next pass skips as white space; a
                // comment that reaches the end of the data gives NeedMore.
                while (i < size && data[i] != '\n')
                    ++i;
            } else if (isSpace(data[i])) {
                ++i;
            } else {
                break;
            }
        }
        int digits = 0;
        int64_t v = 0;
        for (; i < size && data[i] >= '0' && data[i] <= '9'; ++i, ++digits) {
            // A tenth digit makes the header Invalid, so every value is at most 999999999.
            if (digits == 9)
                return HeaderParse::Invalid;
            v = v * 10 + (data[i] - '0');
        }
        // A number that touches the end of the data may continue in bytes not yet read, as in "P6
        // 640 48" with nothing after it.
        if (i >= size)
            return HeaderParse::NeedMore;
        // After maxval, this white-space byte is the one separator before the samples, so
        // dataOffset is one past it; a '#' directly after a digit is refused.
        if (digits == 0 || !isSpace(data[i]))
            return HeaderParse::Invalid;
        *field = v;
    }
    h.dataOffset = i + 1;
    return HeaderParse::Complete;
}

// The header's verdict on its own: the format variant and the size it declares.
ReadFailure checkHeader(const PpmHeader &h)
{
    // Only one-byte samples are read; maxval 256 to 65535 is a real variant, so it is Unsupported
    // rather than Invalid.
    if (h.maxval < 1 || h.maxval > 255)
        return ReadFailure::Unsupported;
    return isSupportedPictureSize(h.width, h.height) ? ReadFailure::None : ReadFailure::Invalid;
}

uint64_t sampleBytes(const PpmHeader &h)
{
    return uint64_t(h.width) * uint64_t(h.height) * 3;
}

// Whether the samples the header declares are all there (before any memory is taken for
// them), and then whether they fit the decode budget.
ReadFailure checkSamples(const PpmHeader &h, uint64_t fileSize)
{
    // The first test keeps the subtraction from wrapping when the file ends before the samples
    // start.
    if (fileSize < h.dataOffset || fileSize - h.dataOffset < sampleBytes(h))
        return ReadFailure::Truncated;
    return fitsDecodeBudget(h.width, h.height) ? ReadFailure::None : ReadFailure::TooLarge;
}

ReadFailure allocate(const PpmHeader &h, DecodedImage &out)
{
    if (!allocatePixmap(out.Pixels, int32_t(h.width), int32_t(h.height)))
        return ReadFailure::TooLarge;
    out.Width = out.Pixels.Width;
    out.Height = out.Pixels.Height;
    return ReadFailure::None;
}

// RGB in the file, B,G,R in memory; other maxvals are scaled to 255.
void convertSamples(const PpmHeader &h, Pixmap &p)
{
    uint8_t *data = p.Pixels.data();
    const size_t n = p.Pixels.size();
    swapRedBlue(data, data, n / 3);
    if (h.maxval == 255)
        return;
    const unsigned maxval = unsigned(h.maxval);
    uint8_t scale[256];
    for (unsigned v = 0; v < 256; ++v)
        scale[v] = uint8_t((std::min(v, maxval) * 255 + maxval / 2) / maxval);
    for (size_t i = 0; i < n; ++i)
        data[i] = scale[data[i]];
}

// The header from the start of a file; long comments make it read further.
ReadFailure fileHeader(const InputFile &file, PpmHeader &h)
{
    std::vector<uint8_t> prefix;
    // The prefix grows through 4 KiB, 16 KiB, 64 KiB and so on, so a header padded with long
    // comments still parses; it stops once n reaches 16 MiB.
    for (size_t n = 4096;; n *= 4) {
        if (!file.readPrefix(n, prefix))
            return ReadFailure::Unreadable;
        switch (parseHeader(prefix.data(), prefix.size(), h)) {
        case HeaderParse::Complete:
            return checkHeader(h);
        case HeaderParse::Invalid:
            return ReadFailure::Invalid;
        case HeaderParse::NeedMore:
            // An incomplete header after the whole file or 16 MiB has been read is Truncated.
            // Fewer than two bytes cannot hold "P6" at all, so that case is Invalid.
            if (int64_t(prefix.size()) >= file.size() || n >= (size_t(1) << 24))
                return prefix.size() < 2 ? ReadFailure::Invalid : ReadFailure::Truncated;
            break;
        }
    }
}

} // namespace

ReadFailure readPpmInfo(const std::string &path, DecodedImage &out)
{
    out = DecodedImage();
    InputFile file;
    if (!file.open(path))
        return ReadFailure::Unreadable;
    PpmHeader h;
    const ReadFailure rc = fileHeader(file, h);
    if (rc != ReadFailure::None)
        return rc;
    out.Width = int32_t(h.width);
    out.Height = int32_t(h.height);
    out.FileSize = file.size();
    return ReadFailure::None;
}

ReadFailure readPpmFile(const std::string &path, DecodedImage &out)
{
    out = DecodedImage();
    InputFile file;
    if (!file.open(path))
        return ReadFailure::Unreadable;
    PpmHeader h;
    ReadFailure rc = fileHeader(file, h);
    if (rc == ReadFailure::None)
        rc = checkSamples(h, uint64_t(file.size()));
    if (rc != ReadFailure::None)
        return rc;
    if ((rc = allocate(h, out)) != ReadFailure::None)
        return rc;
    // A short read returns Truncated with out cleared, so no partly filled picture is returned.
    if (file.readAt(int64_t(h.dataOffset), out.Pixels.Pixels.data(), out.Pixels.Pixels.size())
        != out.Pixels.Pixels.size()) {
        out = DecodedImage();
        return ReadFailure::Truncated;
    }
    convertSamples(h, out.Pixels);
    out.FileSize = file.size();
    return ReadFailure::None;
}

ReadFailure decodePpmMemory(const uint8_t *data, size_t size, DecodedImage &out)
{
    out = DecodedImage();
    PpmHeader h;
    switch (parseHeader(data, size, h)) {
    case HeaderParse::Invalid:
        return ReadFailure::Invalid;
    case HeaderParse::NeedMore:
        // In memory there is nothing more to read, so an incomplete header counts as Truncated
        // here.
        return ReadFailure::Truncated;
    case HeaderParse::Complete:
        break;
    }
    ReadFailure rc = checkHeader(h);
    if (rc == ReadFailure::None)
        rc = checkSamples(h, size);
    if (rc != ReadFailure::None)
        return rc;
    if ((rc = allocate(h, out)) != ReadFailure::None)
        return rc;
    // checkSamples has confirmed that size holds dataOffset plus width * height * 3 bytes, so the
    // copy reads within data.
    std::memcpy(out.Pixels.Pixels.data(), data + h.dataOffset, out.Pixels.Pixels.size());
    convertSamples(h, out.Pixels);
    out.FileSize = int64_t(size);
    return ReadFailure::None;
}

} // namespace korimo
