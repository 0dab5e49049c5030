// Y, Cb and Cr of one block row of a picture, level-shifted, as 16-bit planes: the input
// of the block transform. What lies outside the picture repeats its last column and row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace korimo {

// The picture as the encoder reads it: B,G,R rows, top row first.
struct PictureRows
{
    const uint8_t *pixels = nullptr; // row 0
    ptrdiff_t stride = 0; // bytes from one row to the next; negative for bottom-up surfaces
    // When set, gives row y instead: composes it into scratch (width * 3 bytes) and returns
    // scratch, or returns a row of its own. Called from several threads at once.
    std::function<const uint8_t *(int32_t y, uint8_t *scratch)> compose;
    // The rows hold R,G,B (a PPM file's order) instead.
    bool rgb = false;

    const uint8_t *row(int32_t y, uint8_t *scratch) const
    {
        return compose ? compose(y, scratch) : pixels + ptrdiff_t(y) * stride;
    }
};

class BandPlanes
{
public:
    // Converts rows 8 * blockRow .. 8 * blockRow + 7 (the last row repeated past the end);
    // false when a row could not be had (compose gave none).
    bool convert(const PictureRows &rows, int32_t width, int32_t height, int32_t blockRow);
    // Converts only block column blockColumn of that block row.
    bool convertBlock(const PictureRows &rows, int32_t width, int32_t height, int32_t blockColumn,
        int32_t blockRow);
    // Converts block columns first .. first + count - 1 of that block row.
    bool convertBlocks(const PictureRows &rows, int32_t width, int32_t height, int32_t first,
        int32_t count, int32_t blockRow);

    ptrdiff_t stride() const { return m_stride; }
    const int16_t *y(int32_t blockColumn) const { return m_y.data() + blockColumn * 8; }
    const int16_t *cb(int32_t blockColumn) const { return m_cb.data() + blockColumn * 8; }
    const int16_t *cr(int32_t blockColumn) const { return m_cr.data() + blockColumn * 8; }

private:
    void prepare(int32_t width);
    bool convertRows(const PictureRows &rows, int32_t width, int32_t height, int32_t blockRow,
        int32_t firstPixel, int32_t count);

    ptrdiff_t m_stride = 0;
    size_t m_rowBytes = 0;
    std::vector<int16_t> m_y, m_cb, m_cr;
    std::vector<uint8_t> m_scratch; // 8 composed rows
};

} // namespace korimo
