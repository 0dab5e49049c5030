// The scrambling masks of the edit panel's "マスク処理" row. Each works on the current
// layer inside WorkRect after the caller has taken the Snapshot, and applied twice (the
// RGB swap three times) to the same rectangle gives the region's pixels back. A
// rectangle reaching outside the picture is first cut to it; WorkRect is left holding
// the rectangle that changed.
#pragma once

#include "engine/edit_image.h"

#include <cstdint>

namespace korimo {

// "FLマスク": the rectangle's whole 8x8 blocks exchanged in pairs along the spiral walk
// (first with last, inward) and inverted; WorkRect is cut to the whole blocks.
void ApplyFLMask(EditImage &img);

// "Q0マスク": each whole 8x8 block turned by 180 degrees and every region pixel inverted.
void ApplyQ0Mask(EditImage &img);

// "RGB反転": region pixels get each byte inverted.
void InvertColours(EditImage &img);

// "RGB交換": region pixels get blue := green, green := red, red := blue.
void RotateChannels(EditImage &img);

// "左右反転" and "上下反転": the rectangle mirrored, then pixels outside the region restored.
void FlipRectHorizontal(EditImage &img);
void FlipRectVertical(EditImage &img);

// "Winマスク": groups of 16 pixels along each row permuted; a pixel takes its partner's
// value only where it lies inside the region.
void ApplyWinMask(EditImage &img);

// Runs of n pixels along each column ("横ガラス") or each row ("縦ガラス") reversed when
// the run's first pixel lies inside the region; the rest of each run goes with it.
void ReverseColumnRuns(EditImage &img, int32_t n);
void ReverseRowRuns(EditImage &img, int32_t n);

// The order in which the FL mask walks a cols x rows grid of blocks: ring by ring from
// the outside in, each ring from its bottom-left corner rightward, up, left and down.
class SpiralWalk
{
public:
    struct Position
    {
        int32_t ring = 0;
        int64_t offset = 0;
    };

    SpiralWalk(int32_t cols, int32_t rows)
        : m_cols(cols)
        , m_rows(rows)
    {
    }

    int64_t size() const { return int64_t(m_cols) * m_rows; }
    Position first() const { return {}; }
    Position last() const;
    void next(Position &p) const;
    void previous(Position &p) const;
    // Block number (block row * cols + block column) at a position of the walk.
    int32_t block(const Position &p) const;

private:
    int64_t ringLength(int32_t ring) const;

    int32_t m_cols;
    int32_t m_rows;
};

} // namespace korimo
