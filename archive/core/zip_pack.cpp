/*
 * Lists the pictures of a folder and packs them into a ZIP. CollectZipSources gives the file list;
 * PackFiles writes it through WriteZip and, when asked, reads it back with VerifyZip.
 */
#include "archive/core/zip_pack.h"

#include "archive/core/entry_names.h"

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace korimo {

namespace {

struct DirCloser
{
    void operator()(DIR *d) const { closedir(d); }
};

} // namespace

std::vector<ZipSource> CollectZipSources(
    const std::string &folder, const std::string &extFilter, const std::string &zipPath)
{
    std::vector<ZipSource> files;
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir)
        return files;
    while (const dirent *entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        const std::string path = folder + name;
        struct stat st;
        // A leading dot skips hidden names and the "." and ".." entries. stat follows links, so a
        // link to a regular file is taken.
        if (name[0] == '.' || path == zipPath || !MatchesExtFilter(name, extFilter)
            || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        files.push_back({ name, path });
    }
    // Sorted by byte order of the name.
    std::sort(files.begin(), files.end(),
        [](const ZipSource &a, const ZipSource &b) { return a.Name < b.Name; });
    return files;
}

PackResult PackFiles(const PackRequest &request, const ZipControl &control)
{
    PackResult result;
    if (request.Files.empty()) {
        result.Code = ENOENT;
        return result;
    }
    result.Code = WriteZip(request.ZipPath, request.Files, request.Password,
        std::clamp(request.Level, 0, 9), request.Replace, control);
    // Reading back runs only after a successful write.
    if (result.Code != 0 || !request.Verify)
        return result;
    result.Verified = VerifyZip(request.ZipPath, request.Files, request.Password, control);
    // A cancel during the read-back is reported here; Code stays 0 because the archive is
    // complete.
    result.CheckCancelled = control.Cancel && control.Cancel->load();
    return result;
}

} // namespace korimo
