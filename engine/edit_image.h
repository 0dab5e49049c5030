// EditImage: the edit document of the shown picture. It holds the base picture (not
// owned), up to four layers, the snapshot, the block map and the brush settings, and
// composes what the user sees into the view's display surface.
#pragma once

#include "engine/fresh_memory.h"
#include "engine/geometry.h"
#include "engine/restore_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace korimo {

constexpr int kLayerSlots = 4;

// One layer: a full-size copy of the picture plus a one-bit-per-pixel region.
struct Layer
{
    FreshBytes RegionMask; // mask row bytes * height; 0x80 >> (x % 8) of byte x / 8
    FreshBytes Pixels; // Pixmap layout of the picture's size
};

class EditImage
{
public:
    // Returns none when the size is not supported or memory is short. display may be
    // null (attach it later through DisplayPixels); base must hold width * height * 3
    // bytes and outlive the document.
    static std::unique_ptr<EditImage> CreateEditImage(
        int32_t width, int32_t height, uint8_t *display, uint8_t *base);

    // The rectangle the next operation acts on; afterwards the rectangle that changed.
    Rect WorkRect;

    int32_t Width = 0;
    int32_t Height = 0;
    int32_t MaskRowBytes = 0; // also the number of block columns
    int32_t BlockRows = 0;
    int32_t RowStride = 0; // Width * 3
    int32_t DisplayStride = 0; // Width * 3 rounded up to 4
    int32_t BlockMapBytes = 0;
    int64_t PixelBytes = 0;

    // Brush settings (the brush itself lives in brush.cpp).
    int32_t BrushDiameter = 0; // 2 * radius
    int32_t Transparency = 0;
    std::vector<uint8_t> BrushTable; // radius * radius distance entries, empty below radius 1

    // Radius capped at 32; a radius below 1 leaves no table, so stamps touch nothing.
    void SetBrushRadius(int32_t radius);
    // Percent, clamped to 0..100.
    void SetTransparency(int32_t percent);

    uint8_t *DisplayPixels = nullptr; // the view's surface; not owned
    // Touched only by the first snapshot: a picture that is opened and saved unchanged
    // never pays for it.
    FreshBytes Snapshot;
    Layer *CurrentLayer = nullptr; // null: the base picture
    std::array<std::unique_ptr<Layer>, kLayerSlots> Slots;
    uint32_t VisibleBits = 1; // bit 0 base, bit k slot k - 1
    int32_t ViewMode = 0; // 0 composite, 1 single layer
    uint8_t *BasePixels = nullptr; // not owned
    std::vector<uint8_t> BlockMap;

    // --- pixels and regions
    bool currentIsBase() const { return CurrentLayer == nullptr; }
    uint8_t *currentPixels() { return CurrentLayer ? CurrentLayer->Pixels.data() : BasePixels; }
    const uint8_t *currentPixels() const
    {
        return CurrentLayer ? CurrentLayer->Pixels.data() : BasePixels;
    }
    Rect pictureRect() const { return { 0, 0, Width, Height }; }
    size_t pixelOffset(int32_t x, int32_t y) const
    {
        return size_t(y) * size_t(RowStride) + size_t(x) * 3;
    }
    uint8_t *displayRow(int32_t y) const
    {
        return DisplayPixels + size_t(Height - 1 - y) * size_t(DisplayStride);
    }

    bool IsInRegion(int32_t x, int32_t y) const;
    static bool maskBit(const Layer &layer, int32_t maskRowBytes, int32_t x, int32_t y)
    {
        return layer.RegionMask[size_t(y) * size_t(maskRowBytes) + size_t(x >> 3)]
            & (0x80 >> (x & 7));
    }
    void TakeSnapshot();
    // The Snapshot of area (cut to the picture) only, for edits that read it nowhere else:
    // the masks, which only put back what lies outside the region within their rectangle.
    void TakeSnapshotOf(const Rect &area);
    void RestoreOutsideRegion();
    bool RegionBounds(bool within);

    // --- views
    void RefreshRect();
    void RefreshAll();
    void SelectLayer(int index);
    void SetVisibleBits(uint32_t bits);
    void DrawLayerBorders(int phase);

    // --- layers (positions are 1-based: position k is slot k - 1)
    int AddLayer();
    // A layer that copies the base only in rows top to bottom - 1 and is zero, its memory
    // untouched, elsewhere: for a caller that sets regions and edits inside those rows
    // alone, so that a layer over a few blocks costs no picture-sized copy.
    int AddLayer(int32_t top, int32_t bottom);
    // Hands back the removed layer so the caller can purge its undo records first.
    std::unique_ptr<Layer> DeleteLayer(int position);
    void SwapLayers(int a, int b);
    Layer *CopyBaseToLayer();
    void ClearLayerImage();
    void ClearLayerMask();
    void SetRegionRect(bool clear);
    int layerCount() const;
    // Frees every layer and makes the base current and the only visible one.
    void DiscardLayers();
    int positionOf(const Layer *layer) const; // 1-based slot position, 0 for the base

    // --- saving and restoring
    // Computes the BlockMap; true when a block is marked. The picture to save is the one
    // ShownRow gives.
    bool PrepareSave();
    // Row y of the picture as shown: the display's row, or without a display the layers
    // composed into scratch (Width * 3 bytes) or the base's own row where nothing covers
    // it. It only reads the document, so several threads may ask at once.
    const uint8_t *ShownRow(int32_t y, uint8_t *scratch) const;
    bool BlockBit(int index) const;
    void RestoreStoredBlocks(const RestoreData &data);

    // --- gamma preview hooks
    void PreviewLookup(const uint8_t table[256]);
    void CommitDisplay();

    // Sets the size and the sizes derived from it; the buffers are resized by the caller.
    void setPictureSize(int32_t width, int32_t height);

    // The tint of pixels outside the shown region.
    static void tintPixel(const uint8_t *src, uint8_t *dst)
    {
        dst[0] = uint8_t(src[0] / 2 + 80);
        dst[1] = uint8_t(src[1] / 2 + 72);
        dst[2] = uint8_t(src[2] / 2 + 32);
    }

private:
    EditImage() = default;
    void composeRow(int32_t y, int32_t left, int32_t right);
    void composeRowInto(int32_t y, int32_t left, int32_t right, uint8_t *out) const;
    int visibleLayerRows(int32_t y, const uint8_t *masks[], const uint8_t *pixels[]) const;
    bool layerVisible(int slot) const { return Slots[slot] && (VisibleBits & (1u << (slot + 1))); }
};

} // namespace korimo
