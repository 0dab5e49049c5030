#include "jpegio/scan_segments.h"

#include <algorithm>

namespace korimo {

SaveResult encodeSegment(const ScanCoder &tables, const ScanPicture &picture, int32_t first,
    int32_t end, BandPlanes &planes, SegmentBits &out)
{
    ScanCoder coder = tables;
    if (first > 0) {
        // The predictors after the last MCU of the block row before.
        const int32_t last = picture.columns() - 1;
        if (!planes.convertBlock(picture.rows, picture.width, picture.height, last, first - 1))
            return kSaveNoPicture;
        coder.takeDcFrom(planes, last);
    } else {
        coder.lastDc[0] = coder.lastDc[1] = coder.lastDc[2] = 0;
    }
    out.clear();
    HuffmanWriter<SegmentBits, false> writer(out);
    const SaveResult rc = encodeBlockRows(writer, coder, planes, picture, first, end);
    if (rc == kSaveOk)
        writer.flush();
    return rc;
}

int32_t chooseSegmentRows(const ScanPicture &picture, int threads)
{
    // Below about 64 K pixels a piece would cost more in starting threads than it saves.
    constexpr int64_t kMinimumMcusPerPiece = 1024;
    const int64_t mcus = int64_t(picture.columns()) * picture.blockRows();
    if (threads < 2 || mcus < 2 * kMinimumMcusPerPiece)
        return 0;
    // Several pieces per thread even out their different costs.
    const int64_t byWork = std::max<int64_t>(1, mcus / kMinimumMcusPerPiece);
    const int64_t pieces = std::min<int64_t>({ int64_t(threads) * 8, byWork, picture.blockRows() });
    if (pieces < 2)
        return 0;
    return int32_t((picture.blockRows() + pieces - 1) / pieces);
}

} // namespace korimo
