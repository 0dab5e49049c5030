// The seventeen mask and filter buttons of the edit panel: their tags, names and hints,
// and the engine operation each one runs. Plain C++ over the edit document, so the
// benchmarks and tests can run a button's operation without a window.
#pragma once

#include "engine/edit_image.h"

#include <array>
#include <cstdint>
#include <string>

namespace korimo {

// Tags of the buttons: 0 the CP mask, 1..9 the scrambling masks, 10..16 the filters.
enum MaskTag {
    mtCPMask = 0,
    mtFLMask = 1,
    mtQ0Mask = 2,
    mtInvert = 3,
    mtRotateChannels = 4,
    mtFlipHorizontal = 5,
    mtFlipVertical = 6,
    mtWinMask = 7,
    mtGlassColumns = 8, // "横ガラス"
    mtGlassRows = 9, // "縦ガラス"
    mtMosaic = 10,
    mtNoise = 11,
    mtEmboss = 12,
    mtBlur = 13,
    mtSharpen = 14,
    mtWaveVertical = 15,
    mtWaveHorizontal = 16,
};
constexpr int kMaskButtonCount = 17;

struct MaskButtonInfo
{
    int tag;
    const char *name; // the button's object name
    const char *hint; // UTF-8
};

// By tag.
const std::array<MaskButtonInfo, kMaskButtonCount> &maskButtons();

// What the operations read from the panel and the Preferences at the time they run.
struct MaskSettings
{
    std::string cpCode; // Shift-JIS bytes, already in capitals
    int32_t glassWidth = 8;
    bool fixedMosaic = false;
    int32_t mosaicSize = 16;
};

// Runs the button's operation on WorkRect of the current layer; the caller has taken the
// snapshot. WorkRect is left as the rectangle that may have changed.
void RunMaskOperation(EditImage &img, int tag, const MaskSettings &settings);

// The glass masks reverse whole runs whose first pixel lies in the region, so they can
// change layer pixels past the region's bounding box: their undo step must cover the
// whole rectangle they worked on, not only the region's part of it.
bool ChangesPixelsOutsideRegion(int tag);

} // namespace korimo
