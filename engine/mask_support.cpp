/*
 * Cuts WorkRect to the picture for the masks, and to whole 8x8 blocks for the block masks.
 */
#include "engine/mask_support.h"

namespace korimo::masks {

bool clipWorkRect(EditImage &img, Rect &rect)
{
    rect = img.WorkRect.intersected(img.pictureRect());
    if (rect.isEmpty())
        return false;
    img.WorkRect = rect;
    return true;
}

bool cutToBlocks(EditImage &img, BlockGrid &grid)
{
    const Rect r = img.WorkRect.intersected(img.pictureRect());
    if (r.isEmpty() || r.width() < 8 || r.height() < 8)
        return false;
    grid.cols = r.width() / 8;
    grid.rows = r.height() / 8;
    grid.stride = size_t(img.RowStride);
    grid.origin = img.currentPixels() + img.pixelOffset(r.left, r.top);
    // Leftover columns and rows are dropped: a 20 x 13 rectangle gives 2 x 1 blocks and a 16 x 8
    // WorkRect.
    img.WorkRect = { r.left, r.top, r.left + 8 * grid.cols, r.top + 8 * grid.rows };
    return true;
}

} // namespace korimo::masks
