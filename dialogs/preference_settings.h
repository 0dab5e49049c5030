// The options the Preferences dialog keeps, as the settings file holds them: the sections
// "SLIDESHOW", "OPTIONS" and "ZIPLZH" and the music list beside the file. Reading brings
// what a hand-edited or damaged file holds into the ranges of the dialog's controls, so
// nothing outside them reaches the code that uses the options.
#pragma once

#include "slideshow/slideshow_settings.h"

#include <QString>
#include <QStringList>

namespace korimo {

class ProfileFile;

// "OPTIONS"
struct GeneralOptions
{
    bool LastOpened = true; // "LASTOPENED": start in the folder shown at the last close
    bool LastDisplay = false; // "LASTDISPLAY": open the file shown at the last close
    QString InitFolder; // "INITFOLDER": the start folder when LastOpened is off
    bool SingleClick = false; // "SINGLCLICK": a click in the grid opens the file
    bool KeepZoom = false; // "KEEPZOOM": loading keeps the zoom
    bool BmpDisp = false; // "BMPDISP": bitmap files are listed and opened
    bool MediaPlay = false; // "MEDIAPLAY": movies and sounds are listed and played
    bool SaveConfirm = false; // "SAVECONFIRM": leave a changed picture unasked
    bool FixedMosaic = false; // "VARMOSAIC": the mosaic uses MosaicSize
    int MosaicSize = 16; // "MOSAICSIZE"
    bool ThumbHint = true; // "THUMBHINT": hints over the thumbnails

    bool operator==(const GeneralOptions &o) const;
    bool operator!=(const GeneralOptions &o) const { return !(*this == o); }
};

// "ZIPLZH"
struct ZipLzhOptions
{
    bool Progress = false; // "PROGRESS": extraction shows its progress
    bool Overwrite = true; // "OVERWRITE": extraction replaces files of the same name
    bool ZipDisplay = true; // "ZIPDISPLAY": archives are shown in the folder tree
    QStringList Passwords; // "ZIPPASSWD": tried in order
    QStringList ZipFiles; // "ZIPFILES": more extensions of ZIP archives

    bool operator==(const ZipLzhOptions &o) const;
    bool operator!=(const ZipLzhOptions &o) const { return !(*this == o); }
};

struct PreferenceSettings
{
    SlideShowSettings SlideShow;
    GeneralOptions Options;
    ZipLzhOptions ZipLzh;

    bool operator==(const PreferenceSettings &o) const;
    bool operator!=(const PreferenceSettings &o) const { return !(*this == o); }
};

// The ranges of the controls that show the values.
constexpr int kMinMosaicSize = 8;
constexpr int kMaxMosaicSize = 32;
// Five columns with one decimal ("999.9" seconds) at 100 ms a step.
constexpr int kMaxShowTime = 9999 * 100;

// Adds a ZIP password to a password list kept in the list box's order (case-insensitive,
// an equal name after those already there), unless it is empty or already in the list
// (exact comparison). Returns the password's place in the list, or -1 for an empty one.
int AddZipPassword(QStringList &passwords, const QString &password);

// Missing keys give their defaults; a missing music list leaves the list empty.
PreferenceSettings ReadPreferenceSettings(const ProfileFile &ini, const QString &bgmListFile);

// Each section is erased and written whole, in the order "SLIDESHOW", "OPTIONS",
// "ZIPLZH"; the music list file is written (created if absent) after "SLIDESHOW". False
// when the music list could not be written; the settings file itself is written by its
// owner.
bool WritePreferenceSettings(
    ProfileFile &ini, const PreferenceSettings &settings, const QString &bgmListFile);

} // namespace korimo
