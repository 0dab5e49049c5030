// Fuzzes the JPEG loader: any bytes as a file, read with a typed key (whole and headers
// only), and whatever restore data comes out put back into an edit document of the
// picture; then the plain loader the view and the slideshow use.
#include "engine/edit_image.h"
#include "jpegio/cipher.h"
#include "jpegio/decode_budget.h"
#include "jpegio/jpeg_decoder.h"
#include "jpegio/plain_jpeg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // 48 MB of pixels keeps a decoded picture far below the fuzzer's memory limit.
    korimo::setDecodeBudgetBytes(int64_t(48) << 20);
    korimo::SetCipherKey(korimo::CipherDirection::Decipher, "fuzz");
    korimo::DecodedImage headers;
    const int headersRc = korimo::readJpegHeaderMemory(data, size, headers);
    korimo::DecodedImage out;
    if (korimo::decodeJpegMemory(data, size, out) == 0) {
        // A picture that loads has headers that read, and the size they declare.
        if (headersRc != 0 || headers.Width != out.Width || headers.Height != out.Height)
            std::abort();
        if (out.Restore) {
            auto img = korimo::EditImage::CreateEditImage(
                out.Width, out.Height, nullptr, out.Pixels.Pixels.data());
            if (img)
                img->RestoreStoredBlocks(*out.Restore);
        }
    }
    korimo::Pixmap plain;
    korimo::decodePlainJpeg(data, size, plain);
    return 0;
}
