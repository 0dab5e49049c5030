// Extraction of a ZIP or LZH archive's matching files into the extraction folder, over
// the archive library. Plain data in, plain data out: it runs on any thread.
//
// Only regular files whose extension is in the filter are written, each under its name
// without folders, through a hidden part file that is renamed into place once the entry
// is read whole, so a failure never leaves a truncated file that looks like a picture.
// Links, devices and names that lead out of the folder are never written. Encrypted
// entries are tried with each password in turn. LZH names are read as CP932; ZIP names as
// UTF-8 when marked so or valid as such, else as CP932 (entry_encoding.h); all are written
// as UTF-8.
#pragma once

#include "archive/core/extract_types.h"

namespace korimo {

ExtractResult ExtractArchive(const ExtractRequest &request, const ExtractControl &control = {});

// The free space an extraction leaves on a volume of this many bytes.
int64_t DefaultReserveBytes(uint64_t volumeBytes);
// The most all entries of an archive of this size may expand to.
uint64_t TotalExpansionLimit(const ExtractLimits &limits, uint64_t archiveBytes);

} // namespace korimo
