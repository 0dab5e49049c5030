// TFileList: the ordered files of one folder with their dates, sizes and per-file flags.
// The thumbnail grid shows one; the slideshow walks one. Which files are listed is
// decided by FileExtType; the orders are TFileSortType's.
#pragma once

#include "browser/core/file_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korimo {

struct TFileItem
{
    std::string Name; // file name without folder
    int64_t Time = 0; // last write, seconds since the epoch
    int64_t Size = 0; // bytes
    uint32_t Tag = 0; // kTagSelected, kTagDisplayed
    std::string SortName; // Name folded to lower case, for IndexOf
    std::string CollateKey; // SortName transformed for the locale's order (strxfrm)
};

class TFileList
{
public:
    static constexpr uint32_t kTagSelected = 1; // selected in the grid
    static constexpr uint32_t kTagDisplayed = 16; // thumbnail held in the grid's cache

    // How a deleted file leaves the disk (the desktop trash); true when it is gone.
    using FileRemover = std::function<bool(const std::string &path)>;

    // The folder, ending in "/" (empty until set); reloads the list.
    void SetDirectory(const std::string &path);
    const std::string &Directory() const { return m_directory; }
    void Refresh();
    void AddItem(const std::string &name, int64_t time, int64_t size);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }

    // Reads the file's date and size again; the thumbnail flag goes, the selection stays.
    // False when the file is no longer there (the item is left as it was).
    bool UpdateFile(int index);
    // Exact name first, then the same name in another case; -1 when neither is listed.
    int IndexOf(const std::string &name) const;
    // Removes the file from the disk through the remover, and then from the list. False
    // (and the item stays) when the file could not be removed or no remover is set.
    bool DeleteFile(int index);
    void SetFileRemover(FileRemover remover) { m_remover = std::move(remover); }
    // Drops an entry from the list only; the file stays on disk.
    void RemoveItem(int index);

    void SetTagData(int index, bool on, uint32_t bits);
    bool GetTagData(int index, uint32_t bits) const;
    void SetSelected(int index, bool on) { SetTagData(index, on, kTagSelected); }
    bool GetSelected(int index) const { return GetTagData(index, kTagSelected); }
    void SetDisplayed(int index, bool on) { SetTagData(index, on, kTagDisplayed); }
    bool GetDisplayed(int index) const { return GetTagData(index, kTagDisplayed); }
    void ClearTag(uint32_t bits);

    std::string GetFileName(int index) const;
    std::string GetFullPath(int index) const;
    int64_t GetFileSize(int index) const;
    int64_t GetFileDate(int index) const;
    // The name up to its first "."; empty for a name without one.
    std::string GetBaseName(int index) const;
    // Renames the file to base + its old extension, never over another file. A base that
    // is empty, holds "/" or would hide the file (a name starting with ".") is refused.
    bool SetBaseName(int index, const std::string &base);

    // Values outside TFileSortType order by name, as the settings file may hold them.
    void SetSortType(int type);
    int GetSortType() const { return m_sortType; }
    void Sort();

private:
    bool valid(int index) const { return index >= 0 && index < Count(); }
    void QSort(int left, int right);

    std::string m_directory;
    int m_sortType = fsName;
    std::vector<TFileItem> m_items;
    FileRemover m_remover;
};

// The name folded for comparison: letters in lower case, also full-width and accented
// ones in a UTF-8 locale.
std::string FoldFileName(const std::string &name);
// Locale-aware, case-insensitive: negative, 0 or positive (strcoll of the folded names).
int CompareFileNames(const TFileItem &a, const TFileItem &b);

} // namespace korimo
