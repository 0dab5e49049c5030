// Writing a ZIP archive of some files, over the archive library.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korimo {

struct ZipSource
{
    std::string Name; // the name stored, without folders
    std::string Path; // the file to read
};

// How far a packing has come: plain data, handed from the packing thread.
struct ZipProgress
{
    std::string Entry; // the file being packed or checked (its stored name)
    int Files = 0; // files done so far
    int64_t Done = 0; // bytes of the files done so far
    int64_t Total = 0; // bytes of all the files
    bool Checking = false; // the finished archive is being read back
};

struct ZipControl
{
    // Set by another thread to stop between two blocks; the packing then returns
    // ECANCELED and leaves nothing behind.
    const std::atomic<bool> *Cancel = nullptr;
    // Called on the packing thread before each file and after every block.
    std::function<void(const ZipProgress &)> Progress;
};

// Writes the files into a ZIP archive at zipPath: deflated at level 1..9 or stored at
// level 0, and encrypted with the traditional ZIP cipher (which every unzip tool reads)
// when password is not empty. Names are stored as UTF-8 and marked so. The archive
// is written under a hidden name beside zipPath and takes its place only when whole, so
// a failure leaves nothing behind; an existing zipPath is replaced only when replace is
// set (else EEXIST). 0 on success, else an error number (never 0).
int WriteZip(const std::string &zipPath, const std::vector<ZipSource> &files,
    const std::string &password, int level, bool replace = true, const ZipControl &control = {});

// The paths of the files that the archive at zipPath holds whole: an entry of the file's
// name whose bytes, read back (with password), equal the file's bytes now.
std::vector<std::string> VerifyZip(const std::string &zipPath, const std::vector<ZipSource> &files,
    const std::string &password, const ZipControl &control = {});

} // namespace korimo
