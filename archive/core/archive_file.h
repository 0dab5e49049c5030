// TArchiveFile: lets the file browser treat a ZIP or LZH archive like a folder. When the
// folder tree selects an archive, its pictures are extracted into the private extraction
// folder, which becomes the folder the browser lists; when the selection moves on they
// are removed. It also packs the files of the current folder into a new ZIP archive and
// deletes files by extension. The archive library does the work; no program is run.
#pragma once

#include "archive/core/extract_types.h"
#include "archive/core/extraction_folder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korimo {

enum TArchKind { atLHA, atZIP };
using TValidArch = std::set<TArchKind>;

class TArchiveFile
{
    // First, so that TempFolder can take its path.
    ExtractionFolder m_folder;

public:
    // Takes a user's file away (to the desktop trash); true when it is gone.
    using FileRemover = std::function<bool(const std::string &path)>;

    // tempRoot: the system's temporary folder the extraction folder is made in.
    explicit TArchiveFile(const std::string &tempRoot = ExtractionFolder::DefaultTempRoot());
    // Extracted files are removed with the object.
    ~TArchiveFile();
    TArchiveFile(const TArchiveFile &) = delete;
    TArchiveFile &operator=(const TArchiveFile &) = delete;

    // --- fields
    const TValidArch ValidArch { atLHA, atZIP };
    std::string Directory; // the folder reported to the browser, ending in "/"
    std::string ArchivePath; // the archive now extracted into TempFolder; empty if none
    std::vector<std::string> Passwords; // tried in order
    std::vector<std::string> ZipExtList; // lower case, with the dot; always holds ".zip"
    const std::string TempFolder; // the extraction folder, ending in "/"
    std::string ExtFilter = "*.*"; // the file list's filter form: ".jpg;.bmp;"
    bool ShowProgress = true;
    bool OverwriteFiles = true;
    int32_t LastCode = 0; // of the last ZIP creation: 0 on success
    ExtractLimits Limits;
    // How the last extraction ended.
    ExtractResult LastResult;
    // Deletes files of a user's folder in EraseFile; without one they are left alone.
    FileRemover Remover;

    void ZipFileCheck();
    // 0 not an archive, 1 LZH, 2 ZIP-type: by the extension only.
    int ArchiveType(const std::string &path) const;
    // True when the path can be opened as a folder.
    bool EnableArchive(const std::string &path) const;
    // ExtFilter as a blank-separated wildcard list: ".jpg;.bmp;" gives "*.jpg *.bmp".
    std::string GetExtList() const;

    // The folder tree's way of changing folder: a new folder or archive removes what an
    // archive open until now left in TempFolder, and an archive is extracted into it.
    void SetDirectory(const std::string &path);
    // SetDirectory without the extraction, for extracting on another thread: the
    // request to run when path is an archive to extract, else none.
    std::optional<ExtractRequest> ChangeDirectory(const std::string &path);
    // The request that extracts archivePath's matching files into TempFolder.
    ExtractRequest MakeRequest(const std::string &archivePath) const;
    // Extracts here and now; true when everything asked for arrived (LastResult).
    bool ExtractFiles(const std::string &archivePath);

    // Deletes the files of Directory whose extension is in pattern ("" means ExtFilter);
    // "*" deletes every file, but only in TempFolder. Files of TempFolder go for good,
    // those of a user's folder through Remover. Folders are never removed.
    void EraseFile(const std::string &pattern);

    bool CompressReady() const { return true; }
    // Packs the files of Directory that match ExtFilter into a ZIP archive at zipPath
    // (level 0..9, encrypted when password is not empty). LastCode holds 0 or the
    // failure's error number.
    bool CompressFiles(const std::string &zipPath, const std::string &password, int level);
};

} // namespace korimo
