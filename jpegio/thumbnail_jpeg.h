// JPEG files decoded small for thumbnails: libjpeg scales while decoding (1/2, 1/4, 1/8)
// in its fastest mode, reading the file piece by piece, so neither a huge file nor a huge
// picture is ever held whole. The program's pixel limits apply to the full picture.
#pragma once

#include "engine/pixmap.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace korimo {

struct ThumbnailDecodeLimits
{
    // libjpeg's working memory (the coefficients a progressive file keeps whole).
    int64_t MemoryBytes = int64_t(192) << 20;
    // libjpeg's fastest mode (fast integer transform, plain upsampling) rather than its
    // best quality.
    bool BestSpeed = true;
    // Checked between rows: once set, the decode gives up.
    const std::atomic<bool> *Cancel = nullptr;
    // A file that takes longer than this (a hostile one) gives no thumbnail.
    std::chrono::milliseconds Time { 10000 };
};

// A picture's own size, as its file gives it.
struct PictureSize
{
    int32_t Width = 0, Height = 0;
};

// scaleDenominator: 1, 2, 4 or 8. 0 on success; -1 when the file is not a regular file,
// cannot be decoded, is too large, or the decode was cancelled (out is empty then).
// fullSize, where given, receives the size of the picture before scaling.
int readJpegThumbnail(const std::string &path, int scaleDenominator, Pixmap &out,
    const ThumbnailDecodeLimits &limits = {}, PictureSize *fullSize = nullptr);

} // namespace korimo
