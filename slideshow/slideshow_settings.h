// The slideshow's options as the Preferences dialog keeps them, and handing them to the
// show.
#pragma once

#include <QString>
#include <QStringList>

namespace korimo {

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

    bool operator==(const SlideShowSettings &o) const;
    bool operator!=(const SlideShowSettings &o) const { return !(*this == o); }
};

// Hands the options to the show, as applying the preferences does.
void ApplySlideShowSettings(const SlideShowSettings &settings, TSlideShow &show);

} // namespace korimo
