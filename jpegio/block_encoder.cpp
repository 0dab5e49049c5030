/*
 * Builds the exact reciprocals of a quantization table, a plain reference transform-and-quantize
 * of one block, and ScanCoder's setup. forwardDctQuantize runs exactTransform, divides each
 * shifted coefficient by multiply and shift, and returns the zig-zag mask of the non-zero AC
 * coefficients. ScanCoder's constructor scales both tables to the quality and derives the
 * transform's BlockQuant from each. takeDcFrom reruns one MCU's three transforms only to keep
 * their DC values.
 */
#include "jpegio/block_encoder.h"

namespace korimo {

QuantTable::QuantTable(const std::array<uint16_t, 64> &table)
    : value(table)
{
    // x / q == (x * m) >> s exactly for 0 <= x < 2^15 with m = ceil(2^s / q), s = 15 +
    // ceil(log2 q); the coefficients after the shift by 20 stay far below 2^15.
    for (size_t i = 0; i < 64; ++i) {
        const uint32_t q = table[i];
        int l = 0;
        // l = ceil(log2 q). Example: q = 10 gives l = 4, s = 19 and m = ceil(524288 / 10) = 52429.
        // For x = 25, 25 * 52429 >> 19 = 2, which matches 25 / 10.
        while ((1u << l) < q)
            ++l;
        const int s = 15 + l;
        shift[i] = uint32_t(s);
        reciprocal[i] = uint32_t(((uint64_t(1) << s) + q - 1) / q);
    }
}

uint64_t forwardDctQuantize(
    const int32_t *in, ptrdiff_t stride, const QuantTable &quant, int32_t out[64])
{
    // exactTransform takes 16-bit samples, so each input value is narrowed here.
    int16_t samples[64];
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            samples[i * 8 + j] = int16_t(in[i * stride + j]);
    int32_t f[64];
    exactTransform(samples, 8, f);
    for (size_t n = 0; n < 64; ++n) {
        // The shift floors, and the division below truncates the magnitude toward zero. The sign
        // is put back afterwards.
        const int32_t v = f[n] >> 20;
        const uint32_t magnitude = uint32_t(v < 0 ? -v : v);
        const int32_t q = int32_t((magnitude * quant.reciprocal[n]) >> quant.shift[n]);
        out[n] = v < 0 ? -q : q;
    }
    uint64_t nonZero = 0;
    // k starts at 1 so the DC never sets a bit. kZigZag[k] is the natural index of zig-zag
    // position k, and out is in natural order.
    for (int k = 1; k < 64; ++k)
        if (out[kZigZag[size_t(k)]])
            nonZero |= uint64_t(1) << k;
    return nonZero;
}

ScanCoder::ScanCoder(int quality)
{
    table[0] = scaledQuantTable(kLuminanceQuant, quality);
    table[1] = scaledQuantTable(kChrominanceQuant, quality);
    // quant is derived from table, so the tables must be filled first. table stays in natural
    // order, while BlockQuant holds the entries in the transform's column-by-column order.
    quant[0] = BlockQuant(table[0]);
    quant[1] = BlockQuant(table[1]);
}

void ScanCoder::takeDcFrom(const BandPlanes &planes, int32_t bx)
{
    alignas(32) int16_t coef[64];
    const ptrdiff_t stride = planes.stride();
    transformBlock(planes.y(bx), stride, quant[0], coef);
    // Only coef[0], the quantized DC (F[0][0] sits at index 0 in either order), is kept. The same
    // buffer serves all three components, and Cb and Cr both use the chrominance quantization.
    lastDc[0] = coef[0];
    transformBlock(planes.cb(bx), stride, quant[1], coef);
    lastDc[1] = coef[0];
    transformBlock(planes.cr(bx), stride, quant[1], coef);
    lastDc[2] = coef[0];
}

} // namespace korimo
