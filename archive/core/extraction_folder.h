// The private folder archives are extracted into: <temp>/~TEMPARCH-<uid>/, the user's
// own (mode 0700). Extracted pictures may have been decrypted with a password, so nobody
// else may read them and nothing of them outlives the program.
//
// The folder is locked while a program uses it. A second program of the same user, or a
// folder that is a link, not a folder, someone else's or open to others, gets a fresh
// private folder of its own instead (<temp>/~TEMPARCH-<uid>-XXXXXX), removed at the end.
// Files a crashed run left behind are removed when the folder is taken.
#pragma once

#include "archive/core/archive_handles.h"

#include <string>

namespace korimo {

class ExtractionFolder
{
public:
    // tempRoot: the system's temporary folder (see DefaultTempRoot).
    explicit ExtractionFolder(const std::string &tempRoot);
    // Removes every file in the folder, and the folder itself when it is a fresh one.
    ~ExtractionFolder();
    ExtractionFolder(const ExtractionFolder &) = delete;
    ExtractionFolder &operator=(const ExtractionFolder &) = delete;

    // Ends in "/"; empty when no private folder could be made at all.
    const std::string &Path() const { return m_path; }
    // True for the fresh folder taken when the usual one could not be used.
    bool IsFresh() const { return m_fresh; }
    // Removes every file and link in the folder, for good; folders are left.
    void Clear() const;

    // $TMPDIR when it is an absolute path, else /tmp.
    static std::string DefaultTempRoot();

private:
    bool take(const std::string &path);
    bool makeFresh(const std::string &tempRoot);

    std::string m_path;
    UniqueFd m_dir;
    bool m_fresh = false;
};

// Opens a folder for writing entries into it, refusing a link, a folder of another user
// or one that others may enter; an invalid descriptor on refusal.
UniqueFd OpenPrivateFolder(const std::string &path);

// Removes every file and link of the open folder (folders stay).
void RemoveFolderFiles(int dirFd);

} // namespace korimo
