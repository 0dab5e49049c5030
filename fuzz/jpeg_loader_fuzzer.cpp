// Fuzzes the JPEG loader: any bytes as a file, read with a typed key, and whatever restore
// data comes out put back into an edit document of the picture.
#include "engine/edit_image.h"
#include "jpegio/cipher.h"
#include "jpegio/jpeg_decoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // 16 megapixels keeps a decoded picture far below the fuzzer's memory budget.
    korimo::setDecodePixelLimit(int64_t(1) << 24);
    korimo::SetCipherKey(korimo::CipherDirection::Decipher, "fuzz");
    korimo::DecodedImage out;
    if (korimo::decodeJpegMemory(data, size, out) != 0)
        return 0;
    if (out.Restore) {
        auto img = korimo::EditImage::CreateEditImage(out.Width, out.Height, nullptr,
                                                      out.Pixels.Pixels.data());
        if (img)
            img->RestoreStoredBlocks(*out.Restore);
    }
    return 0;
}
