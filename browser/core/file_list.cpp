/*
 * Keeps the files of one folder whose extension FileExtType recognises, each as a TFileItem with
 * its name, a case-folded name, a locale collation key, time, size and tag bits, addressed by
 * index. SetDirectory and Refresh rebuild the list from disk and then sort it. Renaming goes
 * through renameNoReplace and deletion through the remover callback, and the list changes only
 * when the disk operation succeeds. Sort orders by time, by size or by name through QSort, and
 * names compare by keys made once per item with strxfrm. Accessors given an index out of range
 * return an empty string, zero or false.
 */
#include "browser/core/file_list.h"

#include "browser/core/file_system.h"

#include <cstring>
#include <cwctype>
#include <utility>

namespace korimo {

namespace {

// One UTF-8 sequence at s[i]; 0 when it is not a valid one.
size_t decodeUtf8(const std::string &s, size_t i, char32_t &c)
{
    const auto b = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t lead = b(i);
    // Leads below 0xC2 are ASCII, continuation bytes or the overlong leads C0 and C1; leads of F5
    // and above would go past U+10FFFF.
    size_t n = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    // The lead keeps 7 - n payload bits. For n = 2 the mask is 0x1F, so C3 A9 gives 3 and then (3
    // << 6) | 0x29 = 0xE9, "é".
    c = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are all rejected, so only the shortest
    // encoding of a scalar value decodes.
    const char32_t least[] = { 0, 0, 0x80, 0x800, 0x10000 };
    return c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0 : n;
}

// The input must be at most U+10FFFF, which holds for values from decodeUtf8 and for towlower of
// them.
void encodeUtf8(char32_t c, std::string &out)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The extension of a name from its last "." (empty without one).
std::string extensionOfName(const std::string &name)
{
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

void setNames(TFileItem &item, const std::string &name)
{
    item.Name = name;
    item.SortName = FoldFileName(name);
    // A null buffer with size 0 returns the key's length. One more byte holds the terminator
    // strxfrm writes, and it is trimmed off afterwards. The key follows the C locale's collation
    // at the moment the name is set.
    const size_t length = std::strxfrm(nullptr, item.SortName.c_str(), 0);
    item.CollateKey.assign(length + 1, '\0');
    std::strxfrm(item.CollateKey.data(), item.SortName.c_str(), length + 1);
    item.CollateKey.resize(length);
}

} // namespace

std::string FoldFileName(const std::string &name)
{
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const char ch = name[i];
        // ASCII letters are lowered by hand, independent of the locale.
        if (uint8_t(ch) < 0x80) {
            out += ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
            ++i;
            continue;
        }
        char32_t c;
        const size_t n = decodeUtf8(name, i, c);
        if (n == 0) { // not UTF-8: the byte as it stands
            out += ch;
            ++i;
            continue;
        }
        // Other characters are lowered by towlower, so the result depends on the current C locale:
        // "Ä.JPG" becomes "ä.jpg" where the locale knows the letter.
        encodeUtf8(char32_t(std::towlower(wint_t(c))), out);
        i += n;
    }
    return out;
}

int CompareFileNames(const TFileItem &a, const TFileItem &b)
{
    // strcmp of strxfrm keys orders as strcoll of the strings, without transforming the
    // names again in every comparison of a sort.
    return std::strcmp(a.CollateKey.c_str(), b.CollateKey.c_str());
}

void TFileList::SetDirectory(const std::string &path)
{
    m_directory = path;
    // A trailing '/' lets GetFullPath join the directory and the name directly.
    if (!m_directory.empty() && m_directory.back() != '/')
        m_directory += '/';
    Refresh();
}

void TFileList::Refresh()
{
    // The list is cleared first, so an empty directory leaves an empty list.
    Clear();
    if (m_directory.empty())
        return;
    listRegularFiles(
        m_directory, [](const std::string &name) { return FileExtType(name) != ftOTHER; },
        [this](const std::string &name, const FileStamp &stamp) {
            AddItem(name, stamp.Time, stamp.Size);
        });
    Sort();
}

// Does not sort; Refresh sorts once after all items are added.
void TFileList::AddItem(const std::string &name, int64_t time, int64_t size)
{
    TFileItem item;
    setNames(item, name);
    item.Time = time;
    item.Size = size;
    m_items.push_back(std::move(item));
}

bool TFileList::UpdateFile(int index)
{
    if (!valid(index))
        return false;
    FileStamp stamp;
    if (!readFileStamp(GetFullPath(index), stamp))
        return false;
    TFileItem &item = m_items[size_t(index)];
    item.Time = stamp.Time;
    item.Size = stamp.Size;
    // The mask kTagDisplayed - 1 keeps only the tag bits below kTagDisplayed's value. When that
    // value is a single bit, this drops that bit and every higher one.
    item.Tag &= kTagDisplayed - 1;
    return true;
}

int TFileList::IndexOf(const std::string &name) const
{
    // An exact match wins. Only then is the case-folded name tried, and the first match in list
    // order is returned.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].Name == name)
            return int(i);
    const std::string folded = FoldFileName(name);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].SortName == folded)
            return int(i);
    return -1;
}

