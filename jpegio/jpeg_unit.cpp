/*
 * Loads or saves one picture file for TJpegUnit, choosing the reader by the file's extension type.
 * JPEG files are read whole into memory, capped at the decode budget, and handed to the decoder in
 * one of three modes; bitmap files go to the bitmap reader. A successful load moves the results
 * into the public members; a failure sets only FileType and Failure. Saving fills an EncodeRequest
 * from the document and the unit's settings.
 */
#include "jpegio/jpeg_unit.h"

#include "engine/edit_image.h"
#include "jpegio/bitmap_reader.h"
#include "jpegio/decode_budget.h"
#include "jpegio/input_file.h"
#include "jpegio/jpeg_decoder.h"
#include "jpegio/jpeg_encoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace korimo {

namespace {

// A JPEG file is never larger than the pixels it may decode to; one that is would only
// take memory before its header could be checked.
ReadFailure readJpegFile(const std::string &path, std::vector<uint8_t> &bytes)
{
    // The cap is the decode budget, since a larger file could not decode within it.
    switch (readWholeFile(path, bytes, decodeBudgetBytes())) {
    case WholeFileRead::Ok:
        // An empty file is invalid data, not an unreadable one.
        return bytes.empty() ? ReadFailure::Invalid : ReadFailure::None;
    case WholeFileRead::TooLarge:
        return ReadFailure::TooLarge;
    case WholeFileRead::Unreadable:
        break;
    }
    return ReadFailure::Unreadable;
}

ReadFailure jpegFailure(int rc)
{
    // Decoder codes map as 0 to None, kDecodeTooLarge to TooLarge and any other code to Invalid.
    return rc == 0              ? ReadFailure::None
        : rc == kDecodeTooLarge ? ReadFailure::TooLarge
                                : ReadFailure::Invalid;
}

} // namespace

int TJpegUnit::load(const std::string &path, bool headersOnly, const DecodedRowSink *sink)
{
    FileType = FileExtType(path);
    Failure = ReadFailure::None;
    auto decoded = std::make_unique<DecodedImage>();
    if (FileType == ftJPEG) {
        std::vector<uint8_t> bytes;
        Failure = readJpegFile(path, bytes);
        if (Failure == ReadFailure::None)
            Failure = jpegFailure(headersOnly
                    ? readJpegHeaderMemory(bytes.data(), bytes.size(), *decoded)
                    : sink ? decodeJpegRows(bytes.data(), bytes.size(), *decoded, *sink)
                           : decodeJpegMemory(bytes.data(), bytes.size(), *decoded));
    } else if (sink) {
        // Row delivery exists only for JPEG, so a sink with another kind fails.
        Failure = ReadFailure::Unsupported;
    } else if (FileType == ftBMP) {
        Failure = headersOnly ? readBitmapInfo(path, *decoded) : readBitmapFile(path, *decoded);
    } else {
        Failure = ReadFailure::Unsupported;
    }
    // On failure the other members keep what an earlier load left.
    if (Failure != ReadFailure::None)
        return -1;
    KeyFailed = decoded->KeyFailed != 0;
    // A header-only load leaves RestoreData from before untouched.
    if (!headersOnly)
        RestoreData = std::move(decoded->Restore);
    Comment = decoded->Comment.value_or(std::string());
    FileSize = decoded->FileSize;
    Image = std::move(decoded);
    return 0;
}

int TJpegUnit::LoadImage(const std::string &path)
{
    return load(path, false);
}

int TJpegUnit::LoadHeaders(const std::string &path)
{
    return load(path, true);
}

int TJpegUnit::LoadRows(const std::string &path, const DecodedRowSink &sink)
{
    return load(path, false, &sink);
}

SaveResult TJpegUnit::SaveImage(const std::string &path, const EditImage &image)
{
    EncodeRequest request;
    setDocumentPicture(request, image);
    request.quality = Quality;
    request.comment = Comment;
    // At most 15 bytes are copied into the 16-byte key; the rest keeps its zero start.
    std::memcpy(request.key.data(), Key.data(), std::min<size_t>(Key.size(), 15));
    request.storeKey = StoreKey;
    return encodeJpegFile(path, request);
}

} // namespace korimo
