/*
 * Builds JPEG bytes in memory for the codec tests and reads their marker layout back.
 * encodePicture goes through the project's own encoder, and encodeGreyWithLibjpeg goes through
 * libjpeg's compressor with a memory destination. headerSegments walks the length fields from just
 * after SOI up to SOS. scanData builds on headerSegments and takes the bytes from the end of SOS
 * up to the last two bytes. insertAfterSoi splices raw bytes in after the first two bytes,
 * whatever they hold.
 */
#include "tests/jpegio/jpeg_fixtures.h"

#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

namespace korimo::test {

std::vector<uint8_t> encodePicture(const Pixmap &picture, int quality, const std::string &comment)
{
    EncodeRequest request;
    request.pixels = picture.Pixels.data();
    request.width = picture.Width;
    request.height = picture.Height;
    request.quality = quality;
    request.comment = comment;
    std::vector<uint8_t> bytes;
    // Any result other than kSaveOk throws, so a test stops at the encode instead of comparing an
    // empty vector.
    if (encodeJpegMemory(request, bytes) != kSaveOk)
        throw std::runtime_error("encoding failed");
    return bytes;
}

std::vector<uint8_t> encodeGreyWithLibjpeg(const Pixmap &picture, int quality, bool progressive)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer here; it is copied into the vector and released with
    // free at the end.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(picture.Width);
    cinfo.image_height = JDIMENSION(picture.Height);
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline tables, so every quantization entry stays within 1..255.
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(picture.Width));
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t *src = picture.row(int32_t(cinfo.next_scanline));
        // Only the first byte of each three-byte pixel is kept, because the file has a single grey
        // component.
        for (int32_t x = 0; x < picture.Width; ++x)
            row[size_t(x)] = src[x * 3];
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    free(buffer);
    return out;
}

std::vector<Segment> headerSegments(const std::vector<uint8_t> &jpeg)
{
    std::vector<Segment> out;
    // Starts at 2 to skip SOI; four bytes are needed for the marker and its 16-bit length, and a
    // byte other than 0xFF ends the walk.
    size_t i = 2;
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF) {
        Segment s;
        s.marker = jpeg[i + 1];
        s.offset = i;
        // The stored length counts itself but not the two marker bytes; APP0's field 0x0010 = 16
        // gives 18.
        s.length = 2 + ((size_t(jpeg[i + 2]) << 8) | jpeg[i + 3]);
        out.push_back(s);
        i += s.length;
        // Entropy-coded data follows SOS and has no length field, so the walk stops here.
        if (s.marker == 0xDA)
            break;
    }
    return out;
}

std::vector<uint8_t> scanData(const std::vector<uint8_t> &jpeg)
{
    const auto segments = headerSegments(jpeg);
    if (segments.empty() || segments.back().marker != 0xDA)
        return {};
    const size_t start = segments.back().offset + segments.back().length;
    // The last two bytes are taken to be EOI and are left out.
    return std::vector<uint8_t>(jpeg.begin() + long(start), jpeg.end() - 2);
}

std::vector<uint8_t> insertAfterSoi(const std::vector<uint8_t> &jpeg,
                                    const std::vector<uint8_t> &bytes)
{
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

} // namespace korimo::test
