// The encoder and the composition of the edit document into the display.
#include "bench/bench_pictures.h"
#include "engine/display_buffer.h"
#include "engine/edit_image.h"
#include "engine/geometry.h"
#include "jpegio/jpeg_decoder.h"
#include "jpegio/jpeg_encoder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korimo;

// Builds an encode request that points into the photo made once by photoPicture, so the pointer
// stays valid for every benchmark. Quality is 90 and threads keep their default.
EncodeRequest photoRequest()
{
    const Pixmap &photo = bench::photoPicture();
    EncodeRequest request;
    request.pixels = photo.Pixels.data();
    request.width = photo.Width;
    request.height = photo.Height;
    request.quality = 90;
    return request;
}

// The output vector is reused across iterations, so after the first run the encoder can write into
// storage already allocated.
void encodeLoop(benchmark::State &state, const EncodeRequest &request)
{
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        encodeJpegMemory(request, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Reports the size of the last encoding. It is 0 if the loop never ran.
    state.counters["bytes"] = double(bytes.size());
}

// On every core, and on one (the serial path).
void BM_EncodePhoto(benchmark::State &state)
{
    encodeLoop(state, photoRequest());
}
BENCHMARK(BM_EncodePhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodePhotoSerial(benchmark::State &state)
{
    EncodeRequest request = photoRequest();
    request.threads = 1;
    encodeLoop(state, request);
}
BENCHMARK(BM_EncodePhotoSerial)->Unit(benchmark::kMillisecond)->UseRealTime();

// The restore data on top of the encoder alone: a 400 x 400 area inverted, its blocks
// stored enciphered.
void BM_EncodeProtected(benchmark::State &state)
{
    const Pixmap &photo = bench::photoPicture();
    Pixmap shown = photo;
    const Rect area { 2000, 1500, 2400, 1900 };
    // Counts 8 x 8 blocks with partial edge blocks rounded up. A 6000 x 4000 photo gives 750 x 500
    // = 375000 blocks.
    const int32_t columns = (photo.Width + 7) / 8, rows = (photo.Height + 7) / 8;
    // Holds one bit per block, rounded up to whole bytes: 375000 bits make 46875 bytes.
    std::vector<uint8_t> blockMap(size_t((int64_t(columns) * rows + 7) / 8), 0);
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x) {
            for (int c = 0; c < 3; ++c)
                shown.row(y)[x * 3 + c] ^= 0xFF;
            // Blocks are numbered row by row, and the bit is set most significant first. For
            // example, block 5 lands in byte 0 as 0x80 >> 5 = 0x04. The area covers block columns
            // 250 to 299 and block rows 187 to 237.
            const int64_t block = int64_t(y / 8) * columns + x / 8;
            blockMap[size_t(block >> 3)] |= uint8_t(0x80 >> (block & 7));
        }
    EncodeRequest request = photoRequest();
    request.pixels = shown.Pixels.data();
    request.blockMap = blockMap.data();
    request.blockMapBytes = int32_t(blockMap.size());
    // The unaltered photo is the base. It differs from the shown pixels only inside the inverted
    // area.
    request.basePixels = photo.Pixels.data();
    request.key = { 'b', 'e', 'n', 'c', 'h' };
    encodeLoop(state, request);
}
BENCHMARK(BM_EncodeProtected)
        ->Name("BM_EncodeProtected/vs:BM_EncodePhoto")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

void BM_DecodePhoto(benchmark::State &state)
{
    std::vector<uint8_t> bytes;
    // Encodes once, outside the timed loop, so only decoding is measured.
    encodeJpegMemory(photoRequest(), bytes);
    for (auto _ : state) {
        // A fresh DecodedImage each iteration means its allocation is timed too.
        DecodedImage out;
        decodeJpegMemory(bytes.data(), bytes.size(), out);
        benchmark::DoNotOptimize(out.Pixels.Pixels.data());
    }
}
BENCHMARK(BM_DecodePhoto)->Unit(benchmark::kMillisecond);

// Composition of the whole picture: no layers, and two visible layers with regions.
void BM_ComposeDisplay(benchmark::State &state)
{
    Pixmap base = bench::photoPicture();
    DisplayBuffer display;
    display.allocate(base.Width, base.Height);
    auto img = EditImage::CreateEditImage(base.Width, base.Height, display.bits(),
                                          base.Pixels.data());
    // The argument is the number of layers added. Layer i + 1 gets a 2000 x 2000 work rectangle
    // shifted 500 pixels right per layer: 500 to 2500, then 1000 to 3000.
    for (int i = 0; i < state.range(0); ++i) {
        img->AddLayer();
        img->SelectLayer(i + 1);
        img->WorkRect = { 500 * (i + 1), 400, 500 * (i + 1) + 2000, 2400 };
        img->SetRegionRect(false);
    }
    img->SelectLayer(0);
    // Sets the three low bits, matching layer 0 and the up to two added layers.
    img->VisibleBits = 0b111;
    for (auto _ : state) {
        img->RefreshAll();
        benchmark::DoNotOptimize(display.bits());
    }
}
BENCHMARK(BM_ComposeDisplay)
        ->Arg(0)
        ->Arg(2)
        ->Name("BM_ComposeDisplay/vs:BM_MemcpyPicture")
        ->Unit(benchmark::kMillisecond);

} // namespace
