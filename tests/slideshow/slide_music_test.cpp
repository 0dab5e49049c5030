// Background music through the real player (silent without a sound device): the list
// loops, entries that cannot play are skipped, Tab moves on, and the show's end stops it.
#include "slide_show_fixture.h"

#include "platform/music_player.h"
#include "tests/support/test_media.h"

#include <QElapsedTimer>
#include <QSignalSpy>

using namespace korimo;
using korimo::testing::SlideShowTest;

namespace {

class SlideMusicTest : public SlideShowTest
{
protected:
    SlideMusicTest()
    {
        show->SetPlayer(&player);
        QObject::connect(&player, &MusicPlayer::finished, [this] {
            ended.push_back(player.source().fileName());
            if (qEnvironmentVariableIsSet("MUSIC_TRACE"))
                qWarning("ended %s at %lld", qPrintable(ended.back()), clock.elapsed());
        });
        clock.start();
        QObject::connect(show.get(), &TSlideShow::musicStarted,
            [this](int index, const QString &) { started.push_back(index); });
    }
    QString music(const char *name, int ms) const
    {
        EXPECT_TRUE(test::writeWav(dir.file(name), ms));
        return QString::fromStdString(dir.file(name));
    }
    QString broken(const char *name) const
    {
        test::writeFile(dir.file(name), { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'j', 'u', 'n', 'k' });
        return QString::fromStdString(dir.file(name));
    }

    MusicPlayer player;
    QElapsedTimer clock;
    std::vector<QString> ended; // pieces that played to their end
    std::vector<int> started;
};

TEST_F(SlideMusicTest, LoopsOverTheListSkippingWhatCannotPlay)
{
    // The first entry is missing and the second no sound: the others still play, in
    // order, and the list wraps round to them.
    show->BGM = { QString::fromStdString(dir.file("missing.wav")), broken("broken.wav"),
        music("one.wav", 150), music("two.wav", 150) };
    show->StartMusic();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.size() >= 3; }, 15000));
    show->StopMusic();
    ASSERT_GE(ended.size(), 3u);
    EXPECT_EQ(std::vector<QString>(ended.begin(), ended.begin() + 3),
        (std::vector<QString> { "one.wav", "two.wav", "one.wav" }));
    EXPECT_FALSE(player.isOpen());
}

TEST_F(SlideMusicTest, NothingPlayableEndsTheMusicAfterOneRound)
{
    show->BGM = { broken("a.wav"), QString::fromStdString(dir.file("gone.wav")), broken("b.wav") };
    show->StartMusic();
    // Each broken piece is tried once, then the music stays off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isOpen(); }, 10000));
    QTest::qWait(300);
    EXPECT_FALSE(player.isOpen());
    EXPECT_LE(started.size(), 2u);
}

TEST_F(SlideMusicTest, ShowPlaysItsMusicTabMovesOnAndTheEndStopsIt)
{
    writePictures({ "a.jpg" });
    show->BGM = { music("long.wav", 5000), music("next.wav", 5000) };
    show->BGMEnabled = true;
    show->ShowManual = true;
    bool playingFirst = false;
    onSlide = [&](int, TSlideWindow &w) {
        QTimer::singleShot(0, &w, [&] {
            playingFirst = QTest::qWaitFor([&] { return player.isPlaying(); }, 10000)
                && player.source().fileName() == "long.wav";
            key(w, Qt::Key_Tab);
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return started.size() >= 2 && player.isPlaying(); }, 10000));
            key(w, Qt::Key_Escape);
        });
    };
    run();
    EXPECT_TRUE(playingFirst);
    EXPECT_EQ(started, (std::vector<int> { 0, 1 }));
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(show->MusicIndex(), 0);
}

TEST_F(SlideMusicTest, NoMusicWithoutPicturesOrWhenSwitchedOff)
{
    show->BGM = { music("a.wav", 200) };
    show->BGMEnabled = true;
    run(); // an empty folder
    writePictures({ "a.jpg" });
    show->BGMEnabled = false;
    run();
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(player.isOpen());
}

} // namespace
