/*
 * Holds the known extension lists and the process-wide filter, and tells a path's kind. Both
 * classifiers reduce the path to a ".ext;" key with ExtensionKey and search a list for it.
 * FileExtType searches ActiveFilter, so a kind switched off is ftOTHER; FileMediaType searches the
 * fixed lists. Entries hold no inner dot and each ends in ";", so a found key is always a whole
 * entry: ".jpe;" never matches inside ".jpeg;".
 */
#include "browser/core/file_types.h"

namespace korimo {

const char *const kJpegExtList = ".jpg;.jpe;.jpeg;.jif;.jfif;";
const char *const kBitmapExtList = ".bmp;.dib;";
const char *const kMovieExtList = ".avi;.mov;.mpg;.mpeg;.mpe;";
const char *const kSoundExtList = ".wav;.mid;";

std::string ActiveFilter = ".jpg;";

// With options 0 the filter is empty, so FileExtType gives ftOTHER for every path.
std::string BuildActiveFilter(TJpegOptions options)
{
    std::string filter;
    if (options & joJPEG)
        filter += kJpegExtList;
    if (options & joBMP)
        filter += kBitmapExtList;
    if (options & joMMedia) {
        filter += kMovieExtList;
        filter += kSoundExtList;
    }
    return filter;
}

std::string ExtensionKey(const std::string &path)
{
    // Only the part after the last "/" is searched, so a dot in a folder name ("a.b/photo") is not
    // taken for an extension.
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    std::string key = dot == std::string::npos ? std::string() : name.substr(dot);
    for (char &c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key + ";";
}

TFileExtType FileExtType(const std::string &path)
{
    const std::string key = ExtensionKey(path);
    // A path without an extension gives the key ";" (size 1) and is refused here.
    if (key.size() < 2 || ActiveFilter.find(key) == std::string::npos)
        return ftOTHER;
    // The extension's first letter picks the kind: "Photo.JPEG" gives ".jpeg;", and with JPEG on,
    // 'j' gives ftJPEG.
    switch (key[1]) {
    case 'a':
    case 'm':
    case 'w':
        return ftMMEDIA;
    case 'b':
    case 'd':
        return ftBMP;
    case 'j':
        return ftJPEG;
    default:
        return ftOTHER;
    }
}

TFileExtType FileMediaType(const std::string &path)
{
    const std::string key = ExtensionKey(path);
    if (key.size() < 2)
        return ftOTHER;
    if (std::string(kJpegExtList).find(key) != std::string::npos)
        return ftJPEG;
    if (std::string(kBitmapExtList).find(key) != std::string::npos)
        return ftBMP;
    if (std::string(kMovieExtList).find(key) != std::string::npos)
        return ftMOVIE;
    if (std::string(kSoundExtList).find(key) != std::string::npos)
        return ftAUDIO;
    return ftOTHER;
}

} // namespace korimo
