// What an archive extraction is asked to do and what it reports: plain data, handed to a
// worker thread and back.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korimo {

// Bounds that keep a hostile or damaged archive from filling the disk. The defaults leave
// ordinary photo archives alone: JPEG files hardly shrink in an archive, bitmaps by tens.
struct ExtractLimits
{
    // An entry may grow to EntryFloor bytes whatever it was packed to; beyond that it may
    // not exceed EntryRatio times the bytes it took in the archive.
    uint64_t EntryRatio = 1000;
    uint64_t EntryFloor = uint64_t(32) << 20;
    // All entries together: TotalRatio times the archive's size, at least TotalFloor.
    uint64_t TotalRatio = 100;
    uint64_t TotalFloor = uint64_t(1) << 30;
    // Files written by one extraction.
    uint64_t MaxFiles = 100000;
    // Free space left on the extraction folder's volume; negative: a fiftieth of the
    // volume's size, between 64 MiB and 1 GiB.
    int64_t ReserveBytes = -1;
};

enum class ExtractStatus {
    esDone, // the archive was read to its end
    esFailed, // it could not be opened, or a fault stopped the reading
    esCancelled, // the user stopped it
    esTooLarge, // a limit of ExtractLimits was reached: what was written stays
    esDiskFull, // the volume would have filled: what was written stays
};

enum class SkipReason {
    srPassword, // encrypted, and no password opened it
    srUnsafe, // a link, device or a name leading out of the folder
    srDamaged, // the data could not be read (damaged, or a method not supported)
    srWriteFailed, // the file could not be written
};

struct SkippedEntry
{
    std::string Name; // as stored in the archive, UTF-8
    SkipReason Reason;
};

struct ExtractRequest
{
    std::string ArchivePath;
    std::string Folder; // the extraction folder, ending in "/"
    int Type = 0; // 1 LZH, 2 ZIP (ArchiveType)
    // The file list's filter form (".jpg;.bmp;"); "*.*" takes every name with an extension.
    std::string ExtFilter = "*.*";
    std::vector<std::string> Passwords; // tried in order
    bool Overwrite = true; // for files already lying in the folder
    ExtractLimits Limits;
};

struct ExtractProgress
{
    std::string Entry; // the entry being written, UTF-8 (empty between entries)
    int64_t Done = 0; // bytes of the archive read
    int64_t Total = 0; // the archive's size
    int Files = 0; // files written so far
};

struct ExtractControl
{
    // Set by another thread to stop the extraction between two blocks.
    const std::atomic<bool> *Cancel = nullptr;
    // Called on the extracting thread before each entry and every few blocks.
    std::function<void(const ExtractProgress &)> Progress;
};

struct ExtractResult
{
    ExtractStatus Status = ExtractStatus::esDone;
    std::string Error; // the archive library's or the system's words for a failure
    std::vector<std::string> Files; // names written into the folder, in archive order
    std::vector<SkippedEntry> Skipped;
    // True when everything asked for arrived: read to the end, nothing skipped for a
    // password, damage or a failed write.
    bool Complete() const;
};

} // namespace korimo
