/*
 * Holds an edit document: a base picture it does not own, up to four layers (each a full pixel
 * copy plus a one-bit-per-pixel region mask), a Snapshot and a block map, and composes what is
 * shown into a display surface whose rows run bottom-up at DisplayStride. WorkRect is the state
 * most calls share: operations read it as the area to act on and leave it as the area that
 * changed, which RefreshRect then redraws. In composite view the topmost visible layer whose mask
 * holds a pixel supplies it, otherwise the base does, tinted when hidden; in single-layer view the
 * current layer is shown with pixels outside its region tinted. PrepareSave marks the 8x8 blocks
 * any visible region touches, and RestoreStoredBlocks writes stored blocks back into the base in
 * bit order.
 */
#include "engine/edit_image.h"

#include "engine/byte_lookup.h"
#include "engine/pixmap.h"

#include <cstring>
#include <new>

namespace korimo {

namespace {

// Region masks are mostly zero: they are searched eight bytes at a time.
size_t firstNonZero(const uint8_t *p, size_t n)
{
    // Skips whole zero words, then scans single bytes from where it stopped, so the exact byte is
    // found; memcpy avoids unaligned loads. Example: n = 10 with only p[9] set: the word at 0..7
    // is zero, i = 8, no full word remains, and the byte loop returns 9; with no set byte it
    // returns n.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word)
            break;
    }
    for (; i < n; ++i) {
        if (p[i])
            return i;
    }
    return n;
}

// One past the last non-zero byte of p[0..n), or 0.
size_t lastNonZeroEnd(const uint8_t *p, size_t n)
{
    // Mirrors firstNonZero from the end: words ending at i are skipped while zero, then bytes
    // downward; returns i where p[i - 1] is the last set byte.
    size_t i = n;
    for (; i >= 8; i -= 8) {
        uint64_t word;
        std::memcpy(&word, p + i - 8, 8);
        if (word)
            break;
    }
    for (; i > 0; --i) {
        if (p[i - 1])
            return i;
    }
    return 0;
}

} // namespace

std::unique_ptr<EditImage> EditImage::CreateEditImage(
    int32_t width, int32_t height, uint8_t *display, uint8_t *base)
{
    // Fails before allocating anything; each allocation below may throw bad_alloc, which is turned
    // into a null return while the unique_ptr frees the partly built document.
    if (!isSupportedPictureSize(width, height) || !base)
        return nullptr;
    std::unique_ptr<EditImage> img;
    try {
        img.reset(new EditImage());
        img->setPictureSize(width, height);
        img->BlockMap.assign(size_t(img->BlockMapBytes), 0);
        img->Snapshot.resize(size_t(img->PixelBytes));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    img->DisplayPixels = display;
    img->BasePixels = base;
    img->SetBrushRadius(16);
    img->Transparency = 0;
    img->CurrentLayer = nullptr;
    img->VisibleBits = 1;
    img->ViewMode = 0;
    return img;
}

void EditImage::setPictureSize(int32_t width, int32_t height)
{
    Width = width;
    Height = height;
    // Example for 101 x 50: MaskRowBytes 13, BlockRows 7, RowStride 303, DisplayStride 304,
    // BlockMapBytes (91 + 7) / 8 = 12, one bit per 8x8 block. PixelBytes is 64-bit so large
    // pictures do not overflow int.
    MaskRowBytes = (width + 7) / 8;
    BlockRows = (height + 7) / 8;
    RowStride = width * 3;
    DisplayStride = (width * 3 + 3) & ~3;
    BlockMapBytes = int32_t((int64_t(MaskRowBytes) * BlockRows + 7) / 8);
    PixelBytes = int64_t(width) * height * 3;
}

bool EditImage::IsInRegion(int32_t x, int32_t y) const
{
    // With the base current, every pixel counts as inside the region.
    return !CurrentLayer || maskBit(*CurrentLayer, MaskRowBytes, x, y);
}

void EditImage::TakeSnapshot()
{
    // Snapshot shares the pixel layout, so later restores can use the same offsets.
    std::memcpy(Snapshot.data(), currentPixels(), size_t(PixelBytes));
}

void EditImage::TakeSnapshotOf(const Rect &area)
{
    // Copies whole row spans of the cut rectangle at matching offsets; an area outside the picture
    // copies nothing.
    const Rect r = area.intersected(pictureRect());
    if (r.isEmpty())
        return;
    const uint8_t *pixels = currentPixels();
    for (int32_t y = r.top; y < r.bottom; ++y)
        std::memcpy(Snapshot.data() + pixelOffset(r.left, y), pixels + pixelOffset(r.left, y),
            size_t(r.right - r.left) * 3);
}

// Puts back from the Snapshot every WorkRect pixel whose mask bit is clear, so an edit only keeps
// its effect inside the region; the Snapshot must cover WorkRect from before the edit. Does
// nothing while the base is current.
void EditImage::RestoreOutsideRegion()
{
    if (!CurrentLayer)
        return;
    const Rect r = WorkRect.intersected(pictureRect());
    uint8_t *pixels = CurrentLayer->Pixels.data();
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const uint8_t *mask = CurrentLayer->RegionMask.data() + size_t(y) * size_t(MaskRowBytes);
        for (int32_t x = r.left; x < r.right; ++x) {
            if (mask[x >> 3] & (0x80 >> (x & 7)))
                continue;
            const size_t o = pixelOffset(x, y);
            pixels[o] = Snapshot[o];
            pixels[o + 1] = Snapshot[o + 1];
            pixels[o + 2] = Snapshot[o + 2];
        }
    }
}

