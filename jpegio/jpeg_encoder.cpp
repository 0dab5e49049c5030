#include "jpegio/jpeg_encoder.h"

#include "jpegio/block_encoder.h"
#include "jpegio/encoder_tables.h"
#include "jpegio/restore_format.h"
#include "jpegio/safe_output_file.h"

#include <new>

namespace korimo {

namespace {

struct MemorySink
{
    std::vector<uint8_t> &bytes;
    void put(uint8_t b) { bytes.push_back(b); }
    void put4(uint32_t w)
    {
        const uint8_t b[4] = { uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w) };
        bytes.insert(bytes.end(), b, b + 4);
    }
    void write(const uint8_t *data, size_t size) { bytes.insert(bytes.end(), data, data + size); }
    void write16(uint16_t v)
    {
        put(uint8_t(v >> 8));
        put(uint8_t(v & 0xFF));
    }
};

template<class Sink>
void writeHeaders(Sink &out, const EncodeRequest &request, const ScanCoder &coder,
                  const std::vector<uint8_t> &restoreSegments)
{
    static const uint8_t soiApp0[] = { 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F',
                                       0x00, 0x01, 0x02, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
                                       0x00 };
    out.write(soiApp0, sizeof soiApp0);

    if (!request.comment.empty()) {
        out.put(0xFF);
        out.put(0xFE);
        out.write16(uint16_t(request.comment.size() + 3));
        out.write(reinterpret_cast<const uint8_t *>(request.comment.data()),
                  request.comment.size());
        out.put(0x00);
    }

    for (int t = 0; t < 2; ++t) {
        out.put(0xFF);
        out.put(0xDB);
        out.write16(67);
        out.put(uint8_t(t));
        for (int k = 0; k < 64; ++k)
            out.put(uint8_t(coder.quant[t].value[kZigZag[size_t(k)]]));
    }

    out.write(kDhtLuminanceDc, sizeof kDhtLuminanceDc);
    out.write(kDhtChrominanceDc, sizeof kDhtChrominanceDc);
    out.write(kDhtLuminanceAc, sizeof kDhtLuminanceAc);
    out.write(kDhtChrominanceAc, sizeof kDhtChrominanceAc);

    const uint8_t sof[] = { 0xFF,
                            0xC0,
                            0x00,
                            0x11,
                            0x08,
                            uint8_t(request.height >> 8),
                            uint8_t(request.height),
                            uint8_t(request.width >> 8),
                            uint8_t(request.width),
                            0x03,
                            0x00,
                            0x11,
                            0x00,
                            0x01,
                            0x11,
                            0x01,
                            0x02,
                            0x11,
                            0x01 };
    out.write(sof, sizeof sof);

    if (!restoreSegments.empty())
        out.write(restoreSegments.data(), restoreSegments.size());

    static const uint8_t sos[] = { 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x00, 0x00, 0x01,
                                   0x11, 0x02, 0x11, 0x00, 0x3F, 0x00 };
    out.write(sos, sizeof sos);
}

template<class Sink>
SaveResult writeScan(Sink &out, const EncodeRequest &request, ScanCoder &coder)
{
    HuffmanWriter<Sink> writer(out);
    const int32_t columns = (request.width + 7) / 8;
    const int32_t rows = (request.height + 7) / 8;
    StripPlanes strip;
    for (int32_t by = 0; by < rows; ++by) {
        strip.convert(request.pixels, request.width, request.height, by);
        for (int32_t bx = 0; bx < columns; ++bx) {
            if (!coder.encodeMcu(writer, strip.y(bx), strip.cb(bx), strip.cr(bx), strip.stride()))
                return kSaveCodingError;
        }
    }
    writer.flush();
    out.put(0xFF);
    out.put(0xD9);
    return kSaveOk;
}

bool validRequest(const EncodeRequest &request)
{
    return request.pixels && request.width > 0 && request.height > 0
            && request.width <= 0xFFFF && request.height <= 0xFFFF
            && request.comment.size() <= 0xFFFF - 3;
}

} // namespace

SaveResult encodeJpegFile(const std::string &path, const EncodeRequest &request)
{
    if (!validRequest(request))
        return kSaveNoPicture;
    std::vector<uint8_t> restoreSegments;
    const SaveResult restore = buildRestoreSegments(request, restoreSegments);
    if (restore != kSaveOk)
        return restore;
    ScanCoder coder(request.quality);
    SafeOutputFile out;
    if (!out.open(path))
        return kSaveCreateFailed;
    writeHeaders(out, request, coder, restoreSegments);
    const SaveResult scan = writeScan(out, request, coder);
    if (scan != kSaveOk)
        return scan; // the temporary file is discarded, the target untouched
    if (!out.commit())
        return kSaveWriteFailed;
    return kSaveOk;
}

SaveResult encodeJpegMemory(const EncodeRequest &request, std::vector<uint8_t> &bytes)
{
    bytes.clear();
    if (!validRequest(request))
        return kSaveNoPicture;
    try {
        std::vector<uint8_t> restoreSegments;
        const SaveResult restore = buildRestoreSegments(request, restoreSegments);
        if (restore != kSaveOk)
            return restore;
        ScanCoder coder(request.quality);
        MemorySink out { bytes };
        writeHeaders(out, request, coder, restoreSegments);
        return writeScan(out, request, coder);
    } catch (const std::bad_alloc &) {
        bytes.clear();
        return kSaveOutOfMemory;
    }
}

} // namespace korimo
