// Small movie and sound files made in the test itself, so the media tests need no
// fixtures from outside.
#pragma once

#include <string>

namespace korimo::test {

// An uncompressed AVI of frames × (width × height) pictures at 25 frames a second; each
// frame a different flat grey.
bool writeAvi(const std::string &path, int width, int height, int frames);
// 8-bit mono silence at 8 kHz, a second unless told otherwise.
bool writeWav(const std::string &path, int milliseconds = 1000);

} // namespace korimo::test
