/*
 * Writes a ZIP archive of the given files through libarchive into a temporary file beside the
 * target, then renames it over the target once it is complete and on disk. WriteZip picks the
 * temporary name and finishes the file. writeAll sets the format, compression and optional
 * ZipCrypto passphrase before opening the writer on the descriptor. addFile streams each file in
 * 64 KiB blocks, and every failure comes back as an errno value.
 */
#include "archive/core/zip_writer.h"

#include "archive/core/archive_handles.h"

#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace korimo {

namespace {

struct EntryFree
{
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};

constexpr size_t kBlockBytes = 64 * 1024;

// The archive library's error number, or a general one when it gave none.
int archiveError(archive *a)
{
    const int error = archive_errno(a);
    return error != 0 ? error : EIO;
}

// Adds one regular file as a single entry whose size and mtime come from fstat of the already
// opened descriptor, so the header and the bytes read describe the same file. Exactly st_size
// bytes are copied; anything appended after the fstat is not read.
int addFile(archive *a, const ZipSource &source)
{
    UniqueFd in(::open(source.Path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st;
    if (!in)
        return errno;
    if (fstat(in.get(), &st) != 0)
        return errno;
    // Directories, devices and FIFOs are refused, since the entry is always written as a regular
    // file of known size.
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    const std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    archive_entry_set_pathname_utf8(entry.get(), source.Name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), st.st_size);
    archive_entry_set_mtime(entry.get(), st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    if (archive_write_header(a, entry.get()) != ARCHIVE_OK)
        return archiveError(a);
    std::vector<char> buffer(kBlockBytes);
    int64_t left = st.st_size;
    while (left > 0) {
        const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO; // the file shrank while it was read
        // archive_write_data returns the bytes it accepted; any shortfall counts as failure.
        if (archive_write_data(a, buffer.data(), size_t(n)) != n)
            return archiveError(a);
        left -= n;
    }
    return 0;
}

int writeAll(int fd, const std::vector<ZipSource> &files, const std::string &password, int level)
{
    const ThreadUtf8Locale utf8; // names go out as UTF-8 and are marked so
    const ArchiveWriter a(archive_write_new());
    if (!a)
        return ENOMEM;
    if (archive_write_set_format_zip(a.get()) != ARCHIVE_OK)
        return archiveError(a.get());
    // Level 0 or below stores; higher levels are capped at 9, so 12 gives
    // "zip:compression=deflate,zip:compression-level=9".
    const std::string compression = level <= 0
        ? "zip:compression=store"
        : "zip:compression=deflate,zip:compression-level=" + std::to_string(std::min(level, 9));
    if (archive_write_set_options(a.get(), compression.c_str()) != ARCHIVE_OK)
        return archiveError(a.get());
    // The cipher option and passphrase, like the options above, must be in place before
    // archive_write_open_fd.
    if (!password.empty()) {
        if (archive_write_set_options(a.get(), "zip:encryption=zipcrypt") != ARCHIVE_OK
            || archive_write_set_passphrase(a.get(), password.c_str()) != ARCHIVE_OK)
            return archiveError(a.get());
    }
    if (archive_write_open_fd(a.get(), fd) != ARCHIVE_OK)
        return archiveError(a.get());
    // The first file that fails stops the whole archive, and its error becomes the result.
    for (const ZipSource &source : files) {
        if (const int error = addFile(a.get(), source))
            return error;
    }
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        return archiveError(a.get());
    return 0;
}

} // namespace

int WriteZip(const std::string &zipPath, const std::vector<ZipSource> &files,
    const std::string &password, int level)
{
    // Splits "/a/b/out.zip" into "/a/b/" and "out.zip"; a path without a slash gives an empty
    // folder, so the temporary file lands in the current directory.
    const size_t slash = zipPath.find_last_of('/');
    const std::string folder
        = slash == std::string::npos ? std::string() : zipPath.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? zipPath : zipPath.substr(slash + 1);
    if (name.empty())
        return EINVAL;
    // For the example this is "/a/b/.out.zip.XXXXXX". mkostemp replaces the six X in place, so
    // part then holds the real name used below. Staying in the same folder keeps the rename on one
    // file system.
    std::string part = folder + "." + name + ".XXXXXX";
    UniqueFd fd(mkostemp(part.data(), O_CLOEXEC));
    if (!fd)
        return errno;
    int error = writeAll(fd.get(), files, password, level);
    // mkostemp creates the file with mode 0600, hence the fchmod. The fsync puts the data on disk
    // before the rename makes it visible under zipPath.
    if (error == 0 && (fchmod(fd.get(), 0644) != 0 || fsync(fd.get()) != 0))
        error = errno;
    if (error == 0 && ::close(fd.release()) != 0)
        error = errno;
    if (error == 0 && rename(part.c_str(), zipPath.c_str()) != 0)
        error = errno;
    // On any failure, including one inside writeAll, the partial temporary file is removed and
    // zipPath is left as it was.
    if (error != 0)
        unlink(part.c_str());
    return error;
}

} // namespace korimo
