// Outcomes of writing a JPEG file.
#pragma once

namespace korimo {

enum SaveResult {
    kSaveOk = 0,
    kSaveCreateFailed = -3, // the output file could not be created
    kSaveWriteFailed = -4, // writing or replacing the file failed (disk full, I/O error)
    kSaveRestoreTooLarge = -5, // the restore data does not fit the format's 16-bit fields
    kSaveOutOfMemory = -6,
    kSaveNoPicture = -7, // nothing prepared to save
    kSaveCodingError = 254, // a coefficient outside the Huffman tables' range
};

} // namespace korimo