// Shrinks WorkRect to the bounding box of set mask bits inside it (within false first widens it to
// the whole picture). Returns true leaving WorkRect as it was when the base is current, and false
// with WorkRect unchanged when no bit is set.
bool EditImage::RegionBounds(bool within)
{
    if (!within)
        WorkRect = pictureRect();
    if (!CurrentLayer)
        return true;
    const Rect r = WorkRect.intersected(pictureRect());
    if (r.isEmpty())
        return false;
    // Starts inverted so the first row found sets every side through min and max.
    Rect found { r.right, r.bottom, r.left, r.top };
    bool any = false;
    // A row's bytes from the one holding r.left to the one holding r.right - 1, the
    // pixels outside r cleared from the two end bytes.
    const int32_t firstByte = r.left >> 3;
    const int32_t lastByte = (r.right - 1) >> 3;
    // Example r.left = 10, r.right = 20: leftKeep 0x3F drops pixels 8 and 9 from byte 1, rightKeep
    // 0xF0 keeps pixels 16 to 19 of byte 2.
    const uint8_t leftKeep = uint8_t(0xFF >> (r.left & 7));
    const uint8_t rightKeep = uint8_t(0xFF << (7 - ((r.right - 1) & 7)));
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const uint8_t *mask = CurrentLayer->RegionMask.data() + size_t(y) * size_t(MaskRowBytes);
        auto bits = [&](int32_t i) {
            uint8_t v = mask[i];
            if (i == firstByte)
                v &= leftKeep;
            if (i == lastByte)
                v &= rightKeep;
            return v;
        };
        // When the first byte has no bits, the interior bytes are searched; firstNonZero returns
        // their count when all are zero, which lands first on lastByte, whose masked bits then
        // decide whether the row has any.
        int32_t first = firstByte;
        if (!bits(first) && lastByte > firstByte)
            first = firstByte + 1
                + int32_t(firstNonZero(mask + firstByte + 1, size_t(lastByte - firstByte - 1)));
        const uint8_t head = bits(first);
        if (!head)
            continue;
        int32_t last = lastByte;
        // lastNonZeroEnd returns one past the last set interior byte j, so first + j is that
        // byte's index; it returns 0 when none is set, leaving last at first, whose head is known
        // non-zero.
        if (!bits(last) && last > first)
            last = first + int32_t(lastNonZeroEnd(mask + first + 1, size_t(lastByte - first - 1)));
        const uint8_t tail = bits(last);
        any = true;
        // head is promoted to 32 bits, so clz minus 24 is the leftmost set pixel in the byte: head
        // 0x20 gives 26 - 24 = 2. The right side counts trailing zeros: tail 0x10 gives last * 8 +
        // 4, one past pixel 3.
        found.left = std::min(found.left, first * 8 + __builtin_clz(head) - 24);
        found.right = std::max(found.right, last * 8 + 8 - __builtin_ctz(tail));
        found.top = std::min(found.top, y);
        found.bottom = std::max(found.bottom, y + 1);
    }
    if (!any)
        return false;
    WorkRect = found;
    return true;
}

