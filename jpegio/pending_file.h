// PendingFile: the new content of a file, written beside it and invisible until it
// replaces the file in one rename. The content lives in an unnamed file (O_TMPFILE), so a
// process killed while writing leaves nothing behind; only for the moment of the
// replacement does it get a hidden name of its own. Where the file system has no unnamed
// files it is a hidden named file from the start, removed when the write is abandoned.
#pragma once

#include <string>
#include <sys/types.h>

namespace korimo {

class PendingFile
{
public:
    PendingFile() = default;
    ~PendingFile(); // abandons the content unless it replaced the target
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // Creates the pending content for target (a path whose folder exists) with the
    // permissions given; false, with error() set, when the folder does not allow it.
    bool create(const std::string &target, mode_t mode);
    int fd() const { return m_fd; }

    // Closes the content and renames it over the target (never removing the target
    // first); false, with the target untouched, when that fails.
    bool replaceTarget();
    // Throws the content away.
    void discard();

    // errno of the first failure, 0 when there was none.
    int error() const { return m_error; }

private:
    bool fail();
    bool linkUnderHiddenName();

    std::string m_target;
    std::string m_named; // the hidden name, once the content has one
    int m_fd = -1;
    int m_error = 0;
};

} // namespace korimo
