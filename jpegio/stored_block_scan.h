// A walk through the entropy-coded stored blocks of restore data, without decoding them:
// it tells whether the bytes hold exactly the blocks the header counts, coded with the
// picture's own Huffman tables as a baseline scan does it. libjpeg forgives a stream that
// ends early, goes on past its last block or runs a block past its 64 coefficients; a
// record whose tables or lengths lie shows itself in exactly those ways.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

namespace korimo {

struct StoredBlockTables
{
    int components = 0; // 1 or 3: one block of each per stored block
    const JHUFF_TBL *dc[3] = {};
    const JHUFF_TBL *ac[3] = {};
};

// True when the count blocks of every component, coded one after another, fill the
// length bytes exactly: codes found in the tables, baseline sizes, at most 64
// coefficients a block, 0xFF always followed by a stuffed 0x00, and the last byte
// completed with 1 bits.
bool storedBlocksFillExactly(
    const StoredBlockTables &tables, const uint8_t *data, size_t length, uint32_t count);

} // namespace korimo