void EditImage::composeRow(int32_t y, int32_t left, int32_t right)
{
    // Writes into the display row starting at column left.
    composeRowInto(y, left, right, displayRow(y) + size_t(left) * 3);
}

// The visible layers' mask and pixel rows at y, from the top slot down.
int EditImage::visibleLayerRows(int32_t y, const uint8_t *masks[], const uint8_t *pixels[]) const
{
    int visible = 0;
    // Walking from the top slot puts the topmost layer at index 0, and callers take the first mask
    // that holds a pixel, so higher slots cover lower ones.
    for (int slot = kLayerSlots - 1; slot >= 0; --slot) {
        if (!layerVisible(slot))
            continue;
        masks[visible] = Slots[slot]->RegionMask.data() + size_t(y) * size_t(MaskRowBytes);
        pixels[visible] = Slots[slot]->Pixels.data() + size_t(y) * size_t(RowStride);
        ++visible;
    }
    return visible;
}

void EditImage::composeRowInto(int32_t y, int32_t left, int32_t right, uint8_t *out) const
{
    // Single-layer view: region pixels as they are, others tinted; with the base current the span
    // is copied unchanged.
    if (ViewMode == 1) {
        const uint8_t *src = currentPixels() + pixelOffset(left, y);
        if (!CurrentLayer) {
            std::memcpy(out, src, size_t(right - left) * 3);
            return;
        }
        const uint8_t *mask = CurrentLayer->RegionMask.data() + size_t(y) * size_t(MaskRowBytes);
        for (int32_t x = left; x < right; ++x, src += 3, out += 3) {
            if (mask[x >> 3] & (0x80 >> (x & 7))) {
                out[0] = src[0];
                out[1] = src[1];
                out[2] = src[2];
            } else {
                tintPixel(src, out);
            }
        }
        return;
    }

    // Composite view: the visible layers from the top slot down, then the base.
    const uint8_t *masks[kLayerSlots];
    const uint8_t *pixels[kLayerSlots];
    const int visible = visibleLayerRows(y, masks, pixels);
    const uint8_t *base = BasePixels + size_t(y) * size_t(RowStride);
    // A hidden base is still drawn where no layer covers, but tinted.
    const bool baseShown = VisibleBits & 1;
    if (visible == 0 && baseShown) {
        // Nothing covers the base: the row is a plain copy.
        std::memcpy(out, base + size_t(left) * 3, size_t(right - left) * 3);
        return;
    }
    int32_t x = left;
    while (x < right) {
        // A run of pixels no visible layer covers: copy (or tint) the base in one go.
        if ((x & 7) == 0 && x + 8 <= right) {
            uint8_t any = 0;
            for (int k = 0; k < visible; ++k)
                any |= masks[k][x >> 3];
            if (!any) {
                if (baseShown) {
                    std::memcpy(out, base + size_t(x) * 3, 24);
                } else {
                    for (int i = 0; i < 8; ++i)
                        tintPixel(base + size_t(x + i) * 3, out + size_t(i) * 3);
                }
                out += 24;
                x += 8;
                continue;
            }
        }
        // Per pixel, the first visible layer in top-down order whose bit is set supplies it.
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        const uint8_t *src = nullptr;
        for (int k = 0; k < visible; ++k) {
            if (masks[k][x >> 3] & bit) {
                src = pixels[k] + size_t(x) * 3;
                break;
            }
        }
        if (src) {
            out[0] = src[0];
            out[1] = src[1];
            out[2] = src[2];
        } else if (baseShown) {
            const uint8_t *b = base + size_t(x) * 3;
            out[0] = b[0];
            out[1] = b[1];
            out[2] = b[2];
        } else {
            tintPixel(base + size_t(x) * 3, out);
        }
        out += 3;
        ++x;
    }
}

