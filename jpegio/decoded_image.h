// DecodedImage: what reading a picture file yields. The caller takes over the pixels and
// the restore record.
#pragma once

#include "engine/pixmap.h"
#include "engine/restore_data.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace korimo {

// Why a picture file did not load.
enum class ReadFailure {
    None,
    Unreadable, // missing, not a regular file, or an I/O error
    Invalid, // not a file of its kind, or damaged beyond reading
    Unsupported, // a variant of the format the program does not read
    Truncated, // ends before the pixels its header declares
    TooLarge, // declares more pixels than the decode budget allows
};

// The fields of the last "HBXX" header, kept even when the key does not open its data.
struct RestoreHeaderInfo
{
    uint32_t Version = 0, BitmapLength = 0, CompressedLength = 0, BlockCount = 0,
             CodedLength = 0, Checksum = 0, DataLength = 0;
    bool KeyStored = false;
};

struct DecodedImage
{
    int32_t Width = 0;
    int32_t Height = 0;
    // Restore data present but unusable: its checksum failed with the key in force, or
    // (RestoreDamaged) it opened but contradicts what its own header and the format imply.
    int KeyFailed = 0;
    bool RestoreDamaged = false;
    int64_t FileSize = 0;
    uint8_t CodeTextsLength = 0; // 48 when an APP0 trailer was found
    std::array<uint8_t, 48> CodeTexts {};
    std::unique_ptr<RestoreData> Restore;
    std::optional<RestoreHeaderInfo> RestoreHeader;
    std::optional<std::string> Comment; // text of the last COM segment
    Pixmap Pixels;
};

} // namespace korimo
