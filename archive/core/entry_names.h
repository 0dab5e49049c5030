// The names archive entries are written under: only a plain file name in the extraction
// folder, never a path that could lead out of it, and two entries never under one name.
#pragma once

#include <functional>
#include <string>

namespace korimo {

enum class NameVerdict {
    nvFile, // Name is the file name to write
    nvUnsafe, // an absolute path or a ".." component: never written
    nvIgnored, // a folder entry or a hidden name: nothing to write
};

struct EntryNameCheck
{
    NameVerdict Verdict = NameVerdict::nvIgnored;
    std::string Name; // the last component of the path (also of an unsafe one)
};

// The entry's path without its folders. "/" and "\" both separate folders, since some
// archivers store Windows paths; a drive prefix ("C:") counts as an absolute path.
EntryNameCheck CheckEntryName(const std::string &path);

// True when the name's extension, lower-cased and followed by ";", occurs in the filter
// (the file list's form, ".jpg;.bmp;"); the filter "*.*" takes every name with an
// extension. A name without extension never matches.
bool MatchesExtFilter(const std::string &name, const std::string &filter);

// The extension of a name from its last ".", lower-cased; empty without one.
std::string LowerExtension(const std::string &name);

// name itself when taken(name) is false, else "base (2).ext", "base (3).ext", ... the
// first that is not taken.
std::string UniqueFileName(
    const std::string &name, const std::function<bool(const std::string &)> &taken);

} // namespace korimo