void EditImage::RefreshRect()
{
    if (!DisplayPixels)
        return;
    const Rect r = WorkRect.intersected(pictureRect());
    if (r.isEmpty())
        return;
    for (int32_t y = r.top; y < r.bottom; ++y)
        composeRow(y, r.left, r.right);
}

void EditImage::RefreshAll()
{
    WorkRect = pictureRect();
    RefreshRect();
}

// Positions are 1-based; out of range or an empty slot selects the base and the composite view.
// Either way the whole picture is redrawn.
void EditImage::SelectLayer(int index)
{
    WorkRect = pictureRect();
    if (index >= 1 && index <= kLayerSlots && Slots[index - 1]) {
        CurrentLayer = Slots[index - 1].get();
        ViewMode = 1;
    } else {
        CurrentLayer = nullptr;
        ViewMode = 0;
    }
    RefreshRect();
}

void EditImage::SetVisibleBits(uint32_t bits)
{
    // XOR gives the bits that differ. A base change redraws everything; otherwise the area is the
    // union of each changed layer's region bounds, found by making it current for RegionBounds,
    // which reads CurrentLayer, and then restoring the saved one.
    const uint32_t changed = VisibleBits ^ bits;
    Rect area;
    if (changed & 1) {
        area = pictureRect();
    } else {
        Layer *const saved = CurrentLayer;
        for (int slot = 0; slot < kLayerSlots; ++slot) {
            if (!(changed & (1u << (slot + 1))) || !Slots[slot])
                continue;
            CurrentLayer = Slots[slot].get();
            if (RegionBounds(false))
                area = area.united(WorkRect);
        }
        CurrentLayer = saved;
    }
    // Stored before the refresh so the redraw already uses the new visibility.
    VisibleBits = bits;
    WorkRect = area;
    RefreshRect();
}

