// Writing a ZIP archive of some files, over the archive library.
#pragma once

#include <string>
#include <vector>

namespace korimo {

struct ZipSource
{
    std::string Name; // the name stored, without folders
    std::string Path; // the file to read
};

// Writes the files into a ZIP archive at zipPath: deflated at level 1..9 or stored at
// level 0, and encrypted with the traditional ZIP cipher (which every unzip tool reads)
// when password is not empty. Names are stored as UTF-8 and marked so. The archive
// is written under a hidden name beside zipPath and takes its place only when whole, so
// a failure leaves nothing behind. 0 on success, else an error number (never 0).
int WriteZip(const std::string &zipPath, const std::vector<ZipSource> &files,
    const std::string &password, int level);

} // namespace korimo
