// Packing the pictures of a folder into a ZIP archive: what one packing is asked to do
// and what it reports, plain data handed to a worker thread and back.
#pragma once

#include "archive/core/zip_writer.h"

#include <cerrno>
#include <string>
#include <vector>

namespace korimo {

struct PackRequest
{
    std::string ZipPath;
    std::vector<ZipSource> Files;
    std::string Password; // empty: no encryption
    int Level = 6; // 0..9
    bool Replace = false; // an existing ZipPath may be replaced (the user said so)
    bool Verify = false; // read the archive back and report the files it holds whole
};

struct PackResult
{
    int Code = 0; // 0, or the failure's error number (ECANCELED when stopped)
    // With Verify: the paths of the files the finished archive holds whole.
    std::vector<std::string> Verified;
    // The archive was written but the user stopped its reading back.
    bool CheckCancelled = false;
    bool Cancelled() const { return Code == ECANCELED; }
};

// The regular, visible files of folder (ending in "/") whose extension the filter takes
// (the file list's form, ".jpg;.bmp;"), sorted by name; zipPath itself is left out.
std::vector<ZipSource> CollectZipSources(
    const std::string &folder, const std::string &extFilter, const std::string &zipPath);

// Writes the archive (nothing is left of it when that fails or is stopped) and, when
// asked, reads it back. No files is a failure (ENOENT).
PackResult PackFiles(const PackRequest &request, const ZipControl &control = {});

} // namespace korimo