void EditImage::DrawLayerBorders(int phase)
{
    // Inverted start for min and max. A border pixel belongs to its topmost visible owner and has
    // a 4-neighbour inside the picture outside that owner's mask.
    Rect painted { Width, Height, 0, 0 };
    bool any = false;
    if (DisplayPixels) {
        int visible[kLayerSlots];
        int count = 0;
        for (int slot = kLayerSlots - 1; slot >= 0; --slot)
            if (layerVisible(slot))
                visible[count++] = slot;
        for (int32_t y = 0; y < Height && count > 0; ++y) {
            uint8_t *out = displayRow(y);
            const size_t maskRow = size_t(y) * size_t(MaskRowBytes);
            for (int32_t x = 0; x < Width; ++x) {
                // Eight pixels no visible region holds have no border: one test for all.
                if ((x & 7) == 0) {
                    uint8_t any = 0;
                    for (int k = 0; k < count; ++k)
                        any |= Slots[visible[k]]->RegionMask[maskRow + size_t(x >> 3)];
                    if (!any) {
                        // With the loop's ++x this skips all eight pixels of the empty mask byte.
                        x += 7;
                        continue;
                    }
                }
                const Layer *owner = nullptr;
                for (int k = 0; k < count; ++k) {
                    if (maskBit(*Slots[visible[k]], MaskRowBytes, x, y)) {
                        owner = Slots[visible[k]].get();
                        break;
                    }
                }
                if (!owner)
                    continue;
                const bool edge = (x > 0 && !maskBit(*owner, MaskRowBytes, x - 1, y))
                    || (x + 1 < Width && !maskBit(*owner, MaskRowBytes, x + 1, y))
                    || (y > 0 && !maskBit(*owner, MaskRowBytes, x, y - 1))
                    || (y + 1 < Height && !maskBit(*owner, MaskRowBytes, x, y + 1));
                if (!edge)
                    continue;
                // Dashes along diagonals: with phase 0, x + y = 0 to 3 is white and 4 to 6 black;
                // changing phase shifts them.
                const uint8_t v = ((x + y + phase) % 7 < 4) ? 0xFF : 0x00;
                uint8_t *p = out + size_t(x) * 3;
                p[0] = p[1] = p[2] = v;
                any = true;
                painted.left = std::min(painted.left, x);
                painted.top = std::min(painted.top, y);
                painted.right = std::max(painted.right, x + 1);
                painted.bottom = std::max(painted.bottom, y + 1);
            }
        }
    }
    WorkRect = any ? painted : Rect();
}

int EditImage::AddLayer()
{
    return AddLayer(0, Height);
}

int EditImage::AddLayer(int32_t top, int32_t bottom)
{
    // Clamping keeps the band inside the picture with bottom not above top. Fills the first empty
    // slot and returns 0, or -1 when all slots are taken or memory is short.
    top = std::clamp(top, 0, Height);
    bottom = std::clamp(bottom, top, Height);
    for (int slot = 0; slot < kLayerSlots; ++slot) {
        if (Slots[slot])
            continue;
        try {
            auto layer = std::make_unique<Layer>();
            layer->RegionMask.resize(size_t(MaskRowBytes) * size_t(Height));
            layer->Pixels.resize(size_t(PixelBytes));
            // Written in whole rows: the band, then edits.
            adviseHugePages(layer->Pixels.data(), layer->Pixels.size());
            std::memcpy(layer->Pixels.data() + size_t(top) * size_t(RowStride),
                BasePixels + size_t(top) * size_t(RowStride),
                size_t(bottom - top) * size_t(RowStride));
            Slots[slot] = std::move(layer);
        } catch (const std::bad_alloc &) {
            return -1;
        }
        return 0;
    }
    return -1;
}

std::unique_ptr<Layer> EditImage::DeleteLayer(int position)
{
    if (position < 1 || position > kLayerSlots || !Slots[position - 1])
        return nullptr;
    // Later layers move down one slot, so their positions drop by one and the last slot empties;
    // visibility returns to the base alone and SelectLayer(0) selects the base and redraws.
    std::unique_ptr<Layer> removed = std::move(Slots[position - 1]);
    for (int slot = position - 1; slot + 1 < kLayerSlots; ++slot)
        Slots[slot] = std::move(Slots[slot + 1]);
    Slots[kLayerSlots - 1].reset();
    VisibleBits = 1;
    SelectLayer(0);
    return removed;
}

void EditImage::SwapLayers(int a, int b)
{
    // Both positions must hold layers. Nothing is redrawn, VisibleBits stay with the slots, and
    // CurrentLayer keeps pointing at the same layer.
    if (a < 1 || b < 1 || a > kLayerSlots || b > kLayerSlots)
        return;
    if (!Slots[a - 1] || !Slots[b - 1])
        return;
    std::swap(Slots[a - 1], Slots[b - 1]);
}

Layer *EditImage::CopyBaseToLayer()
{
    if (!CurrentLayer)
        return nullptr;
    // Overwrites the whole current layer and leaves the display as it was.
    std::memcpy(CurrentLayer->Pixels.data(), BasePixels, size_t(PixelBytes));
    return CurrentLayer;
}

