/*
 * Compares two sets of slideshow options field by field, and copies one set onto a TSlideShow's
 * published properties. The stored integers are cast to the show's enum types on the way.
 */
#include "slideshow/slideshow_settings.h"

#include "platform/colour_ref.h"
#include "slideshow/slide_show.h"

#include <tuple>

namespace korimo {

bool SlideShowSettings::operator==(const SlideShowSettings &o) const
{
    return std::tie(
               Style, Background, ShowFile, Loop, Fitness, ManualStep, Time, DispSeq, PlayBGM, BGM)
        == std::tie(o.Style, o.Background, o.ShowFile, o.Loop, o.Fitness, o.ManualStep, o.Time,
            o.DispSeq, o.PlayBGM, o.BGM);
}

void ApplySlideShowSettings(const SlideShowSettings &settings, TSlideShow &show)
{
    show.ShowStyle = TDispStyle(settings.Style);
    // Background is held as a 0x00BBGGRR colour reference, so colourFromRef turns it into the
    // QColor the show paints with.
    show.BackColor = colourFromRef(uint32_t(settings.Background));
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
