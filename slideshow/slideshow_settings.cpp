#include "slideshow/slideshow_settings.h"

#include "platform/profile_file.h"
#include "slideshow/slide_show.h"

#include <QFile>

#include <algorithm>

namespace korimo {

namespace {

const QString kSection = QStringLiteral("SLIDESHOW");

// An index outside its list means the key's default.
int indexIn(int value, int count, int fallback)
{
    return value >= 0 && value < count ? value : fallback;
}

QStringList readMusicList(const QString &path)
{
    QStringList list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString entry = QString::fromUtf8(line).remove(u'\r');
        if (!entry.isEmpty())
            list << entry;
    }
    return list;
}

QColor colorOf(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

SlideShowSettings ReadSlideShowSettings(const ProfileFile &ini, const QString &bgmListFile)
{
    SlideShowSettings s;
    s.Style = indexIn(ini.ReadInteger(kSection, "STYLE", 0), 3, 0);
    const int background = ini.ReadInteger(kSection, "BACKGROUND", 0);
    s.Background = background >= 0 && background <= 0xFFFFFF ? background : 0;
    s.ShowFile = ini.ReadBool(kSection, "SHOWFILE", false);
    s.Loop = ini.ReadBool(kSection, "LOOP", false);
    s.Fitness = indexIn(ini.ReadInteger(kSection, "FITNESS", 0), 3, 0);
    s.ManualStep = ini.ReadBool(kSection, "MANUALSTEP", false);
    s.Time = std::max(0, ini.ReadInteger(kSection, "TIME", 100));
    s.DispSeq = indexIn(ini.ReadInteger(kSection, "DISPSEQ", 1), 6, 1);
    s.PlayBGM = ini.ReadBool(kSection, "PLAYBGM", true);
    s.BGM = readMusicList(bgmListFile);
    return s;
}

void ApplySlideShowSettings(const SlideShowSettings &settings, TSlideShow &show)
{
    show.ShowStyle = TDispStyle(settings.Style);
    show.BackColor = colorOf(settings.Background);
    show.ShowFileName = settings.ShowFile;
    show.Loop = settings.Loop;
    show.StrechType = TStrechType(settings.Fitness);
    show.ShowManual = settings.ManualStep;
    show.ShowTime = settings.Time;
    show.SortType = settings.DispSeq;
    show.BGM = settings.BGM;
    show.BGMEnabled = settings.PlayBGM;
}

} // namespace korimo
