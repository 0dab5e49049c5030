// The slideshow command of the main window: the folder it shows, the options read from
// the settings file, and Enter opening the slide in the view without losing edits.
#include "main_form_fixture.h"

#include "browser/jpeg_grid.h"

#include "jpegio/plain_jpeg.h"
#include "platform/message_boxes.h"
#include "slideshow/slide_show.h"
#include "slideshow/slide_window.h"
#include "tests/support/test_pictures.h"

#include <QAction>
#include <QDir>
#include <QToolButton>

using namespace korimo;
using korimo::testing::MainFormTest;

namespace {

// The fixture captures every message text in asked and declines each by returning false, for the
// whole test.
class SlideshowCommandTest : public MainFormTest
{
protected:
    QString file(const char *name) const { return m_dir.filePath(name); }
    void writePicture(const char *name) const
    {
        // The picture is a 32×24 gradient saved at quality 90; the assertion stops the test if
        // writing fails.
        ASSERT_EQ(writePlainJpeg(QFile::encodeName(file(name)).toStdString(),
                      rowsOf(test::gradientPicture(32, 24)), 90),
            0);
    }

    std::vector<QString> asked;
    ScopedMessageAnswerer answerer { [this](const MessageRequest &r) {
        asked.push_back(r.text);
        return false;
    } };
};

TEST_F(SlideshowCommandTest, EnterOpensTheSlideAndAsksAboutEditsFirst)
{
    for (const char *name : { "a.jpg", "b.jpg", "c.jpg" })
        writePicture(name);
    // MANUALSTEP=1 makes the slides advance on keys, which the handler below sends.
    writeIni("[SLIDESHOW]\nMANUALSTEP=1\n");
    TMainForm &form = start(true, { file("a.jpg") });
    ASSERT_EQ(form.shownFileName(), file("a.jpg"));
    EXPECT_EQ(form.slideshowFolder(), m_dir.path() + u'/'); // the grid's folder
    form.Modified = true;

    bool ownerHidden = false;
    // Each slide's handler records whether the main window is hidden and disabled. On slide 0 it
    // presses Space to move on; on the next slide it presses Return to open that slide in the
    // view.
    QObject::connect(form.SlideShow1, &TSlideShow::slideShown, [&](int index, const QString &) {
        ownerHidden = !form.isVisible() && !form.isEnabled();
        TSlideWindow &w = *form.SlideShow1->slideWindow();
        QTest::keyClick(&w, index == 0 ? Qt::Key_Space : Qt::Key_Return);
    });
    // The click returns only after the show ends, so the window is visible and enabled again at
    // this point.
    form.SlideBtn->click();
    EXPECT_TRUE(ownerHidden);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(form.SlideShow1->RunStatus(), rsAttention);
    // The edited picture triggers exactly one question. It is declined, and b.jpg, the slide that
    // was showing, becomes the shown file and the grid's selection.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QStringLiteral("画像が変更されています\n保存しますか？"));
    EXPECT_EQ(form.shownFileName(), file("b.jpg"));
    EXPECT_EQ(form.ImageGrid1->GetSelectFile(), file("b.jpg"));
}

TEST_F(SlideshowCommandTest, OptionsAndMusicListComeFromTheSettingsFile)
{
    // STYLE=1 gives dsScreen, TIME=-3 is raised to 0, FITNESS=2 gives stIfBig and PLAYBGM=1
    // enables music. Each line of the music list file becomes one BGM entry.
    writeIni("[SLIDESHOW]\nSTYLE=1\nTIME=-3\nFITNESS=2\nPLAYBGM=1\n");
    writeFile(bgmListFilePath(base()), "/music/a.wav\n/music/b.mid\n");
    TMainForm &form = start(false);
    EXPECT_TRUE(form.M_Slideshow->isEnabled());
    EXPECT_EQ(form.SlideShow1->ShowStyle, dsScreen);
    EXPECT_EQ(form.SlideShow1->ShowTime, 0);
    EXPECT_EQ(form.SlideShow1->StrechType, stIfBig);
    EXPECT_TRUE(form.SlideShow1->BGMEnabled);
    EXPECT_EQ(form.SlideShow1->BGM, (QStringList { "/music/a.wav", "/music/b.mid" }));
    EXPECT_NE(form.SlideShow1->MediaPlayer(), nullptr);
    // The show runs over the grid's folder.
    EXPECT_EQ(form.slideshowFolder(), form.ImageGrid1->GetDirectory());
}

} // namespace