void EditImage::ClearLayerImage()
{
    // With the base current this zeros the base picture.
    std::memset(currentPixels(), 0, size_t(PixelBytes));
    RefreshAll();
}

void EditImage::ClearLayerMask()
{
    if (CurrentLayer)
        std::fill(CurrentLayer->RegionMask.begin(), CurrentLayer->RegionMask.end(), 0);
    RefreshAll();
}

// Sets or clears mask bits across WorkRect and draws the single-layer look straight into the
// display: set pixels show the layer, cleared ones its tint.
void EditImage::SetRegionRect(bool clear)
{
    if (!CurrentLayer)
        return;
    const Rect r = WorkRect.intersected(pictureRect());
    const uint8_t *pixels = CurrentLayer->Pixels.data();
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t *mask = CurrentLayer->RegionMask.data() + size_t(y) * size_t(MaskRowBytes);
        uint8_t *out = DisplayPixels ? displayRow(y) : nullptr;
        for (int32_t x = r.left; x < r.right; ++x) {
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            if (clear)
                mask[x >> 3] &= uint8_t(~bit);
            else
                mask[x >> 3] |= bit;
            if (!out)
                continue;
            const uint8_t *src = pixels + pixelOffset(x, y);
            uint8_t *dst = out + size_t(x) * 3;
            if (clear) {
                tintPixel(src, dst);
            } else {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
        }
    }
}

int EditImage::layerCount() const
{
    int n = 0;
    for (const auto &slot : Slots)
        n += slot ? 1 : 0;
    return n;
}

void EditImage::DiscardLayers()
{
    for (auto &slot : Slots)
        slot.reset();
    CurrentLayer = nullptr;
    ViewMode = 0;
    VisibleBits = 1;
}

int EditImage::positionOf(const Layer *layer) const
{
    // A null layer never matches, so it yields 0 like the base.
    for (int slot = 0; slot < kLayerSlots; ++slot)
        if (layer && Slots[slot].get() == layer)
            return slot + 1;
    return 0;
}

const uint8_t *EditImage::ShownRow(int32_t y, uint8_t *scratch) const
{
    if (DisplayPixels)
        return displayRow(y);
    // The shortcut needs the composite view, the base shown, and no mask byte set in this row in
    // any visible layer.
    if (ViewMode == 0 && (VisibleBits & 1)) {
        // A row no visible layer covers is the base's own.
        const uint8_t *masks[kLayerSlots];
        const uint8_t *pixels[kLayerSlots];
        const int visible = visibleLayerRows(y, masks, pixels);
        bool covered = false;
        for (int k = 0; k < visible && !covered; ++k)
            for (int32_t i = 0; i < MaskRowBytes && !covered; ++i)
                covered = masks[k][i] != 0;
        if (!covered)
            return BasePixels + size_t(y) * size_t(RowStride);
    }
    composeRowInto(y, 0, Width, scratch);
    return scratch;
}

