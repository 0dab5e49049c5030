// Files that promise more than they hold, for the tests of hostile input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korimo::test {

// A JPEG of side x side pixels (three components, no subsampling) whose scans hold no
// data: a baseline file with `fill` zero bytes of scan data, or a progressive one with a
// DC scan and scans - 1 AC scans. libjpeg fills missing data with zeros, so every scan
// walks the whole picture.
std::vector<uint8_t> emptyScansJpeg(unsigned side, bool progressive, int scans, size_t fill = 0);

} // namespace korimo::test
