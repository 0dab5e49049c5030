// Fuzzes the restore-data reader behind its cipher: the input is a restore record in
// plain text (header words, flags and payload), which the fuzzer enciphers with the key
// it types and splices into a small picture, so the checks after the checksum are reached
// on every run. A record the reader accepts must be usable as it stands.
//
// Input: B, R, N, D (16 bits each, big-endian), one flag byte, then the payload. Flag bit
// 0 keeps the checksum right (else the next two bytes are S); bits 1-3 choose the chunk
// size (2^(bits + 5) bytes); bit 4 stores the key in the header.
//
// With KORIMO_RESTORE_SEEDS=DIR set, the fuzzer instead writes seeds made from records of
// our own encoder to DIR and exits.
#include "engine/display_buffer.h"
#include "engine/edit_image.h"
#include "jpegio/cipher.h"
#include "jpegio/decode_budget.h"
#include "jpegio/jpeg_decoder.h"
#include "jpegio/jpeg_encoder.h"
#include "jpegio/restore_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 40, kHeight = 24, kQuality = 75;
const char *const kKey = "fuzz";

korimo::Pixmap picture()
{
    korimo::Pixmap p;
    korimo::allocatePixmap(p, kWidth, kHeight);
    for (size_t i = 0; i < p.Pixels.size(); ++i)
        p.Pixels[i] = uint8_t((i * 37) ^ (i >> 5));
    return p;
}

// Our encoder's file of the picture, with the rectangle masked and its restore data.
std::vector<uint8_t> encode(const korimo::Rect &masked)
{
    korimo::Pixmap base = picture();
    korimo::DisplayBuffer display;
    display.allocate(kWidth, kHeight);
    auto img
        = korimo::EditImage::CreateEditImage(kWidth, kHeight, display.bits(), base.Pixels.data());
    if (!masked.isEmpty()) {
        img->AddLayer();
        img->SelectLayer(1);
        img->WorkRect = masked;
        img->SetRegionRect(false);
        img->SelectLayer(0);
        img->SetVisibleBits(0b11);
    }
    img->RefreshAll();
    img->PrepareSave();
    korimo::EncodeRequest request;
    request.pixels = img->Snapshot.data();
    request.width = kWidth;
    request.height = kHeight;
    request.quality = kQuality;
    request.blockMap = img->BlockMap.data();
    request.blockMapBytes = img->BlockMapBytes;
    request.basePixels = img->BasePixels;
    std::memcpy(request.key.data(), kKey, std::strlen(kKey));
    std::vector<uint8_t> out;
    korimo::encodeJpegMemory(request, out);
    return out;
}

size_t sofEnd(const std::vector<uint8_t> &jpeg)
{
    size_t i = 2;
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF) {
        const size_t length = 2 + ((size_t(jpeg[i + 2]) << 8) | jpeg[i + 3]);
        if (jpeg[i + 1] == 0xC0)
            return i + length;
        i += length;
    }
    return 0;
}

const std::vector<uint8_t> &plainFile()
{
    static const std::vector<uint8_t> file = encode(korimo::Rect());
    return file;
}

// The seeds: records of our encoder, taken apart into the fuzzer's input form.
void writeSeeds(const char *dir)
{
    const korimo::Rect rects[]
        = { { 0, 0, 8, 8 }, { 0, 0, 40, 24 }, { 5, 3, 37, 21 }, { 32, 16, 40, 24 } };
    int n = 0;
    for (const korimo::Rect &r : rects) {
        const std::vector<uint8_t> file = encode(r);
        std::vector<uint8_t> seed, payload;
        for (size_t i = 2; i + 4 <= file.size() && file[i] == 0xFF;) {
            const size_t length = 2 + ((size_t(file[i + 2]) << 8) | file[i + 3]);
            if (file[i + 1] == 0xE9)
                seed.assign(file.begin() + long(i) + 11, file.begin() + long(i) + 19);
            if (file[i + 1] == 0xEB)
                payload.insert(
                    payload.end(), file.begin() + long(i) + 4, file.begin() + long(i + length));
            if (file[i + 1] == 0xDA)
                break;
            i += length;
        }
        korimo::SetCipherKey(korimo::CipherDirection::Decipher, kKey);
        korimo::Cipher(payload.data(), payload.size());
        seed.push_back(0x01 | (n % 4) << 1);
        seed.insert(seed.end(), payload.begin(), payload.end());
        const std::string name = std::string(dir) + "/record-" + std::to_string(n++);
        if (FILE *f = std::fopen(name.c_str(), "wb")) {
            std::fwrite(seed.data(), 1, seed.size(), f);
            std::fclose(f);
        }
    }
}

