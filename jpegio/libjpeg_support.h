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

// Asks for blue, green, red samples when the file's colour space converts to them (grey,
// YCbCr, RGB); false for any other colour space.
bool requestBgrOutput(j_decompress_ptr cinfo);

// Byte access for our marker processors; false once the file's own bytes are used up.
bool readSourceByte(j_decompress_ptr cinfo, uint8_t &b);
bool readSourceWord(j_decompress_ptr cinfo, unsigned &w);
size_t readSourceBytes(j_decompress_ptr cinfo, uint8_t *out, size_t n);
void skipSourceBytes(j_decompress_ptr cinfo, size_t n);

} // namespace korimo