bool EditImage::PrepareSave()
{
    // The picture itself is read by the encoder where it is (ShownRow): a copy of it
    // would cost a picture-sized pass and the Snapshot's memory.
    std::fill(BlockMap.begin(), BlockMap.end(), 0);
    const uint8_t *masks[kLayerSlots];
    int shown = 0;
    for (int slot = 0; slot < kLayerSlots; ++slot) {
        if (layerVisible(slot))
            masks[shown++] = Slots[slot]->RegionMask.data();
    }
    if (shown == 0)
        return false;
    // A mask byte is one block's eight columns: a block is marked when any of its rows'
    // bytes is, in any shown layer.
    std::vector<uint8_t> marked(static_cast<size_t>(MaskRowBytes));
    bool any = false;
    for (int32_t by = 0; by < BlockRows; ++by) {
        std::fill(marked.begin(), marked.end(), 0);
        // The last block row stops at Height when it is not a multiple of 8.
        const int32_t end = std::min(8 * by + 8, Height);
        for (int k = 0; k < shown; ++k) {
            for (int32_t y = 8 * by; y < end; ++y) {
                const uint8_t *row = masks[k] + size_t(y) * size_t(MaskRowBytes);
                for (int32_t bx = 0; bx < MaskRowBytes; ++bx)
                    marked[size_t(bx)] |= row[bx];
            }
        }
        // Visits each non-zero marked byte: the next search starts one past bx and returns the
        // remaining length when empty. Example {0,5,0,0,3}: bx = 1, then 2 + 2 = 4, then 5 + 0 =
        // 5, which ends the loop.
        for (size_t bx = firstNonZero(marked.data(), marked.size()); bx < marked.size();
             bx += 1 + firstNonZero(marked.data() + bx + 1, marked.size() - bx - 1)) {
            // Blocks are numbered row by row, most significant bit first: MaskRowBytes 13, by 2,
            // bx 4 give index 30, byte 3, bit 0x02.
            const int64_t index = int64_t(by) * MaskRowBytes + int64_t(bx);
            BlockMap[size_t(index >> 3)] |= uint8_t(0x80 >> (index & 7));
            any = true;
        }
    }
    return any;
}

bool EditImage::BlockBit(int index) const
{
    if (index < 0 || (index >> 3) >= BlockMapBytes)
        return false;
    return BlockMap[size_t(index >> 3)] & (0x80 >> (index & 7));
}

void EditImage::RestoreStoredBlocks(const RestoreData &data)
{
    // Records of another document size are ignored. Stored blocks are taken in order, one per set
    // bit, each as eight 24-byte rows.
    if (int64_t(data.BitmapLength) != BlockMapBytes || data.Bitmap.size() < size_t(BlockMapBytes))
        return;
    const int64_t blocks = int64_t(MaskRowBytes) * BlockRows;
    const size_t stored = data.BlockPixels.size() / kStoredBlockBytes;
    size_t k = 0;
    for (int64_t i = 0; i < blocks; ++i) {
        if (!(data.Bitmap[size_t(i >> 3)] & (0x80 >> (i & 7))))
            continue;
        // A record with fewer blocks than bits stops at its last block rather than
        // reading past its pixels.
        if (k >= stored)
            break;
        const uint8_t *block = data.BlockPixels.data() + k * kStoredBlockBytes;
        ++k;
        const int32_t bx = int32_t(i % MaskRowBytes);
        const int32_t by = int32_t(i / MaskRowBytes);
        // Edge blocks copy only the part inside the picture: width 100, bx 12 gives 4 columns.
        const int32_t cw = std::min(8, Width - 8 * bx);
        const int32_t ch = std::min(8, Height - 8 * by);
        for (int32_t row = 0; row < ch; ++row)
            std::memcpy(
                BasePixels + pixelOffset(8 * bx, 8 * by + row), block + row * 24, size_t(cw) * 3);
    }
}

void EditImage::PreviewLookup(const uint8_t table[256])
{
    if (!DisplayPixels)
        return;
    // Maps the current pixels through table into the display only; CommitDisplay then copies the
    // display back into the current pixels, so a preview without a commit leaves the pixels
    // unchanged.
    const ByteLookup lookup(table);
    const uint8_t *src = currentPixels();
    for (int32_t y = 0; y < Height; ++y)
        lookup.apply(src + size_t(y) * size_t(RowStride), displayRow(y), size_t(RowStride));
}

void EditImage::CommitDisplay()
{
    if (!DisplayPixels)
        return;
    uint8_t *dst = currentPixels();
    for (int32_t y = 0; y < Height; ++y)
        std::memcpy(dst + size_t(y) * size_t(RowStride), displayRow(y), size_t(RowStride));
}

} // namespace korimo