void put16(std::vector<uint8_t> &out, unsigned v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (const char *dir = std::getenv("KORIMO_RESTORE_SEEDS")) {
        writeSeeds(dir);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 9)
        return 0;
    korimo::setDecodeBudgetBytes(int64_t(48) << 20);
    const unsigned words[4] = { unsigned(data[0] << 8 | data[1]), unsigned(data[2] << 8 | data[3]),
        unsigned(data[4] << 8 | data[5]), unsigned(data[6] << 8 | data[7]) };
    const uint8_t flags = data[8];
    size_t at = 9;
    unsigned checksum = 0;
    if (!(flags & 1)) {
        if (size < 11)
            return 0;
        checksum = unsigned(data[9] << 8 | data[10]);
        at = 11;
    }
    std::vector<uint8_t> payload(data + at, data + size);
    payload.resize((payload.size() + 7) & ~size_t(7), 0);
    if (flags & 1) {
        for (uint8_t b : payload)
            checksum += b;
        checksum &= 0xFFFF;
    }
    korimo::SetCipherKey(korimo::CipherDirection::Encipher, kKey);
    korimo::Cipher(payload.data(), payload.size());

    std::vector<uint8_t> segments = { 0xFF, 0xE9 };
    const bool storeKey = flags & 0x10;
    put16(segments, storeKey ? 35 : 19);
    segments.insert(segments.end(), { 'H', 'B', 'X', 'X', 0 });
    put16(segments, storeKey ? 0x0102 : 0x0101);
    for (unsigned w : words)
        put16(segments, w);
    put16(segments, checksum);
    if (storeKey) {
        uint8_t key[16] = { 'f', 'u', 'z', 'z' };
        korimo::SetCipherKey(korimo::CipherDirection::Encipher, korimo::KeyWrapKey);
        korimo::Cipher(key, sizeof key);
        segments.insert(segments.end(), key, key + sizeof key);
    }
    const size_t chunk = size_t(32) << ((flags >> 1) & 7);
    for (size_t i = 0; i < payload.size(); i += chunk) {
        const size_t n = std::min(chunk, payload.size() - i);
        segments.push_back(0xFF);
        segments.push_back(0xEB);
        put16(segments, unsigned(n + 2));
        segments.insert(segments.end(), payload.begin() + long(i), payload.begin() + long(i + n));
    }
    std::vector<uint8_t> file = plainFile();
    const size_t sof = sofEnd(file);
    if (sof == 0)
        std::abort();
    file.insert(file.begin() + long(sof), segments.begin(), segments.end());

    korimo::SetCipherKey(korimo::CipherDirection::Decipher, storeKey ? "other" : kKey);
    korimo::DecodedImage out;
    if (korimo::decodeJpegMemory(file.data(), file.size(), out) != 0)
        std::abort(); // the picture itself is sound: restore data never fails its load
    if (!out.Restore)
        return 0;
    const korimo::RestoreData &r = *out.Restore;
    // What the reader accepts agrees with itself and with the picture.
    if (r.Bitmap.size() != r.BitmapLength || r.BitmapLength != 2
        || r.BlockPixels.size() != size_t(r.BlockCount) * korimo::kStoredBlockBytes
        || r.BlockCount == 0 || out.KeyFailed || out.RestoreDamaged)
        std::abort();
    auto img = korimo::EditImage::CreateEditImage(
        out.Width, out.Height, nullptr, out.Pixels.Pixels.data());
    img->RestoreStoredBlocks(r);
    return 0;
}
