// Movies and sounds in the main window: closing, replacing and quitting while a movie
// plays never touches the objects of the player that was closed.
#include "main_form_fixture.h"

#include "jpegio/jpeg_encoder.h"
#include "platform/message_boxes.h"
#include "tests/support/test_media.h"
#include "tests/support/test_pictures.h"

#include <QCoreApplication>

#include <functional>

using namespace korimo;
using korimo::testing::MainFormTest;

namespace {

class MediaTest : public MainFormTest
{
protected:
    std::string file(const char *name) const { return m_dir.filePath(name).toStdString(); }
    void makeFiles()
    {
        ASSERT_TRUE(test::writeAvi(file("clip.avi"), 64, 48, 50));
        ASSERT_TRUE(test::writeAvi(file("other.avi"), 32, 32, 50));
        const Pixmap picture = test::gradientPicture(24, 16);
        EncodeRequest request;
        request.pixels = picture.Pixels.data();
        request.width = picture.Width;
        request.height = picture.Height;
        ASSERT_EQ(encodeJpegFile(file("photo.jpg"), request), kSaveOk);
    }
    QString path(const char *name) const { return m_dir.filePath(name); }
    // Frames arrive and the sink reports the movie's size while the loop runs.
    static void play(int ms) { QTest::qWait(ms); }

    std::vector<QString> shown;
    ScopedMessageAnswerer answerer { [this](const MessageRequest &r) {
        shown.push_back(r.text);
        return false;
    } };
};

TEST_F(MediaTest, MovieOpensWithItsSizeAndPlays)
{
    makeFiles();
    TMainForm &form = start(true);
    form.LoadFile(path("clip.avi"));
    ASSERT_TRUE(form.mediaOpen()) << (shown.empty() ? "" : shown[0].toStdString());
    play(300);
    EXPECT_EQ(form.MovieWidth, 64);
    EXPECT_EQ(form.MovieHeight, 48);
    EXPECT_EQ(form.shownFileName(), path("clip.avi"));
}

// Each way of leaving a playing movie, followed by a turn of the event loop in which a
// call queued by the closed player would run.
TEST_F(MediaTest, LeavingAPlayingMovieNeverTouchesTheClosedPlayer)
{
    makeFiles();
    const std::vector<std::pair<const char *, std::function<void(TMainForm &)>>> ways {
        { "close media", [](TMainForm &f) { f.N_MMStopClick(); } },
        { "open a picture", [this](TMainForm &f) { f.LoadFile(path("photo.jpg")); } },
        { "open another movie", [this](TMainForm &f) { f.LoadFile(path("other.avi")); } },
        { "open the same movie", [this](TMainForm &f) { f.LoadFile(path("clip.avi")); } },
        { "quit", [this](TMainForm &) { closeForm(); } },
    };
    for (const auto &[name, leave] : ways) {
        SCOPED_TRACE(name);
        TMainForm &form = start(true);
        form.LoadFile(path("clip.avi"));
        ASSERT_TRUE(form.mediaOpen());
        play(200);
        leave(form);
        play(200);
        QCoreApplication::sendPostedEvents();
        if (m_form) {
            EXPECT_FALSE(m_form->mediaOpen() && std::string(name) == "close media");
            closeForm();
        }
        play(50);
    }
    EXPECT_TRUE(shown.empty());
}

} // namespace
