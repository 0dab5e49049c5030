// The slideshow's options as the settings file keeps them: the "SLIDESHOW" section and
// the music list beside the file. Values a hand-edited or damaged file holds are brought
// back into range before the show sees them.
#pragma once

#include <QString>
#include <QStringList>

namespace korimo {

class ProfileFile;
class TSlideShow;

struct SlideShowSettings
{
    int Style = 0; // "STYLE": TDispStyle
    int Background = 0; // "BACKGROUND": 0x00BBGGRR
    bool ShowFile = false; // "SHOWFILE"
    bool Loop = false; // "LOOP"
    int Fitness = 0; // "FITNESS": TStrechType
    bool ManualStep = false; // "MANUALSTEP"
    int Time = 100; // "TIME", milliseconds
    int DispSeq = 1; // "DISPSEQ": TFileSortType
    bool PlayBGM = true; // "PLAYBGM"
    QStringList BGM; // the music list file, one path a line
};

SlideShowSettings ReadSlideShowSettings(const ProfileFile &ini, const QString &bgmListFile);

// Hands the options to the show, as applying the preferences does.
void ApplySlideShowSettings(const SlideShowSettings &settings, TSlideShow &show);

} // namespace korimo
