/*
 * Maps folder-tree selections onto either a user folder or the private extraction folder.
 * ChangeDirectory chooses between them, clears what an earlier archive left and builds an
 * ExtractRequest from the object's fields through MakeRequest. SetDirectory and ExtractFiles run
 * that request at once through ExtractArchive and keep the outcome in LastResult. EraseFile and
 * CompressFiles list Directory with folderEntries and filter the names by lower-cased extension.
 * ArchiveType looks only at the extension, comparing it with ".lzh" and with ZipExtList, which the
 * constructor ensures contains ".zip".
 */
#include "archive/core/archive_file.h"

#include "archive/core/entry_names.h"
#include "archive/core/extract_archive.h"
#include "archive/core/zip_writer.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace korimo {

namespace {

// Lets unique_ptr call closedir on every return path of folderEntries.
struct DirCloser
{
    void operator()(DIR *d) const { closedir(d); }
};

// Every name in a folder but "." and "..".
std::vector<std::string> folderEntries(const std::string &folder)
{
    std::vector<std::string> names;
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    // A folder that cannot be opened gives an empty list, the same as an empty folder.
    if (!dir)
        return names;
    while (const dirent *entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    return names;
}

bool isRegularFile(const std::string &path)
{
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts as one; a failing stat
    // counts as not a file.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// m_folder is declared before TempFolder, so it already exists when TempFolder takes its path.
TArchiveFile::TArchiveFile(const std::string &tempRoot)
    : m_folder(tempRoot)
    , TempFolder(m_folder.Path())
{
    ZipFileCheck();
}

TArchiveFile::~TArchiveFile() = default;

void TArchiveFile::ZipFileCheck()
{
    if (std::find(ZipExtList.begin(), ZipExtList.end(), ".zip") == ZipExtList.end())
        ZipExtList.push_back(".zip");
}

int TArchiveFile::ArchiveType(const std::string &path) const
{
    // Only the text after the last '/' is searched for a dot, so a dot in a folder name is never
    // taken as the extension; without '/', npos + 1 wraps to 0 and the whole path is used.
    const std::string ext = LowerExtension(path.substr(path.find_last_of('/') + 1));
    if (ext == ".lzh")
        return 1;
    // An empty extension never matches, even if ZipExtList held an empty entry.
    if (!ext.empty() && std::find(ZipExtList.begin(), ZipExtList.end(), ext) != ZipExtList.end())
        return 2;
    return 0;
}

bool TArchiveFile::EnableArchive(const std::string &path) const
{
    switch (ArchiveType(path)) {
    case 1:
        return ValidArch.count(atLHA) != 0;
    case 2:
        return ValidArch.count(atZIP) != 0;
    default:
        return false;
    }
}

std::string TArchiveFile::GetExtList() const
{
    // Example: ".jpg;.bmp;" becomes ".jpg .bmp ", is trimmed to ".jpg .bmp" and comes out as
    // "*.jpg *.bmp".
    std::string list = ExtFilter;
    std::replace(list.begin(), list.end(), ';', ' ');
    const size_t first = list.find_first_not_of(' ');
    const size_t last = list.find_last_not_of(' ');
    // A filter of blanks only gives an empty list.
    list = first == std::string::npos ? std::string() : list.substr(first, last - first + 1);
    std::string out;
    for (char c : list) {
        if (c == '.')
            out += "*.";
        else
            out += c;
    }
    return out;
}

std::optional<ExtractRequest> TArchiveFile::ChangeDirectory(const std::string &path)
{
    // Reselecting the current folder or archive clears nothing and extracts nothing.
    if (path == Directory || (!ArchivePath.empty() && path == ArchivePath))
        return std::nullopt;
    // While an archive is open, Directory is TempFolder, so this empties the extraction folder
    // before anything new goes into it.
    if (!ArchivePath.empty())
        EraseFile("*");
    if (EnableArchive(path)) {
        // The browser then lists the extracted files rather than the archive's own folder.
        Directory = TempFolder;
        ArchivePath = path;
        return MakeRequest(path);
    }
    Directory = path;
    ArchivePath.clear();
    return std::nullopt;
}

void TArchiveFile::SetDirectory(const std::string &path)
{
    if (const std::optional<ExtractRequest> request = ChangeDirectory(path))
        LastResult = ExtractArchive(*request);
}

ExtractRequest TArchiveFile::MakeRequest(const std::string &archivePath) const
{
    ExtractRequest request;
    request.ArchivePath = archivePath;
    request.Folder = TempFolder;
    request.Type = ArchiveType(archivePath);
    request.ExtFilter = ExtFilter;
    request.Passwords = Passwords;
    request.Overwrite = OverwriteFiles;
    request.Limits = Limits;
    return request;
}

bool TArchiveFile::ExtractFiles(const std::string &archivePath)
{
    const ExtractRequest request = MakeRequest(archivePath);
    // Type 0 means the extension is not an archive's; the call fails without running anything.
    if (request.Type == 0 || TempFolder.empty()) {
        LastResult = ExtractResult();
        LastResult.Status = ExtractStatus::esFailed;
        return false;
    }
    LastResult = ExtractArchive(request);
    return LastResult.Complete();
}

void TArchiveFile::EraseFile(const std::string &pattern)
{
    const std::string filter = pattern.empty() ? ExtFilter : pattern;
    const bool extractionFolder = !TempFolder.empty() && Directory == TempFolder;
    // An empty Directory, or "*" aimed at a user's folder, deletes nothing.
    if (Directory.empty() || (filter == "*" && !extractionFolder))
        return;
    if (extractionFolder && filter == "*") {
        m_folder.Clear();
        return;
    }
    for (const std::string &name : folderEntries(Directory)) {
        // An entry without extension never matches a list of extensions.
        const std::string ext = LowerExtension(name);
        // The extension is looked up with its ';', so ".jp" does not match inside ".jpg;.bmp;".
        if (ext.empty() || filter.find(ext + ";") == std::string::npos)
            continue;
        const std::string path = Directory + name;
        // Files in the extraction folder are unlinked directly; a user's files go only through
        // Remover, and only regular files.
        if (extractionFolder)
            unlink(path.c_str()); // a folder stays: unlink never removes one
        else if (Remover && isRegularFile(path))
            Remover(path);
    }
}

bool TArchiveFile::CompressFiles(const std::string &zipPath, const std::string &password, int level)
{
    LastCode = 0;
    if (!CompressReady())
        return false;
    std::vector<ZipSource> files;
    for (const std::string &name : folderEntries(Directory)) {
        const std::string path = Directory + name;
        // Hidden names, the archive being written, names outside ExtFilter and anything but
        // regular files are skipped.
        if (name[0] == '.' || path == zipPath || !MatchesExtFilter(name, ExtFilter)
            || !isRegularFile(path))
            continue;
        files.push_back({ name, path });
    }
    if (files.empty()) {
        // ENOENT reports that nothing matched, so no archive is written.
        LastCode = ENOENT;
        return false;
    }
    // Sorting by name puts the entries into the archive in a fixed order.
    std::sort(files.begin(), files.end(),
        [](const ZipSource &a, const ZipSource &b) { return a.Name < b.Name; });
    // The level is clamped: 12 becomes 9 and -1 becomes 0.
    LastCode = WriteZip(zipPath, files, password, std::clamp(level, 0, 9));
    return LastCode == 0;
}

} // namespace korimo
