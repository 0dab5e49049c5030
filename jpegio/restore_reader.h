// Reading the restore data: the APP9 header and APP11 chunk processors that gather the
// enciphered payload while libjpeg reads the headers, and the post-processing that turns
// it into a RestoreData after the picture has been decoded.
#pragma once

#include "jpegio/decoded_image.h"
#include "jpegio/libjpeg_support.h"

#include <memory>
#include <vector>

namespace korimo {

struct RawRestoreRecord
{
    uint32_t version = 0, bitmapLength = 0, compressedLength = 0, blockCount = 0,
             codedLength = 0, checksum = 0;
    std::array<uint8_t, 16> key {};
    bool keyStored = false;
    std::vector<uint8_t> payload;
};

// What the marker processors fill in; cinfo->client_data points at it while decoding.
struct MarkerState
{
    DecodedImage *out = nullptr;
    std::unique_ptr<RawRestoreRecord> raw; // the current header's record
};

boolean readCommentMarker(j_decompress_ptr cinfo);
boolean readRestoreHeader(j_decompress_ptr cinfo);
boolean readRestoreChunk(j_decompress_ptr cinfo);

// Deciphers, checks and decodes the gathered record into out.Restore. A key that does not
// open it sets KeyFailed; a record that opens but is damaged also sets RestoreDamaged,
// and the picture loads without it. A record without blocks counts as none. cinfo is the
// open main decompressor (after its header), whose tables the stored blocks use.
// Returns -1 only when memory runs out, which fails the whole load.
int postProcessRestore(j_decompress_ptr cinfo, MarkerState &state, DecodedImage &out);

} // namespace korimo
