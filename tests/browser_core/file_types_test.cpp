// File kinds by extension, with and without the kinds switched on.
#include "browser/core/file_types.h"

#include <gtest/gtest.h>

namespace korimo {
namespace {

// Restores the global ActiveFilter after each test that changes it.
struct FilterGuard
{
    std::string saved = ActiveFilter;
    ~FilterGuard() { ActiveFilter = saved; }
};

// The filter joins the lists of the switched-on kinds in the fixed order JPEG, BMP, multimedia,
// with each entry ending in ';'. No options give an empty filter.
TEST(FileTypes, ActiveFilterJoinsTheListsInOrder)
{
    EXPECT_EQ(BuildActiveFilter(joJPEG | joBMP | joMMedia),
              ".jpg;.jpe;.jpeg;.jif;.jfif;.bmp;.dib;.avi;.mov;.mpg;.mpeg;.mpe;.wav;.mid;");
    EXPECT_EQ(BuildActiveFilter(joMMedia), ".avi;.mov;.mpg;.mpeg;.mpe;.wav;.mid;");
    EXPECT_EQ(BuildActiveFilter(0), "");
}

TEST(FileTypes, KindsByOptions)
{
    FilterGuard guard;
    struct Case
    {
        const char *path;
        int options;
        TFileExtType ext;
        TFileExtType media;
    };
    // FileExtType honours the filter and gives ftOTHER for a kind that is off. FileMediaType
    // ignores the filter: clip.MPEG with only JPEG on is ftOTHER and ftMOVIE. A dot in a folder
    // name is no extension.
    const Case cases[] = {
        { "/p/Photo.JPG", joJPEG, ftJPEG, ftJPEG },
        { "/p/a.jfif", joJPEG, ftJPEG, ftJPEG },
        { "/p/noext", joJPEG | joBMP | joMMedia, ftOTHER, ftOTHER },
        { "/p.d/noext", joJPEG | joBMP | joMMedia, ftOTHER, ftOTHER },
        { "/p/clip.MPEG", joJPEG | joMMedia, ftMMEDIA, ftMOVIE },
        { "/p/clip.MPEG", joJPEG, ftOTHER, ftMOVIE },
        { "/p/a.bmp", joJPEG, ftOTHER, ftBMP },
        { "/p/a.dib", joBMP, ftBMP, ftBMP },
        { "/p/song.mid", joMMedia, ftMMEDIA, ftAUDIO },
        { "/p/a.wav", joMMedia, ftMMEDIA, ftAUDIO },
        { "/p/a.jp", joJPEG, ftOTHER, ftOTHER }, // only whole entries match
        { "/p/a.pe", joJPEG | joMMedia, ftOTHER, ftOTHER },
        { "/p/a.txt", joJPEG | joBMP | joMMedia, ftOTHER, ftOTHER },
    };
    for (const Case &c : cases) {
        ActiveFilter = BuildActiveFilter(c.options);
        EXPECT_EQ(FileExtType(c.path), c.ext) << c.path << " options " << c.options;
        EXPECT_EQ(FileMediaType(c.path), c.media) << c.path;
    }
}

TEST(FileTypes, DefaultFilterIsJpgOnly)
{
    // This holds only while every test that changes the filter restores it.
    EXPECT_EQ(ActiveFilter, ".jpg;");
}

} // namespace
} // namespace korimo
