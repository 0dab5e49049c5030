/*
 * Pure string helpers for entry names and file lists. CheckEntryName splits a path on both '/' and
 * '\\' and flags absolute, drive-letter and '..' paths. LowerExtension and MatchesExtFilter
 * compare extensions with the ';'-terminated filter form. UniqueFileName adds a number to a name
 * until the caller's test reports it free.
 */
#include "archive/core/entry_names.h"

namespace korimo {

namespace {

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

EntryNameCheck CheckEntryName(const std::string &path)
{
    EntryNameCheck check;
    if (path.empty())
        return check;
    const bool drive = path.size() >= 2 && path[1] == ':'
        && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    // A leading separator or a drive such as "C:" makes the path absolute.
    bool unsafe = isSeparator(path[0]) || drive;
    size_t start = 0;
    // Looping while start <= size lets a trailing separator produce one last empty component:
    // "a/b/" gives "a", "b", then "".
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        check.Name = path.substr(start, end - start);
        unsafe = unsafe || check.Name == "..";
        start = end + 1;
    }
    if (unsafe)
        check.Verdict = NameVerdict::nvUnsafe;
    // A trailing separator leaves the last component empty: a folder entry.
    else if (!check.Name.empty() && check.Name[0] != '.')
        check.Verdict = NameVerdict::nvFile;
    return check;
}

std::string LowerExtension(const std::string &name)
{
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return std::string();
    std::string ext = name.substr(dot);
    for (char &c : ext) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return ext;
}

bool MatchesExtFilter(const std::string &name, const std::string &filter)
{
    const std::string ext = LowerExtension(name);
    // A name with no extension, or one ending in a bare ".", never matches, even with "*.*".
    if (ext.size() < 2)
        return false;
    if (filter == "*.*")
        return true;
    return filter.find(ext + ";") != std::string::npos;
}

std::string UniqueFileName(
    const std::string &name, const std::function<bool(const std::string &)> &taken)
{
    if (!taken(name))
        return name;
    const size_t dot = name.find_last_of('.');
    // A leading dot is not an extension: ".hidden" becomes ".hidden (2)", while "a.jpg" becomes "a
    // (2).jpg", then "a (3).jpg".
    const std::string base = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = base.size() == name.size() ? std::string() : name.substr(dot);
    for (unsigned n = 2;; ++n) {
        std::string candidate = base + " (" + std::to_string(n) + ")" + ext;
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace korimo
