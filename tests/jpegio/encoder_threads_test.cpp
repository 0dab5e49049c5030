// The scan coded in pieces on several threads gives the serial encoder's bytes, with the
// seams between pieces at every awkward place; the thread count follows KORIMO_THREADS.
#include "engine/worker_threads.h"
#include "jpegio/huffman_writer.h"
#include "jpegio/jpeg_encoder.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace korimo {
namespace {

struct ByteSink
{
    std::vector<uint8_t> bytes;
    void put(uint8_t b) { bytes.push_back(b); }
    void put4(uint32_t w)
    {
        for (int s = 24; s >= 0; s -= 8)
            bytes.push_back(uint8_t(w >> s));
    }
};

// The scan's bit string stuffed the plainest way: bit by bit, a zero after every 0xFF,
// the last byte completed with 1 bits.
std::vector<uint8_t> stuffedOneBitAtATime(const std::vector<bool> &bits)
{
    std::vector<uint8_t> out;
    unsigned byte = 0;
    int count = 0;
    auto push = [&](bool bit) {
        byte = (byte << 1) | unsigned(bit);
        if (++count == 8) {
            out.push_back(uint8_t(byte));
            if (byte == 0xFF)
                out.push_back(0);
            byte = 0;
            count = 0;
        }
    };
    for (bool bit : bits)
        push(bit);
    while (count)
        push(true);
    return out;
}

// Pieces coded apart and joined give the bytes of the whole bit string stuffed in one go,
// wherever a piece ends: mid-byte, on a byte boundary, inside or just after a 0xFF byte,
// with or without whole words.
TEST(EncoderSeams, JoinedPiecesAreStuffedAsOneStream)
{
    std::mt19937 random(7);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<bool> all;
        ByteSink joinedBytes;
        HuffmanWriter<ByteSink> joined(joinedBytes);
        const int pieces = 1 + trial % 5;
        for (int p = 0; p < pieces; ++p) {
            SegmentBits segment;
            HuffmanWriter<SegmentBits, false> writer(segment);
            // Runs of ones make 0xFF bytes at every alignment.
            const int symbols = int(random() % 12);
            for (int s = 0; s < symbols; ++s) {
                const int n = 1 + int(random() % 27);
                const uint32_t value = random() % 3 == 0 ? (1u << n) - 1 : uint32_t(random());
                writer.putBits(value, n);
                for (int b = n - 1; b >= 0; --b)
                    all.push_back((value >> b) & 1);
            }
            writer.flush();
            joined.putSegment(segment);
        }
        joined.flush();
        ASSERT_EQ(joinedBytes.bytes, stuffedOneBitAtATime(all)) << "trial " << trial;
    }
}

std::vector<uint8_t> encode(const Pixmap &picture, int quality, int threads, int segmentRows)
{
    EncodeRequest request;
    request.pixels = picture.Pixels.data();
    request.width = picture.Width;
    request.height = picture.Height;
    request.quality = quality;
    request.threads = threads;
    request.segmentRows = segmentRows;
    std::vector<uint8_t> bytes;
    EXPECT_EQ(encodeJpegMemory(request, bytes), kSaveOk);
    return bytes;
}

// One-block-wide pictures put a seam after every MCU; odd heights end on a partial block
// row; noise at quality 100 is full of 0xFF bytes, and quality 1 leaves pieces of a few
// bits each.
TEST(EncoderSeams, PiecesOnSeveralThreadsGiveTheSerialBytes)
{
    struct Case
    {
        int32_t width, height;
        bool noise;
    };
    const Case cases[]
        = { { 1, 1, true }, { 8, 8, true }, { 1, 64, true }, { 7, 101, true }, { 9, 17, false },
              { 64, 9, true }, { 100, 75, false }, { 333, 41, true }, { 17, 250, false } };
    for (const Case &c : cases) {
        const Pixmap picture = c.noise ? test::noisePicture(c.width, c.height, 11)
                                       : test::gradientPicture(c.width, c.height);
        for (int quality : { 1, 50, 90, 100 }) {
            const auto serial = encode(picture, quality, 1, 0);
            for (int threads : { 1, 2, 4 })
                for (int rows : { 1, 2, 3, 7 })
                    ASSERT_EQ(encode(picture, quality, threads, rows), serial)
                        << c.width << "x" << c.height << " q" << quality << " threads " << threads
                        << " rows " << rows;
        }
    }
}

