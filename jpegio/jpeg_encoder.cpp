/*
 * Writes a baseline JPEG of a B,G,R or R,G,B picture, either into a byte vector or into a
 * temporary file that is committed only on success. Both sinks share one templated path: the
 * restore segments are built first, then the headers, the restore segments and the start of scan,
 * then one interleaved scan and the end marker. encodeTo codes the scan on the calling thread in
 * one piece or splits it into pieces of block rows coded on worker threads. The parallel path
 * joins those pieces strictly in file order through a try-locked writer so output matches the
 * serial result.
 */
#include "jpegio/jpeg_encoder.h"

#include "engine/edit_image.h"
#include "engine/worker_threads.h"
#include "jpegio/block_encoder.h"
#include "jpegio/encoder_tables.h"
#include "jpegio/restore_format.h"
#include "jpegio/safe_output_file.h"
#include "jpegio/scan_segments.h"

#include <atomic>
#include <mutex>
#include <new>

namespace korimo {

namespace {

struct MemorySink
{
    std::vector<uint8_t> &bytes;
    void put(uint8_t b) { bytes.push_back(b); }
    // Big-endian, as JPEG stores multi-byte values.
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
    // Memory needs nothing opened; FileSink's begin creates the file instead.
    bool begin() { return true; }
};

// The file is created only once the restore data is known to fit, just before the
// headers go out.
struct FileSink : SafeOutputFile
{
    explicit FileSink(const std::string &target)
        : path(target)
    {
    }
    bool begin() { return open(path); }
    // A reference: the caller's path string must outlive the sink, as it does in encodeJpegFile.
    const std::string &path;
};

template <class Sink>
void writeHeaders(Sink &out, const EncodeRequest &request, const ScanCoder &coder,
    const std::vector<uint8_t> &restoreSegments)
{
    static const uint8_t soiApp0[] = { 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00,
        0x01, 0x02, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00 };
    out.write(soiApp0, sizeof soiApp0);

    if (!request.comment.empty()) {
        out.put(0xFF);
        out.put(0xFE);
        // The length counts its own two bytes, the comment and the trailing zero byte;
        // validRequest keeps it within 16 bits.
        out.write16(uint16_t(request.comment.size() + 3));
        out.write(
            reinterpret_cast<const uint8_t *>(request.comment.data()), request.comment.size());
        out.put(0x00);
    }

    for (int t = 0; t < 2; ++t) {
        out.put(0xFF);
        out.put(0xDB);
        // Two length bytes, one table-id byte and 64 entries make 67.
        out.write16(67);
        out.put(uint8_t(t));
        for (int k = 0; k < 64; ++k)
            out.put(uint8_t(coder.table[t][kZigZag[size_t(k)]]));
    }

    out.write(kDhtLuminanceDc, sizeof kDhtLuminanceDc);
    out.write(kDhtChrominanceDc, sizeof kDhtChrominanceDc);
    out.write(kDhtLuminanceAc, sizeof kDhtLuminanceAc);
    out.write(kDhtChrominanceAc, sizeof kDhtChrominanceAc);

    // Height and width are stored as 16-bit big-endian values, which is why validRequest caps both
    // at 0xFFFF.
    const uint8_t sof[] = { 0xFF, 0xC0, 0x00, 0x11, 0x08, uint8_t(request.height >> 8),
        uint8_t(request.height), uint8_t(request.width >> 8), uint8_t(request.width), 0x03, 0x00,
        0x11, 0x00, 0x01, 0x11, 0x01, 0x02, 0x11, 0x01 };
    out.write(sof, sizeof sof);

    // The restore segments sit between the frame header and the start of scan.
    if (!restoreSegments.empty())
        out.write(restoreSegments.data(), restoreSegments.size());

    static const uint8_t sos[]
        = { 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x00, 0x00, 0x01, 0x11, 0x02, 0x11, 0x00, 0x3F, 0x00 };
    out.write(sos, sizeof sos);
}

ScanPicture pictureOf(const EncodeRequest &request)
{
    ScanPicture picture;
    picture.width = request.width;
    picture.height = request.height;
    picture.rows.pixels = request.pixels;
    // A zero stride means tightly packed top-down rows of width * 3 bytes; a negative one walks
    // rows bottom-up.
    picture.rows.stride = request.rowStride ? request.rowStride : ptrdiff_t(request.width) * 3;
    picture.rows.compose = request.composeRow;
    picture.rows.rgb = request.rgbRows;
    return picture;
}

template <class Sink> void writeEnd(Sink &out, HuffmanWriter<Sink> &writer)
{
    // Flushes the last partial byte of scan bits before the end-of-image marker.
    writer.flush();
    out.put(0xFF);
    out.put(0xD9);
}

template <class Sink>
SaveResult encodeSerial(
    Sink &out, const EncodeRequest &request, const ScanPicture &picture, ScanCoder &coder)
{
    std::vector<uint8_t> restoreSegments;
    // Built before begin, so a failure here never creates the file.
    const SaveResult restore = buildRestoreSegments(request, restoreSegments);
    if (restore != kSaveOk)
        return restore;
    if (!out.begin())
        return kSaveCreateFailed;
    writeHeaders(out, request, coder, restoreSegments);
    HuffmanWriter<Sink> writer(out);
    BandPlanes planes;
    const SaveResult scan = encodeBlockRows(writer, coder, planes, picture, 0, picture.blockRows());
    if (scan != kSaveOk)
        return scan;
    writeEnd(out, writer);
    return kSaveOk;
}

// The restore data and the pieces of the scan are tasks for every worker; whichever
// worker finds the next piece in file order finished writes it out, so the pieces are
// stuffed and joined while later ones are still being coded.
template <class Sink>
SaveResult encodeParallel(Sink &out, const EncodeRequest &request, const ScanPicture &picture,
    const ScanCoder &coder, int threads, int32_t segmentRows)
{
    struct Piece
    {
        SegmentBits bits;
        std::atomic<bool> done { false };
    };
    const int32_t blockRows = picture.blockRows();
    // Rounded up: 100 block rows in pieces of 16 make 7 pieces, the last holding 4.
    const int pieces = int((blockRows + segmentRows - 1) / segmentRows);
    std::vector<Piece> piece(static_cast<size_t>(pieces));

    // Each worker takes the next number; the first one taken, -1, is the restore data, so that
    // task starts before any piece.
    std::atomic<int> nextTask { -1 }; // -1: the restore data
    std::atomic<bool> stop { false };
    std::atomic<bool> restoreReady { false };
    SaveResult restoreResult = kSaveOk;
    std::atomic<int> scanResult { kSaveOk };
    std::vector<uint8_t> restoreSegments;

    std::mutex joinLock;
    // The next thing to write in file order: -1 the headers, then piece indexes; a value of pieces
    // means the whole scan is out.
    std::atomic<int> written { -1 }; // -1: the headers; changed under joinLock only
    HuffmanWriter<Sink> joined(out);
    // Word buffers of pieces already joined, handed to new pieces so their memory is reused.
    std::vector<std::vector<uint32_t>> spare; // buffers of pieces written out

    auto fail = [&](SaveResult rc) {
        int expected = kSaveOk;
        // Only the first failure is kept; later ones leave it unchanged.
        scanResult.compare_exchange_strong(expected, rc);
        stop = true;
    };

    auto writeReady = [&] {
        for (;;) {
            {
                // A worker that finds the lock taken leaves the writing to its holder and goes
                // back to coding.
                std::unique_lock<std::mutex> lock(joinLock, std::try_to_lock);
                if (!lock.owns_lock())
                    return;
                for (int next = written; !stop; next = written) {
                    if (next < 0) {
                        // The headers carry the restore segments, so nothing goes out before that
                        // task ends.
                        if (!restoreReady)
                            break;
                        // The file is created only here, once the restore data is known to fit.
                        if (!out.begin()) {
                            fail(kSaveCreateFailed);
                            break;
                        }
                        writeHeaders(out, request, coder, restoreSegments);
                    } else if (next < pieces && piece[size_t(next)].done) {
                        joined.putSegment(piece[size_t(next)].bits);
                        spare.push_back(std::move(piece[size_t(next)].bits.words));
                    } else {
                        break;
                    }
                    written = next + 1;
                }
            }
            // A piece that finished while the lock was held: its worker found it taken.
            const int next = written;
            // Rechecks after unlocking: if the next item became ready while this worker held the
            // lock, its own worker found the lock taken and left it, so this worker loops to write
            // it.
            const bool ready
                = next < 0 ? bool(restoreReady) : next < pieces && piece[size_t(next)].done;
            if (stop || !ready)
                return;
        }
    };

    runOnWorkers(threads, [&](int) {
        BandPlanes planes;
        while (!stop) {
            // The post-increment hands out each task number to one worker only.
            const int task = nextTask++;
            if (task >= pieces)
                break;
            if (task < 0) {
                try {
                    restoreResult = buildRestoreSegments(request, restoreSegments);
                } catch (const std::bad_alloc &) {
                    restoreResult = kSaveOutOfMemory;
                }
                // The restore failure is kept apart from scanResult; stop ends the other workers'
                // coding too.
                if (restoreResult != kSaveOk)
                    stop = true;
                // Set even on failure, so writeReady never waits on it.
                restoreReady = true;
            } else {
                Piece &p = piece[size_t(task)];
                {
                    const std::lock_guard<std::mutex> lock(joinLock);
                    if (!spare.empty()) {
                        p.bits.words = std::move(spare.back());
                        spare.pop_back();
                    }
                }
                const int32_t first = task * segmentRows;
                const int32_t end = std::min(blockRows, first + segmentRows);
                try {
                    // Pieces are coded independently of one another, which is what lets them run
                    // on any worker in any order.
                    const SaveResult rc = encodeSegment(coder, picture, first, end, planes, p.bits);
                    if (rc != kSaveOk)
                        fail(rc);
                } catch (const std::bad_alloc &) {
                    fail(kSaveOutOfMemory);
                }
                p.done = true;
            }
            writeReady();
        }
    });
    // Checked after runOnWorkers returns, so restoreResult is no longer being written.
    if (restoreResult != kSaveOk)
        return restoreResult;
    if (scanResult != kSaveOk)
        return SaveResult(scanResult.load());
    // Pieces still pending when the last worker left are written here, before the end marker.
    writeReady(); // what no worker was left to write
    writeEnd(out, joined);
    return kSaveOk;
}

template <class Sink> SaveResult encodeTo(Sink &out, const EncodeRequest &request)
{
    const ScanPicture picture = pictureOf(request);
    ScanCoder coder(request.quality);
    // threads 0 follows the machine; 1 or a single piece takes the serial path.
    const int threads = request.threads > 0 ? request.threads : workerThreadCount();
    const int32_t segmentRows
        = request.segmentRows > 0 ? request.segmentRows : chooseSegmentRows(picture, threads);
    // One piece or fewer means there is nothing to split: the picture is coded in one go.
    if (segmentRows <= 0 || segmentRows >= picture.blockRows())
        return encodeSerial(out, request, picture, coder);
    return encodeParallel(out, request, picture, coder, threads, segmentRows);
}

bool validRequest(const EncodeRequest &request)
{
    // The comment limit keeps the COM length field, comment size + 3, within 16 bits.
    return (request.pixels || request.composeRow) && request.width > 0 && request.height > 0
        && request.width <= 0xFFFF && request.height <= 0xFFFF
        && request.comment.size() <= 0xFFFF - 3;
}

} // namespace

void setDocumentPicture(EncodeRequest &request, const EditImage &image)
{
    request.width = image.Width;
    request.height = image.Height;
    if (image.DisplayPixels) {
        // The display's rows go bottom-up: start at row 0 and step back by the stride.
        request.pixels = image.displayRow(0);
        request.rowStride = -ptrdiff_t(image.DisplayStride);
        request.composeRow = nullptr;
    } else {
        request.pixels = nullptr;
        request.rowStride = 0;
        request.composeRow
            = [&image](int32_t y, uint8_t *scratch) { return image.ShownRow(y, scratch); };
    }
    request.blockMap = image.BlockMap.data();
    request.blockMapBytes = image.BlockMapBytes;
    request.basePixels = image.BasePixels;
}

SaveResult encodeJpegFile(const std::string &path, const EncodeRequest &request)
{
    if (!validRequest(request))
        return kSaveNoPicture;
    FileSink out(path);
    SaveResult scan;
    try {
        scan = encodeTo(out, request);
    } catch (const std::bad_alloc &) {
        scan = kSaveOutOfMemory;
    }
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
        MemorySink out { bytes };
        const SaveResult rc = encodeTo(out, request);
        if (rc != kSaveOk)
            bytes.clear();
        return rc;
    } catch (const std::bad_alloc &) {
        bytes.clear();
        return kSaveOutOfMemory;
    }
}

} // namespace korimo
