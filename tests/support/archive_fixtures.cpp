/*
 * Builds archive bytes for tests without an archiver. storedZip writes a local header and the data
 * for each member while collecting the matching central directory records in a second buffer, then
 * appends that buffer and an end record that points back at it. storedLzh writes each member as a
 * header with a size byte and a checksum byte, then the raw data, and ends the archive with a zero
 * byte. toCp932 converts names through iconv, and writeDeflatedZip hands deflated or encrypted
 * archives to libarchive.
 */
#include "tests/support/archive_fixtures.h"

#include "archive/core/archive_handles.h"

#include <archive_entry.h>

#include <iconv.h>
#include <memory>
#include <stdexcept>

namespace korimo::test {

namespace {

// Bitwise reflected CRC-32 as ZIP stores it: the register starts all ones and is inverted at the
// end.
uint32_t crc32(const std::string &data)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Same bitwise scheme for the CRC-16 in LZH headers, but starting from zero with no final
// inversion.
uint16_t crc16(const std::string &data)
{
    uint16_t crc = 0;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = uint16_t((crc >> 1) ^ (0xA001u & (0u - (crc & 1u))));
    }
    return crc;
}

// Little-endian; v is cut to its low 16 bits, so a count above 65535 would wrap.
void put16(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putBytes(std::vector<uint8_t> &out, const std::string &bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

constexpr uint32_t kDosTime = 0x50210000; // 2020-01-01 00:00

} // namespace

std::vector<uint8_t> storedZip(const std::vector<ArchiveMember> &members, bool utf8)
{
    std::vector<uint8_t> out;
    std::vector<uint8_t> central;
    const uint16_t flags = utf8 ? 0x0800 : 0;
    for (const ArchiveMember &m : members) {
        // Taken before the local header is written, so the central record can point at it.
        const uint32_t offset = uint32_t(out.size());
        const uint32_t crc = crc32(m.Data);
        const uint32_t size = uint32_t(m.Data.size());
        put32(out, 0x04034b50);
        put16(out, 10);
        // Bit 11 (0x0800) is the ZIP flag that marks the name as UTF-8.
        put16(out, flags);
        put16(out, 0); // stored
        put32(out, kDosTime);
        put32(out, crc);
        put32(out, size);
        // Stored data, so the compressed and uncompressed sizes are the same.
        put32(out, size);
        put16(out, uint32_t(m.Name.size()));
        put16(out, 0);
        putBytes(out, m.Name);
        putBytes(out, m.Data);

        put32(central, 0x02014b50);
        put16(central, 0x0314); // made by Unix, so the mode below counts
        put16(central, 10);
        put16(central, flags);
        put16(central, 0);
        put32(central, kDosTime);
        put32(central, crc);
        put32(central, size);
        put32(central, size);
        put16(central, uint32_t(m.Name.size()));
        // Extra field length, comment length, starting disk and internal attributes, all zero.
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        // External attributes carry the Unix file mode in their high 16 bits: a symbolic link
        // (0120777) or a regular file (0100644).
        put32(central, (m.Symlink ? 0120777u : 0100644u) << 16);
        put32(central, offset);
        putBytes(central, m.Name);
    }
    // The central directory starts right after the last member's data; the end record needs this
    // offset.
    const uint32_t centralOffset = uint32_t(out.size());
    out.insert(out.end(), central.begin(), central.end());
    put32(out, 0x06054b50);
    // Disk numbers zero, then the entry count for this disk and in total.
    put16(out, 0);
    put16(out, 0);
    put16(out, uint32_t(members.size()));
    put16(out, uint32_t(members.size()));
    put32(out, uint32_t(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

std::vector<uint8_t> storedLzh(const std::vector<ArchiveMember> &members, int level)
{
    std::vector<uint8_t> out;
    for (const ArchiveMember &m : members) {
        std::vector<uint8_t> body;
        putBytes(body, "-lh0-");
        // The level-0 and level-1 bodies share this layout up to the CRC: method, sizes, time,
        // attribute, level, name length, name.
        put32(body, uint32_t(m.Data.size())); // packed size
        put32(body, uint32_t(m.Data.size())); // original size
        put32(body, kDosTime);
        body.push_back(0x20); // attribute: archive
        body.push_back(uint8_t(level));
        body.push_back(uint8_t(m.Name.size()));
        putBytes(body, m.Name);
        put16(body, crc16(m.Data));
        // Level 1 adds the OS byte and a zero size for the next extended header, which ends the
        // header.
        if (level == 1) {
            body.push_back('M'); // made on MS-DOS
            put16(body, 0); // no extended header
        }
        // The checksum is the sum of the body bytes kept to 8 bits; the size byte also counts only
        // the body, not these two leading bytes.
        unsigned sum = 0;
        for (uint8_t b : body)
            sum += b;
        out.push_back(uint8_t(body.size()));
        out.push_back(uint8_t(sum));
        out.insert(out.end(), body.begin(), body.end());
        putBytes(out, m.Data);
    }
    // A header-size byte of zero marks the end of the archive.
    out.push_back(0);
    return out;
}

std::string toCp932(const std::string &utf8)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == iconv_t(-1))
        throw std::runtime_error("no CP932 converter");
    // iconv needs a writable source pointer, hence the copy.
    std::string in = utf8;
    // Each CP932 character takes one or two bytes and comes from at least one UTF-8 byte, so twice
    // the input size is enough.
    std::string out(in.size() * 2 + 4, '\0');
    char *src = in.data();
    char *dst = out.data();
    size_t srcLeft = in.size();
    size_t dstLeft = out.size();
    const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // Any character CP932 cannot hold makes iconv fail; the converter is closed before the throw.
    if (done == size_t(-1))
        throw std::runtime_error("not convertible to CP932: " + utf8);
    out.resize(out.size() - dstLeft);
    return out;
}

void writeDeflatedZip(
    const std::string &path, const std::vector<ArchiveMember> &members, const std::string &password)
{
    const ArchiveWriter writer(archive_write_new());
    archive *a = writer.get();
    archive_write_set_format_zip(a);
    archive_write_set_options(a, "zip:compression=deflate");
    // An empty password means no encryption.
    if (!password.empty()) {
        archive_write_set_options(a, "zip:encryption=zipcrypt");
        archive_write_set_passphrase(a, password.c_str());
    }
    // `ok` records the first failure, and the loop stops adding members after it.
    bool ok = archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
    for (const ArchiveMember &m : members) {
        if (!ok)
            break;
        // A fresh entry for each member, freed at the end of the iteration.
        const std::unique_ptr<archive_entry, void (*)(archive_entry *)> entry(
            archive_entry_new(), archive_entry_free);
        archive_entry *e = entry.get();
        archive_entry_set_pathname(e, m.Name.c_str());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, la_int64_t(m.Data.size()));
        // The header declares the size, and the data goes in one call; a short write counts as
        // failure.
        ok = archive_write_header(a, e) == ARCHIVE_OK
            && archive_write_data(a, m.Data.data(), m.Data.size()) == la_ssize_t(m.Data.size());
    }
    // Close is called first so the archive is always closed, even after an earlier failure.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    if (!ok)
        throw std::runtime_error("cannot write " + path);
}

} // namespace korimo::test
