// One picture through the encoder's block stages: the quantization tables of a quality,
// the DC predictors, and the coding of one MCU (a Y, a Cb and a Cr block) from the
// colour planes of its block row. Shared by the main scan and the restore data's coded
// blocks, which are coded exactly like the main scan's MCUs.
#pragma once

#include "jpegio/block_transform.h"
#include "jpegio/colour_planes.h"
#include "jpegio/encoder_tables.h"
#include "jpegio/huffman_writer.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace korimo {

// Quantization of one component: the table and exact reciprocals of its entries.
struct QuantTable
{
    alignas(32) std::array<uint16_t, 64> value {}; // natural order
    alignas(32) std::array<uint32_t, 64> reciprocal {};
    alignas(32) std::array<uint32_t, 64> shift {};

    explicit QuantTable(const std::array<uint16_t, 64> &table);
    QuantTable() = default;
};

// The transform as the format states it, one block at a time: F = C f C^T, each
// coefficient >> 20 then divided by its entry (truncating), in natural order. Rows of the
// block are stride values apart. Returns the mask of the non-zero AC coefficients by
// zig-zag position (bit k for position k). The encoder's own loop is transformBlock,
// which gives the same coefficients.
uint64_t forwardDctQuantize(
    const int32_t *in, ptrdiff_t stride, const QuantTable &quant, int32_t out[64]);
inline uint64_t forwardDctQuantize(const int32_t in[64], const QuantTable &quant, int32_t out[64])
{
    return forwardDctQuantize(in, 8, quant, out);
}

// The encoder state for one picture: tables and predictors of the three components.
struct ScanCoder
{
    std::array<uint16_t, 64> table[2]; // luminance, chrominance (natural order)
    BlockQuant quant[2];
    int lastDc[3] = { 0, 0, 0 };

    explicit ScanCoder(int quality);

    // Codes the Y, Cb and Cr blocks of one MCU.
    template <class Writer>
    bool encodeBlocks(Writer &writer, const int16_t *const coef[3], const uint64_t nz[3])
    {
        return writer.encodeBlock(coef[0], nz[0], lastDc[0], luminanceDcCodes(), luminanceAcCodes())
            && writer.encodeBlock(
                coef[1], nz[1], lastDc[1], chrominanceDcCodes(), chrominanceAcCodes())
            && writer.encodeBlock(
                coef[2], nz[2], lastDc[2], chrominanceDcCodes(), chrominanceAcCodes());
    }

    // Codes the MCU of block column bx of the planes' block row.
    template <class Writer> bool encodeMcu(Writer &writer, const BandPlanes &planes, int32_t bx)
    {
        alignas(32) int16_t coef[3][64];
        uint64_t nz[3];
        const ptrdiff_t stride = planes.stride();
        nz[0] = transformBlock(planes.y(bx), stride, quant[0], coef[0]);
        nz[1] = transformBlock(planes.cb(bx), stride, quant[1], coef[1]);
        nz[2] = transformBlock(planes.cr(bx), stride, quant[1], coef[2]);
        const int16_t *const blocks[3] = { coef[0], coef[1], coef[2] };
        return encodeBlocks(writer, blocks, nz);
    }

    // Codes the MCUs of block columns bx and bx + 1 (the planes have room for the second
    // even where the picture ends in the first; it is coded only when count is 2).
    template <class Writer>
    bool encodeMcuPair(Writer &writer, const BandPlanes &planes, int32_t bx, int count)
    {
        alignas(32) int16_t y[2][64], cb[2][64], cr[2][64];
        uint64_t ny[2], ncb[2], ncr[2];
        const ptrdiff_t stride = planes.stride();
        transformBlockPair(planes.y(bx), stride, quant[0], y, ny);
        transformBlockPair(planes.cb(bx), stride, quant[1], cb, ncb);
        transformBlockPair(planes.cr(bx), stride, quant[1], cr, ncr);
        for (int i = 0; i < count; ++i) {
            const int16_t *const blocks[3] = { y[i], cb[i], cr[i] };
            const uint64_t nz[3] = { ny[i], ncb[i], ncr[i] };
            if (!encodeBlocks(writer, blocks, nz))
                return false;
        }
        return true;
    }

    // The DC values the MCU of block column bx leaves in the predictors.
    void takeDcFrom(const BandPlanes &planes, int32_t bx);
};

} // namespace korimo
