// The view's surface and what goes in and out of it: layout, copies, 24-bit images, files.
#include "controls/image_scroll.h"
#include "controls/thumbnail.h"
#include "jpegio/plain_jpeg.h"
#include "tests/controls/view_fixture.h"

#include <QImage>

#include <cstring>

#include <gtest/gtest.h>

namespace korimo {
namespace {

// Rows of 5 pixels are 15 bytes, padded to 16. The surface is stored bottom-up, so picture row y
// sits at surface row height - 1 - y.
TEST(ImageScrollContent, SurfaceIsBottomUpWithPaddedRows)
{
    TImageScroll view;
    const Pixmap picture = test::noisePicture(5, 3, 1);
    ASSERT_TRUE(view.SetImage(5, 3, picture.Pixels.data()));
    EXPECT_EQ(view.GetLineWidth(), 16);
    const uint8_t *bits = view.DisplayBits();
    ASSERT_NE(bits, nullptr);
    for (int32_t y = 0; y < 3; ++y)
        EXPECT_EQ(std::memcmp(bits + size_t(2 - y) * 16, picture.row(y), 15), 0) << y;
    // Byte 15 is the padding of the first surface row, which holds the picture's bottom row.
    EXPECT_EQ(bits[15], 0); // padding is cleared
}

TEST(ImageScrollContent, UnsupportedSizesEmptyTheView)
{
    TImageScroll view;
    view.SetImage(test::gradientPicture(8, 8));
    // A width of 0 fails and also drops the surface of the 8 x 8 picture set before.
    EXPECT_FALSE(view.SetImage(0, 8, nullptr));
    EXPECT_FALSE(view.HasSurface());
    EXPECT_EQ(view.DisplayBits(), nullptr);
    // A width of 70000 is refused, and the view stays empty with width 0.
    EXPECT_FALSE(view.SetImage(70000, 2, test::gradientPicture(8, 8).Pixels.data()));
    EXPECT_EQ(view.GetImageWidth(), 0);
}

// SetImage keeps a copy of the pixels. RestoreImage writes it back and then discards it.
TEST(ImageScrollContent, CopyRestoresTheOldPixelsOnce)
{
    TImageScroll view;
    const Pixmap picture = test::noisePicture(9, 4, 2);
    view.SetImage(picture);
    const Pixmap *copy = view.GetCopyImage();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Pixels, picture.Pixels);

    // The line width times 4 rows covers the whole 9 x 4 surface.
    std::memset(view.DisplayBits(), 0xAB, size_t(view.GetLineWidth()) * 4);
    view.RestoreImage();
    EXPECT_EQ(view.Surface().toPixmap().Pixels, picture.Pixels);

