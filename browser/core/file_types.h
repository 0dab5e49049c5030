// File kinds, list orders and the process-wide filter of shown extensions.
#pragma once

#include <string>

namespace korimo {

enum TFileExtType { ftJPEG, ftBMP, ftMMEDIA, ftOTHER, ftMOVIE, ftAUDIO };

enum TFileSortType { fsNone, fsName, fsNew, fsOld, fsSmall, fsBigs };

// The kinds the browser is told to show; a set of these bit values.
enum TJpegOption { joJPEG = 1, joBMP = 2, joMMedia = 4 };
using TJpegOptions = int;

extern const char *const kJpegExtList;
extern const char *const kBitmapExtList;
extern const char *const kMovieExtList;
extern const char *const kSoundExtList;

// The extensions currently shown, each "." + lower-case name + ";". ".jpg;" until the
// thumbnail grid first sets it.
extern std::string ActiveFilter;

// The lists joined in the order JPEG, bitmap, movie, sound for the given options.
std::string BuildActiveFilter(TJpegOptions options);

// The kind of a file as the browser sees it: a kind switched off is ftOTHER.
TFileExtType FileExtType(const std::string &path);
// The kind of a file regardless of the options; never ftMMEDIA.
TFileExtType FileMediaType(const std::string &path);

// ".ext;" of the path's file name, lower-cased (A-Z only); ";" without an extension.
std::string ExtensionKey(const std::string &path);

} // namespace korimo
