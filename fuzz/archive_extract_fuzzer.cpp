// Fuzzes archive extraction: any bytes as a ZIP or an LZH archive (the first byte picks
// which), extracted with two passwords into a private folder, and then checks what the
// extraction promises: only plain files, each under a name it reported, no part file left
// behind, nothing written beside the folder.
#include "archive/core/extract_archive.h"
#include "archive/core/extraction_folder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <dirent.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::set<std::string> names(const std::string &folder)
{
    std::set<std::string> out;
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                out.insert(name);
        }
        closedir(dir);
    }
    return out;
}

void fail(const char *what, const std::string &name)
{
    std::fprintf(stderr, "archive extraction broke its promise: %s: %s\n", what, name.c_str());
    std::abort();
}

// A folder of the run's own under /dev/shm (memory, so the disk is spared), holding only
// the extraction folder; both go when the run ends.
struct RunFolder
{
    std::string path;
    RunFolder()
    {
        const char *shm = "/dev/shm";
        path = std::string(access(shm, W_OK) == 0 ? shm : "/tmp") + "/korimo-fuzz-XXXXXX";
        if (!mkdtemp(path.data()))
            std::abort();
    }
    ~RunFolder()
    {
        rmdir((path + "/~TEMPARCH-" + std::to_string(getuid())).c_str());
        rmdir(path.c_str());
    }
};

const RunFolder &runFolder()
{
    static const RunFolder run;
    return run;
}

korimo::ExtractionFolder &extractionFolder()
{
    static korimo::ExtractionFolder folder(runFolder().path);
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const int fd = memfd_create("archive", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data + 1, size - 1, 0) != ssize_t(size - 1))
        return 0;
    korimo::ExtractionFolder &extraction = extractionFolder();
    const std::string folder = extraction.Path();
    if (folder.empty())
        std::abort();

    korimo::ExtractRequest request;
    request.ArchivePath = "/proc/self/fd/" + std::to_string(fd);
    request.Folder = folder;
    request.Type = data[0] & 1 ? 1 : 2;
    request.ExtFilter = (data[0] & 2) ? "*.*" : ".jpg;.bmp;";
    request.Passwords = { "wrong", "pw" };
    request.Overwrite = (data[0] & 4) != 0;
    request.Limits.EntryFloor = 1 << 20;
    request.Limits.TotalFloor = 8 << 20;
    request.Limits.TotalRatio = 100;
    request.Limits.MaxFiles = 500;
    request.Limits.ReserveBytes = 0;
    const korimo::ExtractResult result = korimo::ExtractArchive(request);

    const std::set<std::string> present = names(folder);
    const std::set<std::string> reported(result.Files.begin(), result.Files.end());
    if (reported.size() != result.Files.size())
        fail("a name reported twice", *result.Files.begin());
    for (const std::string &name : present) {
        struct stat st;
        if (name.empty() || name[0] == '.')
            fail("a hidden or part file was left", name);
        if (lstat((folder + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            fail("not a plain file", name);
        if (!reported.count(name))
            fail("a file it did not report", name);
        if (name.find('/') != std::string::npos)
            fail("a name with a folder", name);
    }
    if (present.size() != reported.size())
        fail("a reported file is missing", std::to_string(present.size()));
    const std::set<std::string> beside = names(runFolder().path);
    if (beside.size() != 1)
        fail("something was written beside the folder", *beside.rbegin());
    extraction.Clear();
    return 0;
}
