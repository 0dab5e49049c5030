/*
 * Makes test pictures and measures in memory, and reads and writes files for the tests that use
 * them. TempDir gives each test its own folder and deletes it with everything inside. bitmapFile
 * turns a Pixmap into the bytes of a 24-bit bottom-up BMP.
 */
#include "tests/support/test_pictures.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace korimo::test {

Pixmap gradientPicture(int32_t width, int32_t height)
{
    Pixmap p;
    allocatePixmap(p, width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t *px = p.row(y) + size_t(x) * 3;
            // Channel 0 ramps from 0 to 255 across the width and channel 1 down the height; max(1,
            // ...) avoids dividing by zero for a one-pixel side.
            px[0] = uint8_t(255 * x / std::max(1, width - 1));
            px[1] = uint8_t(255 * y / std::max(1, height - 1));
            // Channel 2 varies between about 28 and 228 along the diagonals.
            px[2] = uint8_t(128 + 100 * std::sin((x + y) / 23.0));
        }
    return p;
}

Pixmap flatPicture(int32_t width, int32_t height, uint8_t b, uint8_t g, uint8_t r)
{
    Pixmap p;
    allocatePixmap(p, width, height);
    for (size_t i = 0; i < p.Pixels.size(); i += 3) {
        p.Pixels[i] = b;
        p.Pixels[i + 1] = g;
        p.Pixels[i + 2] = r;
    }
    return p;
}

Pixmap noisePicture(int32_t width, int32_t height, uint32_t seed)
{
    Pixmap p;
    allocatePixmap(p, width, height);
    uint32_t s = seed;
    for (uint8_t &b : p.Pixels) {
        // Linear congruential step; the top byte is kept because the low bits of such a generator
        // repeat quickly. The same seed always gives the same bytes.
        s = s * 1664525u + 1013904223u;
        b = uint8_t(s >> 24);
    }
    return p;
}

double psnr(const Pixmap &a, const Pixmap &b)
{
    // Mismatched or empty pictures give 0 rather than a ratio.
    if (a.Pixels.size() != b.Pixels.size() || a.Pixels.empty())
        return 0;
    double sum = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i) {
        const double d = double(a.Pixels[i]) - double(b.Pixels[i]);
        sum += d * d;
    }
    if (sum == 0)
        return std::numeric_limits<double>::infinity();
    const double mse = sum / double(a.Pixels.size());
    // E.g. a mean squared error of 1 gives about 48.1 dB.
    return 10 * std::log10(255.0 * 255.0 / mse);
}

int maxDifference(
    const Pixmap &a, const Pixmap &b, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    int worst = 0;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t i = left * 3; i < right * 3; ++i)
            worst = std::max(worst, std::abs(int(a.row(y)[i]) - int(b.row(y)[i])));
    return worst;
}

void writeFile(const std::string &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (!f)
        throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> readFile(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    // A missing file gives an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korimo-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX and creates the folder.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code form keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(m_path, ec);
}

std::vector<uint8_t> bitmapFile(const Pixmap &p)
{
    const uint32_t stride = (uint32_t(p.Width) * 3 + 3) & ~3u;
    std::vector<uint8_t> b = { 'B', 'M' };
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    // File size: 54 header bytes (14 for the file header plus 40 for the info header) plus the
    // padded rows.
    put32(54 + stride * uint32_t(p.Height));
    put32(0);
    put32(54);
    put32(40);
    put32(uint32_t(p.Width));
    put32(uint32_t(p.Height));
    // One write packs planes = 1 in the low half and 24 bits per pixel in the high half.
    put32(1 | (24 << 16));
    for (int i = 0; i < 6; ++i)
        put32(0);
    for (int32_t y = p.Height - 1; y >= 0; --y) {
        b.insert(b.end(), p.row(y), p.row(y) + p.rowStride());
        // Zeros fill the gap between the pixmap's own row length and the file's 4-byte stride.
        b.resize(b.size() + (stride - p.rowStride()), 0);
    }
    return b;
}

} // namespace korimo::test
