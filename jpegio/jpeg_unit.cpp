#include "jpegio/jpeg_unit.h"

#include "engine/edit_image.h"
#include "jpegio/bitmap_reader.h"
#include "jpegio/jpeg_decoder.h"
#include "jpegio/jpeg_encoder.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace korimo {

bool readWholeFile(const std::string &path, std::vector<uint8_t> &bytes)
{
    bytes.clear();
    struct FileCloser
    {
        void operator()(FILE *f) const { std::fclose(f); }
    };
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return false;
    struct stat st;
    if (fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    try {
        // Room for the whole file in one read, and never less than 4 KiB.
        bytes.reserve(std::max<size_t>(size_t(st.st_size), 4096));
        bytes.resize(size_t(st.st_size));
    } catch (const std::bad_alloc &) {
        return false;
    }
    const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file.get());
    bytes.resize(got);
    return !std::ferror(file.get());
}

int TJpegUnit::LoadImage(const std::string &path)
{
    FileType = FileExtType(path);
    auto decoded = std::make_unique<DecodedImage>();
    if (FileType == ftJPEG) {
        std::vector<uint8_t> bytes;
        if (!readWholeFile(path, bytes) || bytes.empty())
            return -1;
        if (decodeJpegMemory(bytes.data(), bytes.size(), *decoded) != 0)
            return -1;
        KeyFailed = decoded->KeyFailed != 0;
        RestoreData = std::move(decoded->Restore);
        Comment = decoded->Comment.value_or(std::string());
    } else if (FileType == ftBMP) {
        if (loadBitmapFile(path, *decoded) != 0)
            return -1;
    } else {
        return -1;
    }
    FileSize = decoded->FileSize;
    Image = std::move(decoded);
    return 0;
}

SaveResult TJpegUnit::SaveImage(const std::string &path, const EditImage &image)
{
    EncodeRequest request;
    setDocumentPicture(request, image);
    request.quality = Quality;
    request.comment = Comment;
    std::memcpy(request.key.data(), Key.data(), std::min<size_t>(Key.size(), 15));
    request.storeKey = StoreKey;
    return encodeJpegFile(path, request);
}

} // namespace korimo
