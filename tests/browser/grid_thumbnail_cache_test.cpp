// The grid and the desktop's shared thumbnail cache: a folder decoded once is shown from
// the cache the next time, a changed file is decoded again, and what a cell shows keeps
// the grid's size and placement either way.
#include "tests/browser/grid_fixture.h"

#include "browser/thumbnail_cache.h"
#include "jpegio/plain_jpeg.h"
#include "jpegio/thumbnail_source.h"

#include <QFileInfo>

#include <atomic>
#include <utime.h>

using namespace korimo;
using korimo::testing::GridTest;

namespace {

// Colours that change slowly across the picture, so two reductions of it agree closely.
Pixmap smoothPicture(int32_t width, int32_t height)
{
    Pixmap p = test::flatPicture(width, height, 128, 0, 0);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t *row = p.row(y);
        for (int32_t x = 0; x < width; ++x) {
            row[3 * x + 1] = uint8_t(y * 255 / height);
            row[3 * x + 2] = uint8_t(x * 255 / width);
        }
    }
    return p;
}

class GridCacheTest : public GridTest
{
protected:
    // A grid over the test folder that reads the real files through the cache, counting
    // the decodes.
    TJpegGrid &showCached()
    {
        TJpegGrid &grid = show({ 3 * 86, 300 }, true);
        grid.SetThumbnailSource([this](const ThumbnailSourceRequest &r, Pixmap &out) {
            ++decodes;
            return readThumbnailSource(r, out);
        });
        grid.SetThumbnailCache(cache);
        grid.SetDirectory(folder());
        EXPECT_TRUE(waitForVisibleThumbnails());
        return grid;
    }

    test::TempDir cacheRoot;
    std::shared_ptr<const ThumbnailCache> cache
        = std::make_shared<ThumbnailCache>(QString::fromStdString(cacheRoot.path()));
    std::atomic<int> decodes { 0 };
};

TEST_F(GridCacheTest, FolderDecodedOnceIsShownFromTheCacheNextTime)
{
    const std::string photo = m_dir.file("photo.jpg");
    ASSERT_EQ(writePlainJpeg(photo, rowsOf(smoothPicture(1600, 1200)), 90), 0);

    const QImage decoded = showCached().CachedThumbnail(0);
    EXPECT_EQ(decodes, 1);
    const auto file = cache->source(QString::fromStdString(photo));
    ASSERT_TRUE(file);
    EXPECT_EQ(cache->find(*file, ThumbnailClass::Normal).size(), QSize(128, 96));

    decodes = 0;
    const QImage cached = showCached().CachedThumbnail(0);
    EXPECT_EQ(decodes, 0);
    // The same square: the picture 80 × 60 from row 10, within the rounding of a second
    // reduction.
    ASSERT_EQ(cached.size(), QSize(80, 80));
    EXPECT_EQ(cached.pixel(40, 9), m_grid->GridColor().rgb());
    EXPECT_NE(cached.pixel(40, 10), m_grid->GridColor().rgb());
    for (const QPoint at : { QPoint(5, 15), QPoint(40, 40), QPoint(75, 65) }) {
        EXPECT_NEAR(qRed(cached.pixel(at)), qRed(decoded.pixel(at)), 6) << at.x();
        EXPECT_NEAR(qGreen(cached.pixel(at)), qGreen(decoded.pixel(at)), 6) << at.x();
    }

    // A file changed since its thumbnail was made is decoded again.
    const utimbuf later { QFileInfo(QString::fromStdString(photo)).lastModified().toSecsSinceEpoch()
            + 60,
        QFileInfo(QString::fromStdString(photo)).lastModified().toSecsSinceEpoch() + 60 };
    ASSERT_EQ(::utime(photo.c_str(), &later), 0);
    decodes = 0;
    showCached();
    EXPECT_EQ(decodes, 1);
}

TEST_F(GridCacheTest, LargeCellsReadTheLargeThumbnails)
{
    ASSERT_EQ(
        writePlainJpeg(m_dir.file("wide.jpg"), rowsOf(test::gradientPicture(2400, 1200)), 90), 0);
    TJpegGrid &grid = show({ 3 * 200, 400 }, true);
    grid.SetPictSize(160);
    grid.SetThumbnailCache(cache);
    grid.SetDirectory(folder());
    ASSERT_TRUE(waitForVisibleThumbnails());
    const auto file = cache->source(QString::fromStdString(m_dir.file("wide.jpg")));
    ASSERT_TRUE(file);
    EXPECT_EQ(cache->find(*file, ThumbnailClass::Large).size(), QSize(256, 128));
    EXPECT_TRUE(cache->find(*file, ThumbnailClass::Normal).isNull());
}

} // namespace
