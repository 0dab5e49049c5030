// A folder of small pictures and a show over it, watched slide by slide: a test says what
// to do on each slide, and the show runs to its end.
#pragma once

#include "browser/core/file_types.h"
#include "jpegio/plain_jpeg.h"
#include "slideshow/slide_show.h"
#include "slideshow/slide_window.h"
#include "tests/support/test_pictures.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korimo::testing {

class SlideShowTest : public ::testing::Test
{
protected:
    SlideShowTest()
    {
        ActiveFilter = BuildActiveFilter(joJPEG | joBMP);
        owner.show();
        show = std::make_unique<TSlideShow>(&owner);
        show->Directory = QString::fromStdString(dir.path());
        show->ShowTime = 1;
        QObject::connect(show.get(), &TSlideShow::slideShown, [this](int index, const QString &) {
            shown.push_back(index);
            if (onSlide)
                onSlide(int(shown.size()) - 1, *show->slideWindow());
        });
    }
    ~SlideShowTest() override { ActiveFilter = savedFilter; }

    void writeJpeg(const std::string &name, const Pixmap &picture) const
    {
        ASSERT_EQ(writePlainJpeg(dir.file(name), rowsOf(picture), 90), 0);
    }
    void writePictures(std::initializer_list<const char *> names) const
    {
        uint8_t shade = 40;
        for (const char *name : names) {
            writeJpeg(name, test::flatPicture(24, 16, shade, shade, shade));
            shade += 40;
        }
    }
    void run()
    {
        show->Execute();
        // The owner always comes back.
        EXPECT_TRUE(owner.isVisible());
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_EQ(show->slideWindow(), nullptr);
    }
    // A key as the slide window receives it.
    static void key(TSlideWindow &window, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(&window, k, m);
    }

    std::string savedFilter = ActiveFilter;
    test::TempDir dir;
    QWidget owner;
    std::unique_ptr<TSlideShow> show;
    std::vector<int> shown; // slide indexes in the order shown
    // Called on each slide with the count of slides shown before it.
    std::function<void(int step, TSlideWindow &window)> onSlide;
};

} // namespace korimo::testing