EncodeRequest protectedRequest(
    const Pixmap &picture, const Pixmap &base, const std::vector<uint8_t> &blockMap)
{
    EncodeRequest request;
    request.pixels = picture.Pixels.data();
    request.width = picture.Width;
    request.height = picture.Height;
    request.blockMap = blockMap.data();
    request.blockMapBytes = int32_t(blockMap.size());
    request.basePixels = base.Pixels.data();
    request.key = { 'k', 'e', 'y' };
    request.storeKey = true;
    return request;
}

// The restore data is coded on the same threads; the file is the serial one, and a save
// whose restore data does not fit is refused there as well.
TEST(EncoderSeams, RestoreDataOnTheThreadsGivesTheSerialBytes)
{
    const Pixmap base = test::noisePicture(200, 120, 5);
    const Pixmap shown = test::gradientPicture(200, 120);
    std::vector<uint8_t> someBlocks(size_t((25 * 15 + 7) / 8), 0);
    for (size_t i = 0; i < someBlocks.size(); i += 3)
        someBlocks[i] = 0xA5;
    EncodeRequest request = protectedRequest(shown, base, someBlocks);
    request.threads = 1;
    std::vector<uint8_t> serial, pieces;
    ASSERT_EQ(encodeJpegMemory(request, serial), kSaveOk);
    request.threads = 3;
    request.segmentRows = 1;
    ASSERT_EQ(encodeJpegMemory(request, pieces), kSaveOk);
    EXPECT_EQ(pieces, serial);

    const Pixmap noise = test::noisePicture(256, 256, 3);
    const std::vector<uint8_t> everyBlock(size_t(32 * 32 / 8), 0xFF);
    request = protectedRequest(noise, noise, everyBlock);
    request.quality = 100;
    request.threads = 2;
    request.segmentRows = 1;
    EXPECT_EQ(encodeJpegMemory(request, pieces), kSaveRestoreTooLarge);
    EXPECT_TRUE(pieces.empty());
}

// The file is created once the restore data is known to fit, by whichever thread gets to
// the headers: a folder that cannot take it fails the save as on one thread, and nothing
// is left behind.
TEST(EncoderSeams, FileThatCannotBeCreatedFailsOnThreadsToo)
{
    const test::TempDir dir;
    const Pixmap picture = test::noisePicture(64, 64, 2);
    EncodeRequest request;
    request.pixels = picture.Pixels.data();
    request.width = picture.Width;
    request.height = picture.Height;
    request.threads = 2;
    request.segmentRows = 1;
    EXPECT_EQ(encodeJpegFile(dir.file("missing/folder.jpg"), request), kSaveCreateFailed);
    ASSERT_EQ(encodeJpegFile(dir.file("made.jpg"), request), kSaveOk);
    std::vector<uint8_t> bytes;
    request.threads = 1;
    request.segmentRows = 0;
    ASSERT_EQ(encodeJpegMemory(request, bytes), kSaveOk);
    EXPECT_EQ(test::readFile(dir.file("made.jpg")), bytes);
}

TEST(EncoderThreads, CountFollowsKorimoThreads)
{
    const char *saved = std::getenv("KORIMO_THREADS");
    const std::string kept = saved ? saved : "";
    unsetenv("KORIMO_THREADS");
    const int cores = workerThreadCount();
    EXPECT_GE(cores, 1);
    for (const auto &[text, expected] : std::vector<std::pair<const char *, int>> { { "1", 1 },
             { "3", 3 }, { "256", 256 }, { "0", cores }, { "-2", cores }, { "257", cores },
             { "two", cores }, { "", cores }, { "4x", cores } }) {
        setenv("KORIMO_THREADS", text, 1);
        EXPECT_EQ(workerThreadCount(), expected) << "'" << text << "'";
    }
    if (saved)
        setenv("KORIMO_THREADS", kept.c_str(), 1);
    else
        unsetenv("KORIMO_THREADS");
}

} // namespace
} // namespace korimo