    std::memset(view.DisplayBits(), 0xAB, size_t(view.GetLineWidth()) * 4);
    view.RestoreImage(); // the copy is gone
    // The second restore finds no copy, so the filler bytes stay.
    EXPECT_EQ(view.DisplayBits()[0], 0xAB);
}

TEST(ImageScrollContent, CopyOfAnotherSizeNeverReachesTheSurface)
{
    TImageScroll view;
    view.SetImage(test::noisePicture(9, 4, 2));
    ASSERT_NE(view.GetCopyImage(), nullptr);
    const Pixmap other = test::flatPicture(20, 30, 1, 2, 3);
    view.SetImage(other);
    // The kept copy is 9 x 4 but the surface is 20 x 30, so restoring leaves the surface
    // untouched.
    view.RestoreImage();
    EXPECT_EQ(view.Surface().toPixmap().Pixels, other.Pixels);
    // ClearImage(false) drops the kept copy as well.
    view.ClearImage(false);
    EXPECT_EQ(view.GetCopyImage(), nullptr);
}

TEST(ImageScrollContent, Only24BitImagesAreTakenWithTheirChannelOrder)
{
    TImageScroll view;
    QImage rgb(3, 2, QImage::Format_RGB888);
    rgb.fill(QColor(10, 20, 30));
    // RGB888 is accepted and stored with its channels reversed into B, G, R order.
    view.BitmapToPixmap(rgb);
    ASSERT_EQ(view.GetImageWidth(), 3);
    EXPECT_EQ(view.Surface().pictureRow(1)[0], 30); // blue first
    EXPECT_EQ(view.Surface().pictureRow(1)[2], 10);

    QImage argb(7, 7, QImage::Format_ARGB32);
    argb.fill(Qt::white);
    // ARGB32 and a zero-width image are ignored; the view keeps its 3-pixel-wide picture.
    view.BitmapToPixmap(argb);
    EXPECT_EQ(view.GetImageWidth(), 3);
    view.BitmapToPixmap(QImage(0, 5, QImage::Format_BGR888));
    EXPECT_EQ(view.GetImageWidth(), 3);
}

TEST(ImageScrollContent, SaveAndLoadGoThroughPlainJpeg)
{
    test::TempDir dir;
    TImageScroll view;
    const Pixmap picture = test::gradientPicture(33, 17);
    view.SetImage(picture);
    // An empty file name is refused.
    EXPECT_FALSE(view.SaveToFile(""));
    ASSERT_TRUE(view.SaveToFile(dir.file("saved.jpg")));

    TImageScroll other;
    ASSERT_TRUE(other.LoadFromFile(dir.file("saved.jpg")));
    EXPECT_EQ(other.MediaType(), ftJPEG);
    EXPECT_EQ(other.FileName(), dir.file("saved.jpg"));
    // A PSNR above 30 dB against the original shows the JPEG round trip kept the picture.
    EXPECT_GT(test::psnr(other.Surface().toPixmap(), picture), 30.0);

    TImageScroll empty;
    // A view with no picture has nothing to save.
    EXPECT_FALSE(empty.SaveToFile(dir.file("nothing.jpg")));
}

TEST(ImageScrollContent, FailedLoadKeepsThePictureButNamesTheNewFile)
{
    test::TempDir dir;
    test::writeFile(dir.file("broken.jpg"), { 0xFF, 0xD8, 0x00 });
    TImageScroll view;
    view.SetImage(test::gradientPicture(12, 6));
    // The load fails but the 12-pixel picture stays, while FileName already names the broken file.
    EXPECT_FALSE(view.LoadFromFile(dir.file("broken.jpg")));
    EXPECT_EQ(view.GetImageWidth(), 12);
    EXPECT_EQ(view.FileName(), dir.file("broken.jpg"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the hourglass is gone
}

TEST(ImageScrollContent, BitmapFilesLoadAndOtherFilesEmptyTheView)
{
    test::TempDir dir;
    QImage bmp(6, 4, QImage::Format_RGB32);
    bmp.fill(QColor(200, 100, 50));
    ASSERT_TRUE(bmp.save(QString::fromStdString(dir.file("p.bmp")), "BMP"));
    TImageScroll view;
    ASSERT_TRUE(view.LoadFromFile(dir.file("p.bmp")));
    EXPECT_EQ(view.MediaType(), ftBMP);
    // The fill colour (200, 100, 50) is stored blue first, so the first byte is 50.
    EXPECT_EQ(view.Surface().pictureRow(0)[0], 50);

    TThumbNail navigator;
    view.SetThumbNail(&navigator);
    EXPECT_EQ(navigator.BitmapHandle(), &view.Surface());
    // clip.avi is never created, yet the load reports success. It empties the view, sets ftOTHER
    // and detaches the navigator's surface.
    EXPECT_TRUE(view.LoadFromFile(dir.file("clip.avi")));
    EXPECT_FALSE(view.HasSurface());
    EXPECT_EQ(view.MediaType(), ftOTHER);
    EXPECT_EQ(navigator.BitmapHandle(), nullptr);
}

// The view is destroyed first. The navigator must then hold neither its surface nor the view, and
// must still paint.
TEST(ImageScrollContent, NavigatorOutlivingTheViewDropsItsSurface)
{
    TThumbNail navigator;
    {
        TImageScroll view;
        view.SetImage(test::gradientPicture(10, 10));
        view.SetThumbNail(&navigator);
        ASSERT_NE(navigator.BitmapHandle(), nullptr);
    }
    EXPECT_EQ(navigator.BitmapHandle(), nullptr);
    EXPECT_EQ(navigator.View(), nullptr);
    navigator.grab(); // paints without the surface
}

} // namespace
} // namespace korimo
