// JPEG files for the codec tests, made in memory: our encoder's output, libjpeg's own
// output (for grey pictures), and helpers to look at or splice segments.
#pragma once

#include "engine/pixmap.h"
#include "jpegio/jpeg_encoder.h"
#include "tests/support/test_pictures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korimo::test {

// Our encoder's bytes for a picture without restore data.
std::vector<uint8_t> encodePicture(const Pixmap &picture, int quality = 90,
                                   const std::string &comment = std::string());
// libjpeg's encoding of a grey picture (its first channel) as a one-component JPEG;
// progressive files keep all their coefficients while they are decoded.
std::vector<uint8_t> encodeGreyWithLibjpeg(const Pixmap &picture, int quality = 90,
                                           bool progressive = false);

struct Segment
{
    uint8_t marker = 0;
    size_t offset = 0; // of the 0xFF
    size_t length = 0; // total, marker included
};
// The marker segments up to and including SOS.
std::vector<Segment> headerSegments(const std::vector<uint8_t> &jpeg);
// The entropy-coded bytes between SOS and EOI.
std::vector<uint8_t> scanData(const std::vector<uint8_t> &jpeg);
// Inserts raw bytes right after SOI.
std::vector<uint8_t> insertAfterSoi(const std::vector<uint8_t> &jpeg,
                                    const std::vector<uint8_t> &bytes);

} // namespace korimo::test
