/*
 * Reads and writes the Preferences dialog's settings between a ProfileFile and PreferenceSettings,
 * and gives the three structs member-wise equality. Reading goes section by section through
 * helpers that supply each key's default and bring out-of-range numbers back into the controls'
 * ranges. Writing erases each section and rewrites its keys, so any key not written here
 * disappears from those sections. The music list is kept in its own line-list file: it is read
 * after "SLIDESHOW" and written straight after it. AddZipPassword keeps the password list in the
 * case-insensitive order that the ZIP page also uses.
 */
#include "dialogs/preference_settings.h"

#include "platform/line_list_file.h"
#include "platform/profile_file.h"

#include <algorithm>
#include <tuple>

namespace korimo {

namespace {

const QString kSlideShow = QStringLiteral("SLIDESHOW");
const QString kOptions = QStringLiteral("OPTIONS");
const QString kZipLzh = QStringLiteral("ZIPLZH");

// These counts equal the number of entries in the matching radio group or combo box, so a valid
// index runs from 0 to count-1.
constexpr int kStyleCount = 3; // 通常, 全画面, 画面中央
constexpr int kFitnessCount = 3; // そのまま表示, 拡大・縮小する, 縮小だけする
constexpr int kDispSeqCount = 6; // 指定無し .. 大きい順

// An index its list does not have means the key's default.
int indexIn(int value, int count, int fallback)
{
    // For example, STYLE=3 or STYLE=-1 with count 3 both give the fallback 0, while STYLE=2 is
    // kept.
    return value >= 0 && value < count ? value : fallback;
}

SlideShowSettings readSlideShow(const ProfileFile &ini)
{
    SlideShowSettings s;
    s.Style = indexIn(ini.ReadInteger(kSlideShow, "STYLE", 0), kStyleCount, 0);
    const int background = ini.ReadInteger(kSlideShow, "BACKGROUND", 0);
    // Only a 24-bit value from 0 to 0xFFFFFF is accepted; anything else becomes 0, the same as the
    // key's default.
    s.Background = background >= 0 && background <= 0xFFFFFF ? background : 0;
    s.ShowFile = ini.ReadBool(kSlideShow, "SHOWFILE", false);
    s.Loop = ini.ReadBool(kSlideShow, "LOOP", false);
    s.Fitness = indexIn(ini.ReadInteger(kSlideShow, "FITNESS", 0), kFitnessCount, 0);
    s.ManualStep = ini.ReadBool(kSlideShow, "MANUALSTEP", false);
    // A time below 0 counts as no waiting; one the display-time box cannot show would
    // lose its leading digits there.
    s.Time = std::clamp(ini.ReadInteger(kSlideShow, "TIME", 100), 0, kMaxShowTime);
    // The default and the fallback are both 1, the second entry of the order list, so a missing
    // key and a bad key read the same.
    s.DispSeq = indexIn(ini.ReadInteger(kSlideShow, "DISPSEQ", 1), kDispSeqCount, 1);
    s.PlayBGM = ini.ReadBool(kSlideShow, "PLAYBGM", true);
    return s;
}

GeneralOptions readOptions(const ProfileFile &ini)
{
    GeneralOptions o;
    o.LastOpened = ini.ReadBool(kOptions, "LASTOPENED", true);
    o.LastDisplay = ini.ReadBool(kOptions, "LASTDISPLAY", false);
    o.InitFolder = ini.ReadString(kOptions, "INITFOLDER", QString());
    // The key is spelled "SINGLCLICK" here and in writeOptions. Renaming it on one side only would
    // lose the stored setting.
    o.SingleClick = ini.ReadBool(kOptions, "SINGLCLICK", false);
    o.KeepZoom = ini.ReadBool(kOptions, "KEEPZOOM", false);
    o.BmpDisp = ini.ReadBool(kOptions, "BMPDISP", false);
    o.MediaPlay = ini.ReadBool(kOptions, "MEDIAPLAY", false);
    o.SaveConfirm = ini.ReadBool(kOptions, "SAVECONFIRM", false);
    // FixedMosaic is stored under "VARMOSAIC" on both the read and the write side.
    o.FixedMosaic = ini.ReadBool(kOptions, "VARMOSAIC", false);
    o.MosaicSize
        = std::clamp(ini.ReadInteger(kOptions, "MOSAICSIZE", 16), kMinMosaicSize, kMaxMosaicSize);
    o.ThumbHint = ini.ReadBool(kOptions, "THUMBHINT", true);
    return o;
}

ZipLzhOptions readZipLzh(const ProfileFile &ini)
{
    ZipLzhOptions z;
    z.Progress = ini.ReadBool(kZipLzh, "PROGRESS", false);
    z.Overwrite = ini.ReadBool(kZipLzh, "OVERWRITE", true);
    z.ZipDisplay = ini.ReadBool(kZipLzh, "ZIPDISPLAY", true);
    z.Passwords = ini.ReadList(kZipLzh, "ZIPPASSWD");
    z.ZipFiles = ini.ReadList(kZipLzh, "ZIPFILES");
    return z;
}

void writeSlideShow(ProfileFile &ini, const SlideShowSettings &s)
{
    // Erasing first makes the section hold exactly the keys below, so a key that is no longer
    // written does not linger in the file.
    ini.EraseSection(kSlideShow);
    ini.WriteInteger(kSlideShow, "STYLE", s.Style);
    ini.WriteInteger(kSlideShow, "BACKGROUND", s.Background);
    ini.WriteBool(kSlideShow, "SHOWFILE", s.ShowFile);
    ini.WriteBool(kSlideShow, "LOOP", s.Loop);
    ini.WriteInteger(kSlideShow, "FITNESS", s.Fitness);
    ini.WriteBool(kSlideShow, "MANUALSTEP", s.ManualStep);
    ini.WriteInteger(kSlideShow, "TIME", s.Time);
    ini.WriteInteger(kSlideShow, "DISPSEQ", s.DispSeq);
    ini.WriteBool(kSlideShow, "PLAYBGM", s.PlayBGM);
}

void writeOptions(ProfileFile &ini, const GeneralOptions &o)
{
    ini.EraseSection(kOptions);
    ini.WriteBool(kOptions, "LASTOPENED", o.LastOpened);
    ini.WriteBool(kOptions, "LASTDISPLAY", o.LastDisplay);
    ini.WriteString(kOptions, "INITFOLDER", o.InitFolder);
    ini.WriteBool(kOptions, "SINGLCLICK", o.SingleClick);
    ini.WriteBool(kOptions, "KEEPZOOM", o.KeepZoom);
    ini.WriteBool(kOptions, "BMPDISP", o.BmpDisp);
    ini.WriteBool(kOptions, "MEDIAPLAY", o.MediaPlay);
    ini.WriteBool(kOptions, "SAVECONFIRM", o.SaveConfirm);
    ini.WriteBool(kOptions, "VARMOSAIC", o.FixedMosaic);
    ini.WriteInteger(kOptions, "MOSAICSIZE", o.MosaicSize);
    ini.WriteBool(kOptions, "THUMBHINT", o.ThumbHint);
}

void writeZipLzh(ProfileFile &ini, const ZipLzhOptions &z)
{
    ini.EraseSection(kZipLzh);
    ini.WriteBool(kZipLzh, "PROGRESS", z.Progress);
    ini.WriteBool(kZipLzh, "OVERWRITE", z.Overwrite);
    ini.WriteBool(kZipLzh, "ZIPDISPLAY", z.ZipDisplay);
    ini.WriteList(kZipLzh, "ZIPPASSWD", z.Passwords);
    // "ZIPPASSWD" is written even when it is empty, but "ZIPFILES" is written only when it has
    // entries; after the erase, an empty list leaves that key absent.
    if (!z.ZipFiles.isEmpty())
        ini.WriteList(kZipLzh, "ZIPFILES", z.ZipFiles);
}

} // namespace

bool GeneralOptions::operator==(const GeneralOptions &o) const
{
    // std::tie compares the members in order. A field added to GeneralOptions must go into both
    // lists, or == will ignore it.
    return std::tie(LastOpened, LastDisplay, InitFolder, SingleClick, KeepZoom, BmpDisp, MediaPlay,
               SaveConfirm, FixedMosaic, MosaicSize, ThumbHint)
        == std::tie(o.LastOpened, o.LastDisplay, o.InitFolder, o.SingleClick, o.KeepZoom, o.BmpDisp,
            o.MediaPlay, o.SaveConfirm, o.FixedMosaic, o.MosaicSize, o.ThumbHint);
}

bool ZipLzhOptions::operator==(const ZipLzhOptions &o) const
{
    // QStringList equality depends on order, so the same passwords in a different order compare
    // unequal.
    return std::tie(Progress, Overwrite, ZipDisplay, Passwords, ZipFiles)
        == std::tie(o.Progress, o.Overwrite, o.ZipDisplay, o.Passwords, o.ZipFiles);
}

bool PreferenceSettings::operator==(const PreferenceSettings &o) const
{
    // Slide show equality comes from SlideShowSettings's own operator==.
    return SlideShow == o.SlideShow && Options == o.Options && ZipLzh == o.ZipLzh;
}

int AddZipPassword(QStringList &passwords, const QString &password)
{
    // An empty password is rejected with -1 and the list is left unchanged.
    if (password.isEmpty())
        return -1;
    // The duplicate test is exact and case-sensitive: "abc" already present returns its index, but
    // "ABC" is still inserted.
    if (const int at = int(passwords.indexOf(password)); at >= 0)
        return at;
    int row = 0;
    // The scan moves past every entry that is less than or equal to the new password, ignoring
    // case. Example: ["abc","Def"] plus "ABC" passes "abc" (equal), stops at "Def", and gives
    // ["abc","ABC","Def"] with a return of 1. The order holds only if the list was already sorted.
    while (row < passwords.size() && passwords[row].compare(password, Qt::CaseInsensitive) <= 0)
        ++row;
    passwords.insert(row, password);
    return row;
}

PreferenceSettings ReadPreferenceSettings(const ProfileFile &ini, const QString &bgmListFile)
{
    PreferenceSettings p;
    p.SlideShow = readSlideShow(ini);
    // readSlideShow does not fill BGM; it comes only from the separate list file.
    p.SlideShow.BGM = readLineListFile(bgmListFile);
    p.Options = readOptions(ini);
    p.ZipLzh = readZipLzh(ini);
    return p;
}

bool WritePreferenceSettings(
    ProfileFile &ini, const PreferenceSettings &settings, const QString &bgmListFile)
{
    writeSlideShow(ini, settings.SlideShow);
    // If the music file fails, the remaining sections are still written. The return value reports
    // only on the music file.
    const bool musicWritten = writeLineListFile(bgmListFile, settings.SlideShow.BGM);
    writeOptions(ini, settings.Options);
    writeZipLzh(ini, settings.ZipLzh);
    return musicWritten;
}

} // namespace korimo
