// Running a show: stepping by hand and by the timer, the keys and clicks that end it,
// endless passes, unreadable pictures and the fitting of pictures into the window.
#include "slide_show_fixture.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

using namespace korimo;
using korimo::testing::SlideShowTest;

namespace {

TEST_F(SlideShowTest, ByHandOnlySpaceAndClicksAdvance)
{
    // Four pictures are written, but the right click on the third slide ends the show, so d.jpg is
    // never shown and CurrentFile stays on c.jpg.
    writePictures({ "a.jpg", "b.jpg", "c.jpg", "d.jpg" });
    show->ShowManual = true;
    bool waited = false;
    onSlide = [&](int step, TSlideWindow &w) {
        if (step == 0) {
            // Many display times pass; a show stepped by hand stays on its slide.
            QTimer::singleShot(60, &w, [&] {
                // True only if no second slide has appeared during the wait, which proves the
                // display timer does not step a show that is stepped by hand.
                waited = shown.size() == 1;
                key(w, Qt::Key_Space);
            });
        } else if (step == 1) {
            QTest::mouseClick(&w, Qt::LeftButton);
        } else if (step == 2) {
            // A key that did step the show would add a fourth slide before the delayed right
            // click, and the check on shown would then fail.
            key(w, Qt::Key_A); // not one of the show's keys
            QTimer::singleShot(20, &w, [&w] { QTest::mouseClick(&w, Qt::RightButton); });
        }
    };
    run();
    EXPECT_TRUE(waited);
    EXPECT_EQ(shown, (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(show->RunStatus(), rsStop);
    EXPECT_EQ(show->CurrentFile, QString::fromStdString(dir.file("c.jpg")));
}

TEST_F(SlideShowTest, EachWayOfEndingSetsItsStatus)
{
    // Each case steps once with Space, so it ends on the second slide, b.jpg; both Enter keys give
    // rsAttention, and every other way gives rsStop.
    writePictures({ "a.jpg", "b.jpg", "c.jpg" });
    struct Case
    {
        const char *what;
        std::function<void(TSlideWindow &)> act;
        TRunStatus status;
    };
    const Case cases[] = {
        { "Esc", [](TSlideWindow &w) { key(w, Qt::Key_Escape); }, rsStop },
        { "Enter", [](TSlideWindow &w) { key(w, Qt::Key_Return); }, rsAttention },
        { "keypad Enter", [](TSlideWindow &w) { key(w, Qt::Key_Enter, Qt::KeypadModifier); },
            rsAttention },
        { "right click", [](TSlideWindow &w) { QTest::mouseClick(&w, Qt::RightButton); }, rsStop },
        { "closing the window", [](TSlideWindow &w) { w.close(); }, rsStop },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture counts steps from the size of shown, so without clearing it, step 0 would
        // never come again after the first case.
        shown.clear();
        show->ShowManual = true;
        // Capturing c by reference holds only because run() finishes within the same loop pass.
        onSlide = [&](int step, TSlideWindow &w) {
            if (step == 0)
                key(w, Qt::Key_Space);
            else
                c.act(w);
        };
        run();
        EXPECT_EQ(shown, (std::vector<int> { 0, 1 }));
        EXPECT_EQ(show->RunStatus(), c.status);
        EXPECT_EQ(show->CurrentFile, QString::fromStdString(dir.file("b.jpg")));
    }
}

TEST_F(SlideShowTest, TimedShowEndsAfterTheLastOrLoopsUntilEsc)
{
    writePictures({ "c.jpg", "a.jpg", "b.jpg" });
    // The file holds JPEG data, but the name filter keeps it out, so only the three pictures
    // count.
    writeJpeg("x.txt", test::flatPicture(8, 8, 0, 0, 0)); // not a picture by its name
    run();
    EXPECT_EQ(shown, (std::vector<int> { 0, 1, 2 }));
    // The pictures were written c, a, b but are shown by name as a, b, c, so the last one shown is
    // c.jpg.
    EXPECT_EQ(show->CurrentFile, QString::fromStdString(dir.file("c.jpg"))); // by name

    shown.clear();
    show->Loop = true;
    onSlide = [](int step, TSlideWindow &w) {
        // Step 6 is the seventh slide: steps 0 to 2 and 3 to 5 make two full passes, so Esc
        // arrives on the first picture of the third pass.
        if (step == 6)
            key(w, Qt::Key_Escape);
    };
    run();
    EXPECT_EQ(shown, (std::vector<int> { 0, 1, 2, 0, 1, 2, 0 }));
    EXPECT_EQ(show->RunStatus(), rsStop);
}

TEST_F(SlideShowTest, NoDisplayTimeStillTakesKeys)
{
    writePictures({ "a.jpg", "b.jpg" });
    show->ShowTime = 0;
    show->Loop = true;
    // With no display time the slides follow each other without pause; a key sent straight to the
    // window would not show whether the show still processes events.
    onSlide = [](int step, TSlideWindow &w) {
        // Queued like a real key press: only a show that processes events sees it.
        if (step == 5)
            QCoreApplication::postEvent(
                &w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    run();
    EXPECT_EQ(show->RunStatus(), rsStop);
    // Esc is posted on step 5; the upper bound allows up to two more slides before the queued
    // event is handled.
    EXPECT_GE(shown.size(), 6u);
    EXPECT_LE(shown.size(), 8u);
}

TEST_F(SlideShowTest, UnreadablePictureShowsTheErrorAndTheShowGoesOn)
{
    writePictures({ "a.jpg", "c.jpg" });
    // A few bytes, too short to decode, so b.jpg fails while a.jpg and c.jpg still show.
    test::writeFile(dir.file("b.jpg"), { 0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3 });
    std::vector<bool> failed;
    bool textDrawn = false;
    onSlide = [&](int step, TSlideWindow &w) {
        failed.push_back(w.slide().Failed);
        if (step == 1) {
            // White text in the middle of the black slide.
            const QImage shot = w.grab().toImage();
            // A 120 by 20 box around the centre; a single pixel brighter than mid-grey counts as
            // drawn text.
            const QRect middle(shot.width() / 2 - 60, shot.height() / 2 - 10, 120, 20);
            for (int y = middle.top(); y <= middle.bottom(); ++y)
                for (int x = middle.left(); x <= middle.right(); ++x)
                    textDrawn = textDrawn || qGray(shot.pixel(x, y)) > 128;
        }
    };
    run();
    EXPECT_EQ(shown, (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(failed, (std::vector<bool> { false, true, false }));
    EXPECT_TRUE(textDrawn);
}

TEST_F(SlideShowTest, EmptyFolderOpensAndClosesAtOnce)
{
    writeJpeg("only.bmp", test::flatPicture(8, 8, 0, 0, 0)); // named a bitmap, shown as none
    // The fixture's destructor restores the saved filter, so this narrowing does not reach other
    // tests.
    ActiveFilter = BuildActiveFilter(joJPEG);
    run();
    EXPECT_TRUE(shown.empty());
    // rsNone means no slide ever ran, unlike the rsStop left by keys and clicks.
    EXPECT_EQ(show->RunStatus(), rsNone);
}

// Where the picture lands, by the colour of the grabbed window.
struct Painted
{
    QRect picture; // the red pixels' bounds
    QSize window;
};

Painted paintedSlide(TSlideWindow &w)
{
    const QImage shot = w.grab().toImage();
    // A null rectangle united with a pixel gives that pixel, so the union grows from the first red
    // pixel; with no red pixel it stays empty.
    QRect red;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qRed(shot.pixel(x, y)) > 200 && qBlue(shot.pixel(x, y)) < 60)
                red |= QRect(x, y, 1, 1);
    return { red, shot.size() };
}

TEST_F(SlideShowTest, PicturesFitTheWindowByTheirStretchRule)
{
    show->ShowManual = true;
    // The background is blue so that only the picture's pixels pass the red test in paintedSlide.
    show->BackColor = QColor(0, 0, 255);
    const Pixmap big = test::flatPicture(2400, 1600, 0, 0, 255); // red, larger than the window
    const Pixmap small = test::flatPicture(50, 40, 0, 0, 255);
    struct Case
    {
        const char *what;
        const Pixmap *picture;
        TStrechType type;
        // Expected rectangle from the window's size.
        std::function<QRect(int w, int h)> expected;
    };
    const auto scaled = [](int pw, int ph) {
        return [pw, ph](int w, int h) {
            // Whole percentage by integer division: in a 1280 by 800 window, 2400 by 1600 gives
            // min(53, 50) = 50, so 1200 by 800 at (40, 0).
            const int e = std::min(w * 100 / pw, h * 100 / ph);
            const int tw = pw * e / 100, th = ph * e / 100;
            return QRect((w - tw) / 2, (h - th) / 2, tw, th);
        };
    };
    // With stNone a picture larger than the window covers all of it from the origin; a small
    // picture under stIfBig keeps its size and is centred.
    const Case cases[] = {
        { "big, always", &big, stAllway, scaled(2400, 1600) },
        { "big, if big", &big, stIfBig, scaled(2400, 1600) },
        { "big, none: top-left part", &big, stNone,
            [](int w, int h) { return QRect(0, 0, w, h); } },
        { "small, if big: centred", &small, stIfBig,
            [](int w, int h) { return QRect((w - 50) / 2, (h - 40) / 2, 50, 40); } },
        { "small, always: enlarged", &small, stAllway, scaled(50, 40) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(dir.file("p.jpg").c_str());
        writeJpeg("p.jpg", *c.picture);
        show->StrechType = c.type;
        Painted painted;
        onSlide = [&](int, TSlideWindow &w) {
            painted = paintedSlide(w);
            key(w, Qt::Key_Escape);
        };
        run();
        // The expected rectangle comes from the grabbed window's size, since the test does not fix
        // that size.
        const QRect want = c.expected(painted.window.width(), painted.window.height());
        // The smooth scaling may soften the outermost row and column of the picture.
        EXPECT_LE(std::abs(painted.picture.left() - want.left()), 1);
        EXPECT_LE(std::abs(painted.picture.top() - want.top()), 1);
        EXPECT_LE(std::abs(painted.picture.right() - want.right()), 1);
        EXPECT_LE(std::abs(painted.picture.bottom() - want.bottom()), 1);
    }
}

TEST_F(SlideShowTest, FileNameInTheBottomRightCorner)
{
    // A black picture shown unscaled fills the whole window with black, so only the file name's
    // pixels pass the brightness test.
    writeJpeg("a.jpg", test::flatPicture(4000, 3000, 0, 0, 0));
    show->ShowManual = true;
    show->ShowFileName = true;
    show->StrechType = stNone;
    QRect text;
    QSize window;
    onSlide = [&](int, TSlideWindow &w) {
        const QImage shot = w.grab().toImage();
        window = shot.size();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) > 128)
                    text |= QRect(x, y, 1, 1);
        EXPECT_EQ(w.windowTitle(), QString::fromStdString(dir.file("a.jpg")));
        key(w, Qt::Key_Escape);
    };
    run();
    ASSERT_FALSE(text.isEmpty());
    // Its box ends 4 pixels from the right edge and 2 above the bottom; the glyphs lie
    // inside it.
    EXPECT_LE(text.right(), window.width() - 5);
    EXPECT_GE(text.right(), window.width() - 9);
    // Two pixels above the bottom means height - 3 at most; glyphs without descenders may end up
    // to six rows higher.
    EXPECT_LE(text.bottom(), window.height() - 3);
    EXPECT_GE(text.bottom(), window.height() - 9);
    // The text starts in the right half, so it lies in the corner and does not span the width.
    EXPECT_GT(text.left(), window.width() / 2);
}

} // namespace

namespace {

TEST_F(SlideShowTest, ResizedWindowFitsItsSlideAgain)
{
    writeJpeg("a.jpg", test::flatPicture(1600, 1000, 0, 0, 255));
    show->ShowManual = true;
    show->StrechType = stAllway;
    QSize before, after;
    onSlide = [&](int, TSlideWindow &w) {
        before = w.slide().Picture.size();
        w.resize(320, 400);
        // The picture read again for the new size replaces the old one when it comes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.slide().Client == QSize(320, 400); }, 10000));
        after = w.slide().Picture.size();
        key(w, Qt::Key_Escape);
    };
    run();
    EXPECT_NE(before, after);
    // The height allows 400 × 100 / 1000 = 40 %, so the width's 20 % is the one that applies.
    EXPECT_EQ(after, QSize(320, 200)); // 20 %: 320 × 100 / 1600
}

} // namespace
