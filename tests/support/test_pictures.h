// Pictures made in memory for tests, and the measures tests compare them with.
#pragma once

#include "engine/pixmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korimo::test {

// A smooth picture: gradients in each channel.
Pixmap gradientPicture(int32_t width, int32_t height);
// Every pixel the same colour.
Pixmap flatPicture(int32_t width, int32_t height, uint8_t b, uint8_t g, uint8_t r);
// Reproducible pseudo-random bytes.
Pixmap noisePicture(int32_t width, int32_t height, uint32_t seed);

// Peak signal-to-noise ratio in dB over all bytes (infinity when equal).
double psnr(const Pixmap &a, const Pixmap &b);
// Largest difference of any byte inside a rectangle.
int maxDifference(const Pixmap &a, const Pixmap &b, int32_t left, int32_t top, int32_t right,
                  int32_t bottom);

void writeFile(const std::string &path, const std::vector<uint8_t> &bytes);
std::vector<uint8_t> readFile(const std::string &path);
// A 24-bit bottom-up bitmap file of the picture.
std::vector<uint8_t> bitmapFile(const Pixmap &p);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

} // namespace korimo::test
