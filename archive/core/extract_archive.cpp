/*
 * Extracts one archive's matching entries into the private folder. ExtractArchive builds an
 * Extraction, whose run opens the folder and then makes one pass over the archive per password.
 * Each pass reopens the archive, and readPass hands every header to handleEntry, which filters
 * names and checks the file count and disk room before calling writeEntry. writeEntry streams the
 * data through copyData into a hidden part file and renames it into place. Any step may call stop,
 * which sets m_stopped so that every loop ends, while encrypted entries a wrong password could not
 * open are flagged by ordinal in m_retry for the next pass.
 */
#include "archive/core/extract_archive.h"

#include "archive/core/archive_handles.h"
#include "archive/core/entry_encoding.h"
#include "archive/core/entry_names.h"
#include "archive/core/extraction_folder.h"

#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace korimo {

namespace {

constexpr size_t kBlockBytes = 64 * 1024;
// Free space is checked again after every 8 MiB of entry data, each time asking room for another 8
// MiB above the reserve.
constexpr uint64_t kDiskCheckBytes = uint64_t(8) << 20;
// Progress is reported after every 1 MiB of entry data, besides once before each entry.
constexpr uint64_t kProgressBytes = uint64_t(1) << 20;

// a times b, capped at UINT64_MAX instead of wrapping; b of zero gives zero. For example, a ratio
// of 1000 times 2^60 bytes gives UINT64_MAX, so a limit can never wrap around to a small number.
uint64_t saturatingProduct(uint64_t a, uint64_t b)
{
    return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

std::string systemError(int error)
{
    return std::strerror(error);
}

// How one entry ended.
enum class EntryEnd {
    Written,
    Skip, // not written; the extraction goes on
    // Returned only on a pass that is not the last, so the last password's failure becomes a Skip.
    Retry, // encrypted and the password did not fit: the next password may
    Stop, // the whole extraction ends (its status says why)
};

// The state of one ExtractArchive call; it holds references to the request and control, so it must
// not outlive them.
class Extraction
{
public:
    Extraction(const ExtractRequest &request, const ExtractControl &control)
        : m_request(request)
        , m_control(control)
    {
    }

    ExtractResult run();

private:
    ArchiveReader open(const std::string *password);
    bool readPass(size_t pass, const std::string *password);
    void handleEntry(archive *a, archive_entry *entry, int header, size_t ordinal, bool lastPass);
    EntryEnd writeEntry(archive *a, archive_entry *entry, const std::string &name,
        const std::string &stored, bool lastPass);
    EntryEnd copyData(archive *a, int fd, const std::string &stored, bool encrypted, bool lastPass,
        std::string &error);
    bool diskHasRoom(uint64_t bytes);
    bool cancelled() const { return m_control.Cancel && m_control.Cancel->load(); }
    void stop(ExtractStatus status, const std::string &error = std::string());
    void skip(const std::string &stored, SkipReason reason);
    void report(const std::string &entry, archive *a);

    const ExtractRequest &m_request;
    const ExtractControl &m_control;
    ExtractResult m_result;
    // The extraction folder, opened once; every open, rename and unlink goes through it.
    UniqueFd m_dir;
    uint64_t m_archiveBytes = 0;
    uint64_t m_totalLimit = 0;
    uint64_t m_total = 0; // bytes written by this extraction
    // Running byte counts across entries, reset at each disk check and each progress report.
    uint64_t m_sinceDiskCheck = 0;
    uint64_t m_sinceProgress = 0;
    bool m_stopped = false;
    std::set<std::string> m_written; // names this extraction wrote
    std::vector<bool> m_retry; // by entry ordinal: encrypted, waiting for the next password
    // Stored names of the flagged entries, for the srPassword skip if no later pass opens them.
    std::vector<std::string> m_retryNames;
};

ExtractResult Extraction::run()
{
    const ThreadUtf8Locale utf8;
    m_dir = OpenPrivateFolder(m_request.Folder);
    if (!m_dir) {
        // A folder refused only for its owner or mode sets no errno, so EPERM names the failure.
        stop(ExtractStatus::esFailed, m_request.Folder + ": " + systemError(errno ? errno : EPERM));
        return m_result;
    }
    struct stat st;
    if (stat(m_request.ArchivePath.c_str(), &st) != 0) {
        stop(ExtractStatus::esFailed, systemError(errno));
        return m_result;
    }
    // A negative size from stat counts as zero.
    m_archiveBytes = uint64_t(std::max<off_t>(st.st_size, 0));
    m_totalLimit = TotalExpansionLimit(m_request.Limits, m_archiveBytes);

    // Each password gets a pass of its own over the entries it has not opened yet, so a
    // wrong password that happens to pass the archive's quick check cannot keep the
    // next one from being tried.
    const std::vector<std::string> &passwords = m_request.Passwords;
    // Without passwords, one pass runs with no passphrase.
    const size_t passes = std::max<size_t>(1, passwords.size());
    for (size_t pass = 0; pass < passes && !m_stopped; ++pass) {
        // A later pass runs only while some entry still waits for a password.
        if (pass > 0 && std::find(m_retry.begin(), m_retry.end(), true) == m_retry.end())
            break;
        if (!readPass(pass, passwords.empty() ? nullptr : &passwords[pass]))
            break;
    }
    // Entries still flagged when the passes end early, through a stop or a failed reopen, are
    // reported here. On the last pass, copyData reports password failures itself, so no entry is
    // reported twice.
    for (size_t i = 0; i < m_retry.size(); ++i) {
        if (m_retry[i])
            skip(m_retryNames[i], SkipReason::srPassword);
    }
    return m_result;
}

ArchiveReader Extraction::open(const std::string *password)
{
    ArchiveReader a(archive_read_new());
    if (!a) {
        stop(ExtractStatus::esFailed, systemError(ENOMEM));
        return a;
    }
    // Type 1 reads LZH; any other value reads ZIP.
    if (m_request.Type == 1) {
        archive_read_support_format_lha(a.get());
        // LZH names are Shift-JIS, as Japanese archivers write them.
        archive_read_set_options(a.get(), "hdrcharset=CP932");
    } else {
        // ZIP names come as stored; those without the UTF-8 mark are read in handleEntry.
        archive_read_support_format_zip(a.get());
    }
    if (password)
        archive_read_add_passphrase(a.get(), password->c_str());
    if (archive_read_open_filename(a.get(), m_request.ArchivePath.c_str(), kBlockBytes)
        != ARCHIVE_OK) {
        const char *error = archive_error_string(a.get());
        stop(ExtractStatus::esFailed, error ? error : "");
        // The empty reader tells readPass that the open failed; stop has already recorded why.
        a.reset();
    }
    return a;
}

bool Extraction::readPass(size_t pass, const std::string *password)
{
    const ArchiveReader a = open(password);
    if (!a)
        return false;
    // With passwords a, b and c, pass 2 is the last one.
    const bool lastPass = pass + 1 >= std::max<size_t>(1, m_request.Passwords.size());
    size_t ordinal = 0;
    int retries = 0;
    while (!m_stopped) {
        archive_entry *entry = nullptr;
        const int header = archive_read_next_header(a.get(), &entry);
        if (header == ARCHIVE_EOF)
            break;
        // Up to 15 RETRY headers in a row are read again; the 16th ends the extraction like a
        // fatal one.
        if (header == ARCHIVE_RETRY && ++retries < 16)
            continue;
        if (header == ARCHIVE_FATAL || header == ARCHIVE_RETRY) {
            const char *error = archive_error_string(a.get());
            stop(ExtractStatus::esFailed, error ? error : "");
            break;
        }
        retries = 0;
        // Every header counts, folders included, so an entry keeps the same ordinal in each pass
        // because each pass reads the archive in the same order.
        const size_t at = ordinal++;
        if (m_retry.size() <= at) {
            m_retry.resize(at + 1, false);
            m_retryNames.resize(at + 1);
        }
        // Settled entries are passed over; their unread data is skipped by the next header read.
        if (pass > 0 && !m_retry[at])
            continue;
        m_retry[at] = false;
        handleEntry(a.get(), entry, header, at, lastPass);
    }
    return !m_stopped;
}

void Extraction::handleEntry(
    archive *a, archive_entry *entry, int header, size_t ordinal, bool lastPass)
{
    const char *raw = archive_entry_pathname(entry);
    std::string stored;
    // For LZH, the name converted through hdrcharset is preferred, with the raw bytes as fallback.
    if (m_request.Type == 1) {
        const char *utf8 = archive_entry_pathname_utf8(entry);
        stored = utf8 ? utf8 : raw ? raw : "";
    } else {
        stored = UnmarkedEntryNameToUtf8(raw ? raw : "");
    }
    const auto type = archive_entry_filetype(entry);
    // Folder entries are dropped silently, because only their files are written.
    if (type == AE_IFDIR)
        return;
    const EntryNameCheck check = CheckEntryName(stored);
    // Ignored names and names the filter leaves out are not listed in Skipped.
    if (check.Verdict == NameVerdict::nvIgnored
        || !MatchesExtFilter(check.Name, m_request.ExtFilter))
        return;
    // srUnsafe skips do not make Complete false.
    if (check.Verdict == NameVerdict::nvUnsafe || type != AE_IFREG || archive_entry_hardlink(entry)
        || archive_entry_symlink(entry)) {
        skip(stored, SkipReason::srUnsafe);
        return;
    }
    // A header the library could read only in part still passes the name checks above before it is
    // reported as damaged.
    if (header == ARCHIVE_FAILED) {
        skip(stored, SkipReason::srDamaged);
        return;
    }
    // With MaxFiles 100000, the 100001st entry to be written ends the extraction.
    if (m_result.Files.size() >= m_request.Limits.MaxFiles) {
        stop(ExtractStatus::esTooLarge);
        return;
    }
    // Only names this extraction wrote count as taken, so a/x.jpg then b/x.jpg give x.jpg and x
    // (2).jpg, while a file from an earlier extraction keeps its name and is replaced.
    const std::string name = UniqueFileName(
        check.Name, [this](const std::string &n) { return m_written.count(n) != 0; });
    struct stat st;
    // AT_SYMLINK_NOFOLLOW makes a link lying there count as an existing file.
    if (!m_request.Overwrite && fstatat(m_dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return; // the file already lying there stays
    // An unset or negative declared size still checks that the reserve is left.
    const int64_t declared = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    if (!diskHasRoom(uint64_t(std::max<int64_t>(declared, 0)))) {
        stop(ExtractStatus::esDiskFull);
        return;
    }
    report(stored, a);
    // The retry flag and name are recorded only here, after handleEntry has passed every check.
    if (writeEntry(a, entry, name, stored, lastPass) == EntryEnd::Retry) {
        m_retry[ordinal] = true;
        m_retryNames[ordinal] = stored;
    }
}

EntryEnd Extraction::writeEntry(archive *a, archive_entry *entry, const std::string &name,
    const std::string &stored, bool lastPass)
{
    // A hidden name the listing never shows; a part file a crash left is replaced.
    const std::string part = ".korimo-part-" + std::to_string(m_result.Files.size());
    // O_EXCL with O_NOFOLLOW makes the open fail rather than follow a link placed under the part
    // name.
    unlinkat(m_dir.get(), part.c_str(), 0);
    UniqueFd fd(::openat(
        m_dir.get(), part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) {
        const int error = errno;
        if (error == ENOSPC || error == EDQUOT) {
            stop(ExtractStatus::esDiskFull, systemError(error));
            return EntryEnd::Stop;
        }
        skip(stored, SkipReason::srWriteFailed);
        return EntryEnd::Skip;
    }
    std::string error;
    EntryEnd end
        = copyData(a, fd.get(), stored, archive_entry_is_encrypted(entry) != 0, lastPass, error);
    if (end == EntryEnd::Written && archive_entry_mtime_is_set(entry)) {
        // The picture keeps the date it has in the archive, as the folder's order and the
        // status bar show it.
        const struct timespec times[2] = { { 0, UTIME_OMIT },
            { archive_entry_mtime(entry), archive_entry_mtime_nsec(entry) } };
        futimens(fd.get(), times);
    }
    // The descriptor is released so that close is called once and its error seen, because a
    // delayed write error may surface only there.
    if (end == EntryEnd::Written && ::close(fd.release()) != 0) {
        const int closeError = errno;
        if (closeError == ENOSPC || closeError == EDQUOT) {
            stop(ExtractStatus::esDiskFull, systemError(closeError));
            end = EntryEnd::Stop;
        } else {
            skip(stored, SkipReason::srWriteFailed);
            end = EntryEnd::Skip;
        }
    }
    if (end == EntryEnd::Written) {
        // The overwrite switch was honoured above; a name this extraction made unique
        // is free, so a plain rename replaces only a file the switch lets go.
        if (renameat(m_dir.get(), part.c_str(), m_dir.get(), name.c_str()) == 0) {
            m_written.insert(name);
            m_result.Files.push_back(name);
            return end;
        }
        skip(stored, SkipReason::srWriteFailed);
        end = EntryEnd::Skip;
    }
    // Every ending other than Written removes the part file, so a half-read entry never stays.
    fd.reset();
    unlinkat(m_dir.get(), part.c_str(), 0);
    return end;
}

EntryEnd Extraction::copyData(archive *a, int fd, const std::string &stored, bool encrypted,
    bool lastPass, std::string &error)
{
    std::vector<char> buffer(kBlockBytes);
    // The archive's read position when this entry's data begins, used to measure how much packed
    // data the entry consumed.
    const la_int64_t start = archive_filter_bytes(a, -1);
    const ExtractLimits &limits = m_request.Limits;
    uint64_t written = 0;
    for (;;) {
        if (cancelled()) {
            stop(ExtractStatus::esCancelled);
            return EntryEnd::Stop;
        }
        const la_ssize_t n = archive_read_data(a, buffer.data(), buffer.size());
        if (n == 0)
            return EntryEnd::Written;
        if (n < 0) {
            const char *text = archive_error_string(a);
            error = text ? text : "";
            // A fatal read error ends everything, since the reader cannot go on to the next entry.
            if (n == ARCHIVE_FATAL) {
                stop(ExtractStatus::esFailed, error);
                return EntryEnd::Stop;
            }
            // A read error on an encrypted entry is taken as a wrong password while passwords
            // remain.
            if (encrypted && !lastPass)
                return EntryEnd::Retry;
            skip(stored, encrypted ? SkipReason::srPassword : SkipReason::srDamaged);
            return EntryEnd::Skip;
        }
        written += uint64_t(n);
        m_total += uint64_t(n);
        // Consumed bytes are at least 1, so the ratio never multiplies by zero.
        const uint64_t consumed
            = uint64_t(std::max<la_int64_t>(archive_filter_bytes(a, -1) - start, 1));
        // This runs before the block is written, so the crossing block is never stored. With the
        // defaults, an entry may reach 32 MiB whatever its size; after consuming 100 KiB of the
        // archive it may reach about 100 MB. The total limit spans all entries.
        if ((written > limits.EntryFloor
                && written > saturatingProduct(limits.EntryRatio, consumed))
            || m_total > m_totalLimit) {
            stop(ExtractStatus::esTooLarge);
            return EntryEnd::Stop;
        }
        m_sinceDiskCheck += uint64_t(n);
        if (m_sinceDiskCheck >= kDiskCheckBytes) {
            m_sinceDiskCheck = 0;
            if (!diskHasRoom(kDiskCheckBytes)) {
                stop(ExtractStatus::esDiskFull);
                return EntryEnd::Stop;
            }
        }
        for (la_ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(fd, buffer.data() + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                // A write that stores nothing is treated as a full disk.
                const int writeError = w < 0 ? errno : ENOSPC;
                if (writeError == ENOSPC || writeError == EDQUOT) {
                    stop(ExtractStatus::esDiskFull, systemError(writeError));
                    return EntryEnd::Stop;
                }
                skip(stored, SkipReason::srWriteFailed);
                return EntryEnd::Skip;
            }
            done += w;
        }
        m_sinceProgress += uint64_t(n);
        if (m_sinceProgress >= kProgressBytes) {
            m_sinceProgress = 0;
            report(stored, a);
        }
    }
}

bool Extraction::diskHasRoom(uint64_t bytes)
{
    struct statvfs vfs;
    if (fstatvfs(m_dir.get(), &vfs) != 0)
        return true; // no figures: the writes themselves will tell
    // f_bavail counts in f_frsize units; f_bsize is used when f_frsize is zero.
    const uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    const uint64_t available = saturatingProduct(vfs.f_bavail, unit);
    const int64_t reserve = m_request.Limits.ReserveBytes >= 0
        ? m_request.Limits.ReserveBytes
        : DefaultReserveBytes(saturatingProduct(vfs.f_blocks, unit));
    // Testing available >= bytes first keeps the subtraction from wrapping. With 100 MiB free, 8
    // MiB asked and a 64 MiB reserve, 92 >= 64 gives true.
    return available >= bytes && available - bytes >= uint64_t(reserve);
}

void Extraction::stop(ExtractStatus status, const std::string &error)
{
    // Every loop checks m_stopped, so the first stop is normally the only one; a later call would
    // overwrite Status and Error.
    m_stopped = true;
    m_result.Status = status;
    m_result.Error = error;
}

void Extraction::skip(const std::string &stored, SkipReason reason)
{
    m_result.Skipped.push_back({ stored, reason });
}

void Extraction::report(const std::string &entry, archive *a)
{
    if (!m_control.Progress)
        return;
    ExtractProgress progress;
    progress.Entry = entry;
    // Done is the archive's read position, not bytes written, so Done against Total shows how much
    // of the archive has been read.
    progress.Done = a ? archive_filter_bytes(a, -1) : 0;
    progress.Total = int64_t(m_archiveBytes);
    progress.Files = int(m_result.Files.size());
    m_control.Progress(progress);
}

} // namespace

bool ExtractResult::Complete() const
{
    // Skips for unsafe entries are the only ones allowed.
    if (Status != ExtractStatus::esDone)
        return false;
    return std::none_of(Skipped.begin(), Skipped.end(),
        [](const SkippedEntry &s) { return s.Reason != SkipReason::srUnsafe; });
}

int64_t DefaultReserveBytes(uint64_t volumeBytes)
{
    // A 500 GiB volume gives 10 GiB, clamped to 1 GiB; a 2 GiB volume gives about 41 MiB, raised
    // to 64 MiB.
    return int64_t(std::clamp<uint64_t>(volumeBytes / 50, uint64_t(64) << 20, uint64_t(1) << 30));
}

uint64_t TotalExpansionLimit(const ExtractLimits &limits, uint64_t archiveBytes)
{
    // With the defaults, a 10 MiB archive may expand to 1 GiB, the floor; a 100 MiB archive may
    // expand to 10000 MiB.
    return std::max(limits.TotalFloor, saturatingProduct(limits.TotalRatio, archiveBytes));
}

ExtractResult ExtractArchive(const ExtractRequest &request, const ExtractControl &control)
{
    Extraction extraction(request, control);
    return extraction.run();
}

} // namespace korimo
