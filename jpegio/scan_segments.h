// The scan in pieces: runs of block rows coded on their own, each starting from the DC
// predictors the block row before it leaves, so that pieces coded on different threads
// and joined in order give exactly the bytes of the scan coded in one go.
#pragma once

#include "jpegio/block_encoder.h"
#include "jpegio/colour_planes.h"
#include "jpegio/huffman_writer.h"
#include "jpegio/save_result.h"

#include <cstdint>

namespace korimo {

struct ScanPicture
{
    PictureRows rows;
    int32_t width = 0;
    int32_t height = 0;

    int32_t columns() const { return (width + 7) / 8; }
    int32_t blockRows() const { return (height + 7) / 8; }
};

// Codes block rows [first, end) with coder's predictors as they stand: kSaveOk, a coding
// range error, or kSaveNoPicture when a row of the picture could not be had.
template <class Writer>
SaveResult encodeBlockRows(Writer &writer, ScanCoder &coder, BandPlanes &planes,
    const ScanPicture &picture, int32_t first, int32_t end)
{
    const int32_t columns = picture.columns();
    for (int32_t by = first; by < end; ++by) {
        if (!planes.convert(picture.rows, picture.width, picture.height, by))
            return kSaveNoPicture;
        for (int32_t bx = 0; bx < columns; bx += 2)
            if (!coder.encodeMcuPair(writer, planes, bx, columns - bx > 1 ? 2 : 1))
                return kSaveCodingError;
    }
    return kSaveOk;
}

// Codes block rows [first, end) as one piece, without stuffing, into out.
SaveResult encodeSegment(const ScanCoder &tables, const ScanPicture &picture, int32_t first,
    int32_t end, BandPlanes &planes, SegmentBits &out);

// Block rows per piece for a picture coded on threads threads: 0 when it is too small to
// be worth splitting.
int32_t chooseSegmentRows(const ScanPicture &picture, int threads);

} // namespace korimo
