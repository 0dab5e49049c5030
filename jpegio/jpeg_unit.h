// TJpegUnit: one load or one save of a picture file. Reading takes JPEG files (libjpeg)
// and bitmap files; writing always produces a baseline JPEG with our own encoder.
#pragma once

#include "browser/core/file_types.h"
#include "jpegio/decoded_image.h"
#include "jpegio/jpeg_decoder.h"
#include "jpegio/save_result.h"

#include <memory>
#include <string>

namespace korimo {

class EditImage;

class TJpegUnit
{
public:
    std::string Comment; // comment to write / comment read (CP932 bytes)
    std::string Key; // key for the restore data (CP932 bytes, first 15 used)
    int Quality = 90;
    bool StoreKey = false;
    bool KeyFailed = false;
    std::unique_ptr<korimo::RestoreData> RestoreData;
    int64_t FileSize = 0;
    TFileExtType FileType = ftOTHER;
    std::unique_ptr<DecodedImage> Image; // the last successful load; caller may take it
    ReadFailure Failure = ReadFailure::None; // why the last load failed

    // 0 on success, -1 on failure. The kind comes from FileExtType, so a kind switched
    // off in the options does not load. Install the decipher key (SetCipherKey) first.
    int LoadImage(const std::string &path);
    // As LoadImage, but reads only the headers: Image holds the size, the comment, the
    // code texts and the restore data, and no pixels. A picture too large to decode
    // still answers.
    int LoadHeaders(const std::string &path);
    // As LoadImage for a JPEG file, with the pixels handed to sink as they are decoded
    // (Image then holds no pixels); other kinds fail with ReadFailure::Unsupported.
    int LoadRows(const std::string &path, const DecodedRowSink &sink);

    // Encodes the picture the document shows (after PrepareSave), with the restore data
    // of its BlockMap and BasePixels. kSaveOk or the reason it failed; on failure an
    // existing file at path is left untouched.
    SaveResult SaveImage(const std::string &path, const EditImage &image);

private:
    int load(const std::string &path, bool headersOnly, const DecodedRowSink *sink = nullptr);
};

} // namespace korimo
