// The rules of renaming a folder's files into a numbered run: the numbering a file name
// suggests, the new names by number or by prefix alone, and a run over the list that
// never overwrites a file and never stops half-way with a file lost. Plain C++: the
// dialog asks the questions, this decides the names and moves the files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korimo {

// The numbering fields a file name suggests.
struct NumberingSetup
{
    std::string Prefix;
    int FigWidth = 1; // digits of the number found, at most kMaxFigWidth
    int StartNum = 0; // its value, at most kMaxStartNum
};

constexpr int kMaxFigWidth = 8;
constexpr int kMaxStartNum = 20000;

// A name without its last extension; "a.b.jpg" gives "a.b".
std::string StripLastExtension(const std::string &name);
// The last extension with its dot, case kept; empty without one.
std::string LastExtension(const std::string &name);

// From a file name: the extension goes; the last run of the digits 0..9 and whatever
// follows it go; what is left is the prefix. Without a digit the name is the prefix and
// the number "0". Lengths and values beyond the fields' ranges take their maximum.
NumberingSetup SetupFromName(const std::string &name);

// prefix + number (zero-filled to at least figWidth digits; as many as needed for 0) +
// ext.
std::string NumberedName(
    const std::string &prefix, int64_t number, int figWidth, const std::string &ext);

// Prefix-only renaming: prefix + the name's last digit run and what follows it + the
// extension ("IMG_0012x.jpg" with "NEW" gives "NEW0012x.jpg"); none when the name has no
// digit.
std::optional<std::string> PrefixOnlyName(const std::string &prefix, const std::string &name);

// One file of the run: its name now and the name it is to take, in the same folder.
struct RenameStep
{
    std::string From;
    std::string To;
};

enum class ConflictKind {
    ckExists, // a file of that name is there and is not one of the files being renamed
    ckTwice, // two files of the list would take that name
    ckInvalid, // empty, with "/", hidden (leading "."), or too long for a file name
};

struct RenameConflict
{
    std::string From;
    std::string To;
    ConflictKind Kind;
};

// Everything that would stop the run, found before anything moves. Steps whose name
// stays as it is are not renames; the files they name stay where they are.
std::vector<RenameConflict> FindRenameConflicts(
    const std::string &folder, const std::vector<RenameStep> &steps);

struct RenameRunResult
{
    int Renamed = 0;
    // Files that could not take their new name; each keeps its old one.
    std::vector<std::string> Failed;
    // Files that could neither take their new name nor get their old one back: the name
    // they are left under (never lost, never over another file).
    std::vector<RenameStep> Stranded;
    // Set when the first stage failed: nothing was renamed.
    bool NothingRenamed = false;
};

// Renames in list order, never over an existing file (folder ends in "/"). Files whose
// names are wanted by an earlier step first move aside to temporary names beside them,
// so a run such as 001..010 to 002..011, or a to b and b to a, goes through whole. Run
// it only when FindRenameConflicts found nothing.
RenameRunResult RunRenames(const std::string &folder, const std::vector<RenameStep> &steps);

} // namespace korimo
