// Small archives made byte by byte for tests: ZIP files with stored entries whose names
// are CP932 or UTF-8 (marked or not), links and any path at all, and LZH files with
// level-0 and level-1 headers (no LZH tool exists on the build machines).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korimo::test {

struct ArchiveMember
{
    std::string Name; // bytes as stored
    std::string Data;
    bool Symlink = false; // ZIP only: a Unix symbolic link whose target is Data
};

// A ZIP archive of stored (uncompressed) entries; utf8 sets every entry's UTF-8 flag.
std::vector<uint8_t> storedZip(const std::vector<ArchiveMember> &members, bool utf8 = false);

// An LZH archive of -lh0- (stored) entries with level-0 or level-1 headers.
std::vector<uint8_t> storedLzh(const std::vector<ArchiveMember> &members, int level = 0);

// The bytes of a UTF-8 text in CP932 (Shift-JIS), through iconv.
std::string toCp932(const std::string &utf8);

// A ZIP archive written by the archive library: deflated entries, optionally encrypted
// with the traditional cipher. Throws when it cannot be written.
void writeDeflatedZip(const std::string &path, const std::vector<ArchiveMember> &members,
    const std::string &password = std::string());

} // namespace korimo::test
