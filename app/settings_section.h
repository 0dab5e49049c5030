// A window that keeps its own sections in the settings file (the Preferences dialog)
// joins the main window's reading and writing through this interface.
#pragma once

#include <QString>
#include <QStringList>

namespace korimo {

class ProfileFile;

class SettingsSectionOwner
{
public:
    virtual ~SettingsSectionOwner() = default;
    // Called once at start, with the settings file open.
    virtual void ReadSections(const ProfileFile &ini) = 0;
    // Called on every write of the settings file, after "COMMON".
    virtual void WriteSections(ProfileFile &ini) = 0;
};

// The options that start-up consults, as they stand until the Preferences dialog holds
// them: the values a first start has.
struct StartOptions
{
    bool LastOpened = true; // "LASTOPENED": start in the folder shown last
    bool LastDisplay = false; // "LASTDISPLAY": open the file shown last
    bool KeepZoom = false; // "KEEPZOOM": start with the zoom shown last
    QString InitFolder; // "INITFOLDER"
    // "未保存でも確認ダイアログを表示しない": leave or reload a changed picture unasked.
    bool NoConfirmUnsaved = false;
    bool BmpDisp = false; // "BMPDISP": bitmap files are shown and opened
    bool MediaPlay = false; // "MEDIAPLAY": movies and sounds are shown
    bool FixedMosaic = false; // "VARMOSAIC": the mosaic button uses MosaicSize
    int MosaicSize = 16; // "MOSAICSIZE", 8..32
    bool SingleClick = false; // "SINGLCLICK": a click in the grid opens the file
    bool ThumbHint = true; // "THUMBHINT": hints over the thumbnails
    // The "ZIPLZH" section.
    bool ZipProgress = false; // "PROGRESS": the extraction shows its progress at once
    bool ZipOverwrite = true; // "OVERWRITE": extraction replaces files of the same name
    bool ZipDisplay = true; // "ZIPDISPLAY": archives are shown in the folder tree
    QStringList ZipPasswords; // "ZIPPASSWD": tried in order
    QStringList ZipTypes; // "ZIPFILES": more extensions of ZIP archives
};

} // namespace korimo