bool TFileList::DeleteFile(int index)
{
    const std::string path = GetFullPath(index);
    // An index out of range gives an empty path. The item leaves the list only when a remover
    // exists and reports success.
    if (path.empty() || !m_remover || !m_remover(path))
        return false;
    RemoveItem(index);
    return true;
}

void TFileList::RemoveItem(int index)
{
    if (valid(index))
        m_items.erase(m_items.begin() + index);
}

void TFileList::SetTagData(int index, bool on, uint32_t bits)
{
    if (!valid(index))
        return;
    uint32_t &tag = m_items[size_t(index)].Tag;
    // bits may hold several flags at once; GetTagData is true when any one of them is set.
    tag = on ? tag | bits : tag & ~bits;
}

bool TFileList::GetTagData(int index, uint32_t bits) const
{
    return valid(index) && (m_items[size_t(index)].Tag & bits) != 0;
}

void TFileList::ClearTag(uint32_t bits)
{
    for (TFileItem &item : m_items)
        item.Tag &= ~bits;
}

std::string TFileList::GetFileName(int index) const
{
    return valid(index) ? m_items[size_t(index)].Name : std::string();
}

std::string TFileList::GetFullPath(int index) const
{
    return valid(index) ? m_directory + m_items[size_t(index)].Name : std::string();
}

int64_t TFileList::GetFileSize(int index) const
{
    return valid(index) ? m_items[size_t(index)].Size : 0;
}

int64_t TFileList::GetFileDate(int index) const
{
    return valid(index) ? m_items[size_t(index)].Time : 0;
}

std::string TFileList::GetBaseName(int index) const
{
    const std::string name = GetFileName(index);
    // The base ends at the first dot, while the extension starts at the last one: "a.b.jpg" gives
    // "a". A name without a dot gives an empty base, not the whole name.
    const size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

bool TFileList::SetBaseName(int index, const std::string &base)
{
    if (!valid(index) || base.empty() || base.find('/') != std::string::npos
        || base.find('\0') != std::string::npos)
        return false;
    TFileItem &item = m_items[size_t(index)];
    const size_t dot = base.find_last_of('.');
    // The base's own extension is dropped and the file's is kept: renaming "IMG.jpg" with
    // "trip.png" or with "trip" gives "trip.jpg".
    const std::string name
        = (dot == std::string::npos ? base : base.substr(0, dot)) + extensionOfName(item.Name);
    // An unchanged name succeeds without touching the disk.
    if (name == item.Name)
        return true;
    // A name starting with "." is hidden: the file would vanish from every list.
    if (name.empty() || name[0] == '.')
        return false;
    if (!renameNoReplace(m_directory + item.Name, m_directory + name))
        return false;
    // Sorting afterwards can move the item, so the index passed in may no longer point at it.
    setNames(item, name);
    Sort();
    return true;
}

void TFileList::SetSortType(int type)
{
    if (type == m_sortType)
        return;
    m_sortType = type;
    Sort();
}

void TFileList::Sort()
{
    // With fsNone the items keep the order in which they were added.
    if (m_items.size() > 1 && m_sortType != fsNone)
        QSort(0, Count() - 1);
}

// Hoare's quicksort with the middle item as pivot and no secondary key, so items with
// equal keys come out in the order this exact algorithm leaves them. The larger part is
// sorted by the loop rather than by recursion: the two parts are disjoint, so the order
// in which they are sorted does not change the result, and the depth stays logarithmic.
void TFileList::QSort(int left, int right)
{
    while (left < right) {
        // The pivot is copied because the swaps move items, and a reference would change in the
        // middle of the partition. The unsigned sum keeps left + right from overflowing int.
        const TFileItem pivot = m_items[size_t((unsigned(left) + unsigned(right)) >> 1)];
        const auto before = [this, &pivot](const TFileItem &item) {
            switch (m_sortType) {
            // fsNew puts larger (newer) times first and fsOld smaller ones; fsSmall and fsBigs do
            // the same with sizes; any other type sorts by name.
            case fsNew:
                return item.Time > pivot.Time;
            case fsOld:
                return item.Time < pivot.Time;
            case fsSmall:
                return item.Size < pivot.Size;
            case fsBigs:
                return item.Size > pivot.Size;
            default:
                return CompareFileNames(item, pivot) < 0;
            }
        };
        const auto after = [this, &pivot](const TFileItem &item) {
            switch (m_sortType) {
            case fsNew:
                return item.Time < pivot.Time;
            case fsOld:
                return item.Time > pivot.Time;
            case fsSmall:
                return item.Size > pivot.Size;
            case fsBigs:
                return item.Size < pivot.Size;
            default:
                return CompareFileNames(item, pivot) > 0;
            }
        };
        int i = left;
        int j = right;
        do {
            // Strict comparisons stop both scans at items equal to the pivot. Those items act as
            // stops that keep i and j within left..right.
            while (before(m_items[size_t(i)]))
                ++i;
            while (after(m_items[size_t(j)]))
                --j;
            if (i <= j) {
                std::swap(m_items[size_t(i)], m_items[size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - left < right - i) {
            if (left < j)
                QSort(left, j);
            left = i;
        } else {
            if (i < right)
                QSort(i, right);
            right = j;
        }
    }
}

} // namespace korimo
