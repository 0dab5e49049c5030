// Reading the picture files korimo-cli and the program take besides JPEG: bitmaps (plain
// 24 bits and 32 bits through 11-11-10 colour masks) and PPM, each against a copy of the
// same picture; and the cost of one decode-budget check, which every decode makes.
#include "bench/bench_pictures.h"
#include "jpegio/bitmap_reader.h"
#include "jpegio/decode_budget.h"
#include "jpegio/ppm_reader.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using korimo::bench::photoPicture;

// Appends v as four bytes, least significant first, which is the byte order of the bitmap header
// fields.
void put32(std::vector<uint8_t> &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// A bottom-up bitmap of the photo: 24 bits, or 32 bits with 11-11-10 masks.
std::vector<uint8_t> bitmapOf(const korimo::Pixmap &p, bool masks)
{
    // Bitmap rows are padded to four bytes: a width of 5 gives 15 bytes, and (15 + 3) & ~3 rounds
    // that up to 16. The 32-bit rows use four bytes a pixel and need no padding.
    const uint32_t stride = masks ? uint32_t(p.Width) * 4 : (uint32_t(p.Width) * 3 + 3) & ~3u;
    // The 54 bytes are the 14-byte file header and the 40-byte info header; the masks add three
    // more 32-bit fields.
    const uint32_t offset = 54 + (masks ? 12 : 0);
    std::vector<uint8_t> b = { 'B', 'M' };
    put32(b, offset + stride * uint32_t(p.Height));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, uint32_t(p.Width));
    put32(b, uint32_t(p.Height));
    // Planes (1) and bits per pixel are written together as two 16-bit fields in one 32-bit value.
    put32(b, 1 | ((masks ? 32u : 24u) << 16));
    // Compression 3 marks the colour masks as present; 0 means plain pixels.
    put32(b, masks ? 3 : 0);
    for (int i = 0; i < 5; ++i)
        put32(b, 0);
    if (masks) {
        put32(b, 0xFFE00000);
        put32(b, 0x001FFC00);
        put32(b, 0x000003FF);
    }
    // Rows go from last to first, because a positive height in the header means the first stored
    // row is the bottom one.
    for (int32_t y = p.Height - 1; y >= 0; --y) {
        const uint8_t *row = p.row(y);
        if (!masks) {
            b.insert(b.end(), row, row + p.rowStride());
            b.resize(b.size() + (stride - p.rowStride()), 0);
            continue;
        }
        // Red (row[2]) is scaled to 11 bits at the top, green to 11 bits below it and blue
        // (row[0]) to 10 bits: 255 becomes 2047, 2047 and 1023.
        for (int32_t x = 0; x < p.Width; ++x, row += 3)
            put32(b,
                uint32_t(row[2]) * 2047 / 255 << 21 | uint32_t(row[1]) * 2047 / 255 << 10
                    | uint32_t(row[0]) * 1023 / 255);
    }
    return b;
}

std::vector<uint8_t> ppmOf(const korimo::Pixmap &p)
{
    const std::string header
        = "P6\n" + std::to_string(p.Width) + " " + std::to_string(p.Height) + "\n255\n";
    std::vector<uint8_t> b(header.begin(), header.end());
    b.insert(b.end(), p.Pixels.begin(), p.Pixels.end());
    return b;
}

template <typename Read>
void readEach(benchmark::State &state, const std::vector<uint8_t> &file, Read read)
{
    for (auto _ : state) {
        korimo::DecodedImage out;
        // A failed read marks the benchmark as errored, so a broken reader cannot pass as a fast
        // one.
        if (read(file.data(), file.size(), out) != korimo::ReadFailure::None)
            state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(out.Pixels.Pixels.data());
    }
    // Throughput counts the picture's pixel bytes rather than the file's, so the figure lines up
    // with the copy yardstick whatever the header and padding add.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(photoPicture().Pixels.size()));
}

void BM_ReadBitmap24(benchmark::State &state)
{
    // Static, so the file is built once, outside every timed loop.
    static const std::vector<uint8_t> file = bitmapOf(photoPicture(), false);
    readEach(state, file, korimo::decodeBitmapMemory);
}
BENCHMARK(BM_ReadBitmap24)
    ->Name("BM_ReadBitmap24/vs:BM_MemcpyPicture")
    ->Unit(benchmark::kMillisecond);

void BM_ReadBitmap32Masks(benchmark::State &state)
{
    static const std::vector<uint8_t> file = bitmapOf(photoPicture(), true);
    readEach(state, file, korimo::decodeBitmapMemory);
}
BENCHMARK(BM_ReadBitmap32Masks)
    ->Name("BM_ReadBitmap32Masks/vs:BM_MemcpyPicture")
    ->Unit(benchmark::kMillisecond);

void BM_ReadPpm(benchmark::State &state)
{
    static const std::vector<uint8_t> file = ppmOf(photoPicture());
    readEach(state, file, korimo::decodePpmMemory);
}
BENCHMARK(BM_ReadPpm)->Name("BM_ReadPpm/vs:BM_MemcpyPicture")->Unit(benchmark::kMillisecond);

void BM_DecodeBudgetCheck(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(korimo::fitsDecodeBudget(6000, 4000));
}
BENCHMARK(BM_DecodeBudgetCheck)->Unit(benchmark::kMicrosecond);

} // namespace
