// Reading a finished ZIP archive back, so that files are deleted after packing only when
// the archive is known to hold them whole.
#include "archive/core/archive_handles.h"
#include "archive/core/zip_writer.h"

#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include <fcntl.h>

namespace korimo {

namespace {

constexpr size_t kBlockBytes = 64 * 1024;

// Reads exactly size bytes unless the file ends first; the count read, -1 on error.
ssize_t readFull(int fd, char *buffer, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += size_t(n);
    }
    return ssize_t(got);
}

// True when the entry's data, read to its end, equals the file's bytes.
bool sameBytes(archive *a, const std::string &path, const ZipControl &control,
    ZipProgress &progress, bool &stop)
{
    UniqueFd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in)
        return false;
    std::vector<char> stored(kBlockBytes);
    std::vector<char> file(kBlockBytes);
    for (;;) {
        if (control.Cancel && control.Cancel->load()) {
            stop = true;
            return false;
        }
        const la_ssize_t n = archive_read_data(a, stored.data(), stored.size());
        if (n < 0)
            return false;
        if (n == 0) // the entry ended: so must the file
            return readFull(in.get(), file.data(), 1) == 0;
        if (readFull(in.get(), file.data(), size_t(n)) != n
            || std::memcmp(stored.data(), file.data(), size_t(n)) != 0)
            return false;
        progress.Done += n;
        if (control.Progress)
            control.Progress(progress);
    }
}

} // namespace

std::vector<std::string> VerifyZip(const std::string &zipPath, const std::vector<ZipSource> &files,
    const std::string &password, const ZipControl &control)
{
    std::vector<std::string> whole;
    const ThreadUtf8Locale utf8; // the names were written as UTF-8
    const ArchiveReader a(archive_read_new());
    if (!a)
        return whole;
    archive_read_support_format_zip(a.get());
    if (!password.empty())
        archive_read_add_passphrase(a.get(), password.c_str());
    if (archive_read_open_filename(a.get(), zipPath.c_str(), kBlockBytes) != ARCHIVE_OK)
        return whole;
    std::map<std::string, const ZipSource *> byName;
    for (const ZipSource &source : files)
        byName.emplace(source.Name, &source);
    ZipProgress progress;
    progress.Checking = true;
    archive_entry *entry = nullptr;
    bool stop = false;
    while (!stop && archive_read_next_header(a.get(), &entry) == ARCHIVE_OK) {
        const char *name = archive_entry_pathname_utf8(entry);
        const auto found = name ? byName.find(name) : byName.end();
        if (found == byName.end())
            continue;
        progress.Entry = name;
        if (sameBytes(a.get(), found->second->Path, control, progress, stop))
            whole.push_back(found->second->Path);
        byName.erase(found); // a name stored twice counts once, as extraction would
        ++progress.Files;
    }
    if (stop)
        whole.clear();
    return whole;
}

} // namespace korimo
