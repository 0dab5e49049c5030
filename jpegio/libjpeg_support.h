// Small pieces shared by everything that drives libjpeg's decompressor: an error manager
// that returns through longjmp and never prints, and a source that serves one buffer.
// Functions that call setjmp keep no objects that need destruction (see jpeg_decoder.cpp).
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace korimo {

struct ErrorManager
{
    jpeg_error_mgr pub;
    jmp_buf jump;
};

struct MemorySource
{
    jpeg_source_mgr pub;
    const JOCTET *data = nullptr;
    size_t size = 0;
    bool pastEnd = false; // serving the EOI supplied after the data
};

// Installs the error manager on cinfo->err (before jpeg_create_decompress).
void installErrorManager(ErrorManager &err);
// Serves data to the decompressor; after the end it supplies EOI markers.
void installMemorySource(j_decompress_ptr cinfo, MemorySource &src, const uint8_t *data,
                         size_t size);

// Progressive files with more scans than this fail: real encoders stay well below it, and
// every scan, even an empty one, walks the whole coefficient array.
constexpr int kMaxScans = 100;
// Makes the decompressor fail once it reaches scan kMaxScans + 1 (before
// jpeg_start_decompress; progress must outlive the decompressor's use).
void installScanLimit(j_decompress_ptr cinfo, jpeg_progress_mgr &progress);

// After jpeg_read_header and any scaling request: false when the output picture does not
// fit the decode budget; otherwise libjpeg's own memory (the coefficients of a
// progressive file) is held to the budget as well, so jpeg_start_decompress fails rather
// than allocate beyond it.
bool applyDecodeBudget(j_decompress_ptr cinfo);
// After a libjpeg error: true when memory, the budget's or the system's, stopped it.
bool failedForMemory(j_common_ptr cinfo);

// Asks for blue, green, red samples when the file's colour space converts to them (grey,
// YCbCr, RGB); false for any other colour space.
bool requestBgrOutput(j_decompress_ptr cinfo);

// Byte access for our marker processors; false once the file's own bytes are used up.
bool readSourceByte(j_decompress_ptr cinfo, uint8_t &b);
bool readSourceWord(j_decompress_ptr cinfo, unsigned &w);
size_t readSourceBytes(j_decompress_ptr cinfo, uint8_t *out, size_t n);
void skipSourceBytes(j_decompress_ptr cinfo, size_t n);

} // namespace korimo
