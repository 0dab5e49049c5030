/*
 * Maps each of the seventeen mask tags to its button's object name and hint, and runs the engine
 * operation for a tag on an EditImage with the panel's settings. The button table is indexed by
 * tag. RunMaskOperation and ChangesPixelsOutsideRegion switch on the same tags. A new button
 * therefore needs an enum value, a table row at its tag's position, and a case in each switch that
 * concerns it.
 */
#include "app/mask_commands.h"

#include "engine/cp_mask.h"
#include "engine/filters.h"
#include "engine/masks.h"

namespace korimo {

const std::array<MaskButtonInfo, kMaskButtonCount> &maskButtons()
{
    // A function-local static, built on the first call. Rows are in enum order, so table[t].tag
    // equals t for each tag 0..16 and the array can be read by tag.
    static const std::array<MaskButtonInfo, kMaskButtonCount> table { {
        { mtCPMask, "CPMaskBtn", "CPマスク" },
        { mtFLMask, "MaskBtn8", "FLマスク" },
        { mtQ0Mask, "MaskBtn9", "Q0マスク" },
        { mtInvert, "MaskBtn10", "RGB反転" },
        { mtRotateChannels, "ToolButton9", "RGB交換" },
        { mtFlipHorizontal, "ToolButton1", "左右反転" },
        { mtFlipVertical, "ToolButton11", "上下反転" },
        { mtWinMask, "ToolButton10", "Winマスク" },
        { mtGlassColumns, "ToolButton7", "横ガラス" },
        { mtGlassRows, "ToolButton8", "縦ガラス" },
        { mtMosaic, "MaskBtn1", "モザイク" },
        { mtNoise, "MaskBtn2", "砂嵐" },
        { mtEmboss, "MaskBtn3", "エンボス" },
        { mtBlur, "MaskBtn4", "ぼかし" },
        { mtSharpen, "MaskBtn5", "シャープ" },
        { mtWaveVertical, "MaskBtn6", "縦波" },
        { mtWaveHorizontal, "MaskBtn7", "横波" },
    } };
    return table;
}

void RunMaskOperation(EditImage &img, int tag, const MaskSettings &settings)
{
    switch (tag) {
    case mtCPMask:
        ApplyCPMask(img, settings.cpCode);
        break;
    case mtFLMask:
        ApplyFLMask(img);
        break;
    case mtQ0Mask:
        ApplyQ0Mask(img);
        break;
    case mtInvert:
        InvertColours(img);
        break;
    case mtRotateChannels:
        RotateChannels(img);
        break;
    case mtFlipHorizontal:
        FlipRectHorizontal(img);
        break;
    case mtFlipVertical:
        FlipRectVertical(img);
        break;
    case mtWinMask:
        ApplyWinMask(img);
        break;
    case mtGlassColumns:
        ReverseColumnRuns(img, settings.glassWidth);
        break;
    case mtGlassRows:
        ReverseRowRuns(img, settings.glassWidth);
        break;
    case mtMosaic:
        // Only the mosaic reads fixedMosaic: true passes mosaicSize as the cell size, false calls
        // VariableMosaic, which takes no size.
        if (settings.fixedMosaic)
            Mosaic(img, settings.mosaicSize);
        else
            VariableMosaic(img);
        break;
    case mtNoise:
        AddNoise(img);
        break;
    case mtEmboss:
        Emboss(img);
        break;
    case mtBlur:
        // The blur button always runs BlurPass twice in a row on the same image.
        BlurPass(img);
        BlurPass(img);
        break;
    case mtSharpen:
        Sharpen(img);
        break;
    case mtWaveVertical:
        WaveVertical(img);
        break;
    case mtWaveHorizontal:
        WaveHorizontal(img);
        break;
    // A tag outside 0..16 leaves the image unchanged.
    default:
        break;
    }
}

bool ChangesPixelsOutsideRegion(int tag)
{
    return tag == mtGlassColumns || tag == mtGlassRows;
}

} // namespace korimo
