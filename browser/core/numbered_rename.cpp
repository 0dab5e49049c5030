/*
 * Works out the names of a numbered rename and moves the files. SetupFromName and PrefixOnlyName
 * both start from the last ASCII digit run of the name without its extension, and NumberedName
 * formats a new name from its parts. FindRenameConflicts checks the whole list of steps before
 * anything moves. RunRenames then works in two stages. First, every file whose name is another
 * step's target moves to an aside name. Then each step goes from its current name to its target,
 * through renameNoReplace, so no file is written over.
 */
#include "browser/core/numbered_rename.h"

#include "browser/core/file_system.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

namespace korimo {

namespace {

// Only the ASCII digits count; bytes of multi-byte characters never do.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The start of the last digit run of text, or npos.
size_t lastDigitRun(const std::string &text)
{
    // Example: "IMG_0012x" skips back over 'x' to the '2', then over "0012" to the index 4 of the
    // '0'.
    size_t last = text.size();
    while (last > 0 && !isDigit(text[last - 1]))
        --last;
    if (last == 0)
        return std::string::npos;
    size_t first = last - 1;
    while (first > 0 && isDigit(text[first - 1]))
        --first;
    return first;
}

bool exists(const std::string &path)
{
    struct stat st;
    // lstat does not follow links, so a dangling link still counts as a taken name.
    return lstat(path.c_str(), &st) == 0;
}

bool validName(const std::string &name)
{
    // An embedded NUL is refused because the path handed to the system would be cut short there.
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos && name.size() <= NAME_MAX;
}

// A visible name beside the file that holds the old name, so a run cut off by a crash
// leaves nothing that a person cannot find and recognise.
std::string asideName(const std::string &folder, const std::string &from, int &counter)
{
    // A long old name is cut to its extension, which keeps the aside name within the name-length
    // limit. The counter is shared across the run, so each aside name in one run differs, and
    // names already in the folder are skipped.
    const std::string kept = from.size() <= 200 ? from : LastExtension(from);
    for (;;) {
        const std::string name
            = "~rename-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "~" + kept;
        if (!exists(folder + name))
            return name;
    }
}

} // namespace

std::string StripLastExtension(const std::string &name)
{
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string LastExtension(const std::string &name)
{
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

NumberingSetup SetupFromName(const std::string &name)
{
    const std::string base = StripLastExtension(name);
    NumberingSetup setup;
    const size_t first = lastDigitRun(base);
    if (first == std::string::npos) {
        setup.Prefix = base;
        return setup; // the number "0": one digit, value 0
    }
    size_t end = first;
    while (end < base.size() && isDigit(base[end]))
        ++end;
    setup.Prefix = base.substr(0, first);
    const size_t digits = end - first;
    // Example: "IMG_0012x.jpg" gives the Prefix "IMG_", a FigWidth of 4 and a StartNum of 12.
    setup.FigWidth = int(std::min<size_t>(digits, kMaxFigWidth));
    int64_t value = 0;
    // Accumulation stops once the value passes kMaxStartNum, so a long digit run cannot overflow.
    // "123456…" stops at 123456, which is then clamped to 20000.
    for (size_t i = first; i < end && value <= kMaxStartNum; ++i)
        value = value * 10 + (base[i] - '0');
    setup.StartNum = int(std::min<int64_t>(value, kMaxStartNum));
    return setup;
}

std::string NumberedName(
    const std::string &prefix, int64_t number, int figWidth, const std::string &ext)
{
    // A precision of 0 would print nothing for the number 0.
    char digits[32];
    // The precision zero-fills the number to at least figWidth digits: "IMG_", 7, 4 and ".jpg"
    // give "IMG_0007.jpg".
    std::snprintf(digits, sizeof digits, "%.*lld", std::max(figWidth, 1), (long long)number);
    return prefix + digits + ext;
}

std::optional<std::string> PrefixOnlyName(const std::string &prefix, const std::string &name)
{
    const std::string base = StripLastExtension(name);
    const size_t first = lastDigitRun(base);
    if (first == std::string::npos)
        return std::nullopt;
    // The digit run and everything after it, up to the extension, are kept; only the part before
    // the run is replaced.
    return prefix + base.substr(first) + LastExtension(name);
}

std::vector<RenameConflict> FindRenameConflicts(
    const std::string &folder, const std::vector<RenameStep> &steps)
{
    // A name being vacated by another step is no conflict, so a to b together with b to a passes.
    // A file whose name stays put is left out of this set, so its name still blocks through
    // exists.
    std::set<std::string> moving;
    for (const RenameStep &step : steps) {
        if (step.From != step.To)
            moving.insert(step.From);
    }
    std::vector<RenameConflict> conflicts;
    std::set<std::string> taken;
    for (const RenameStep &step : steps) {
        if (step.From == step.To)
            continue;
        // The checks run in order, so each step yields at most one conflict, and an invalid name
        // is never recorded in taken.
        if (!validName(step.To))
            conflicts.push_back({ step.From, step.To, ConflictKind::ckInvalid });
        else if (!taken.insert(step.To).second)
            conflicts.push_back({ step.From, step.To, ConflictKind::ckTwice });
        else if (moving.count(step.To) == 0 && exists(folder + step.To))
            conflicts.push_back({ step.From, step.To, ConflictKind::ckExists });
    }
    return conflicts;
}

RenameRunResult RunRenames(const std::string &folder, const std::vector<RenameStep> &steps)
{
    RenameRunResult result;
    std::set<std::string> wanted;
    for (const RenameStep &step : steps) {
        if (step.From != step.To)
            wanted.insert(step.To);
    }
    // First stage: every file whose name another file is to take moves aside. A failure
    // here puts back what moved and renames nothing.
    std::vector<std::string> current(steps.size());
    std::vector<size_t> aside;
    int counter = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        current[i] = steps[i].From;
        // Only a file whose name is a target moves aside. With 001 to 002 and 002 to 003, only 002
        // moves; 001 then takes the freed name 002.
        if (steps[i].From == steps[i].To || wanted.count(steps[i].From) == 0)
            continue;
        const std::string temp = asideName(folder, steps[i].From, counter);
        if (!renameNoReplace(folder + steps[i].From, folder + temp)) {
            // Each file already moved aside is put back. A file that cannot return is reported
            // under its aside name.
            for (size_t k : aside) {
                if (!renameNoReplace(folder + current[k], folder + steps[k].From))
                    result.Stranded.push_back({ steps[k].From, current[k] });
            }
            result.Failed.push_back(steps[i].From);
            result.NothingRenamed = true;
            return result;
        }
        current[i] = temp;
        aside.push_back(i);
    }
    // Second stage, in list order.
    for (size_t i = 0; i < steps.size(); ++i) {
        const RenameStep &step = steps[i];
        if (step.From == step.To)
            continue;
        // current[i] is the aside name for a file moved in the first stage and From for every
        // other file. After a failure, later steps still run.
        if (renameNoReplace(folder + current[i], folder + step.To)) {
            ++result.Renamed;
            continue;
        }
        result.Failed.push_back(step.From);
        // Only a file moved aside needs its old name back. If an earlier step has since taken that
        // name, renameNoReplace refuses, and the file stays stranded under the aside name.
        if (current[i] != step.From && !renameNoReplace(folder + current[i], folder + step.From))
            result.Stranded.push_back({ step.From, current[i] });
    }
    return result;
}

} // namespace korimo
