// Archives written into a folder of their own and an archive object whose extraction
// folder lies in another private temporary folder.
#pragma once

#include "archive/core/archive_file.h"
#include "tests/support/archive_fixtures.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <string>
#include <vector>

namespace korimo::test {

// Every name in a folder but "." and "..", sorted.
inline std::vector<std::string> folderNames(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string fileText(const std::string &path)
{
    const std::vector<uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

class ArchiveCoreTest : public ::testing::Test
{
protected:
    std::string archive(const std::string &name, const std::vector<uint8_t> &bytes) const
    {
        const std::string path = m_files.file(name);
        writeFile(path, bytes);
        return path;
    }

    TempDir m_files; // archives and user folders
    TempDir m_temp; // the system's temporary folder, as the archive object sees it
    std::unique_ptr<TArchiveFile> m_archive = std::make_unique<TArchiveFile>(m_temp.path());
};

} // namespace korimo::test
