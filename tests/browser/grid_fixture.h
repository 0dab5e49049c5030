// A thumbnail grid shown in a window of its own over a fresh folder, with a picture
// source the test controls.
#pragma once

#include "browser/jpeg_grid.h"
#include "tests/support/test_pictures.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace korimo::testing {

class GridTest : public ::testing::Test
{
protected:
    GridTest() { ActiveFilter = BuildActiveFilter(joJPEG); }
    ~GridTest() override { ActiveFilter = m_savedFilter; }

    // Files with some bytes in them (an empty file has no thumbnail to make).
    void makeFiles(int count, const std::string &prefix = "f") const
    {
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%03d.jpg", prefix.c_str(), i);
            std::ofstream(m_dir.file(name)) << "x";
        }
    }
    QString folder() const { return QString::fromStdString(m_dir.path()) + u'/'; }

    // A grid whose viewport is the given size; its thumbnails come from a flat picture
    // of the file name's length unless the test sets a source of its own.
    TJpegGrid &show(QSize viewport, bool ownSource = false)
    {
        m_grid = std::make_unique<TJpegGrid>();
        if (!ownSource)
            m_grid->SetThumbnailSource(flatSource);
        m_grid->SetUpDown(&m_upDown);
        const int frame = 2 * m_grid->frameWidth();
        m_grid->resize(viewport.width() + frame + m_grid->verticalScrollBar()->sizeHint().width(),
            viewport.height() + frame);
        m_grid->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_grid.get()));
        return *m_grid;
    }
    bool waitForVisibleThumbnails() const
    {
        return QTest::qWaitFor([this] { return !m_grid->VisibleThumbnailsPending(); }, 10000);
    }
    static bool flatSource(const ThumbnailSourceRequest &request, Pixmap &out)
    {
        out = test::flatPicture(16, 12, 40, uint8_t(request.Path.size()), 200);
        return true;
    }

    test::TempDir m_dir;
    QScrollBar m_upDown { Qt::Horizontal };
    std::unique_ptr<TJpegGrid> m_grid;

private:
    std::string m_savedFilter = ActiveFilter;
};

} // namespace korimo::testing
