// Pictures given to and taken from other programs through the clipboard, and the copy
// command of the main window.
#include "picture_fixture.h"

#include "app/clipboard_picture.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

using namespace korimo;
using korimo::testing::PictureTest;

namespace {

// Encodes the picture as a file of the given format in memory, the bytes another program would
// offer under that format's MIME type.
QByteArray fileBytes(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Each channel is derived from the pixel's position, so every pixel differs from its neighbours.
// For example, pixel (4, 2) is red 40*4 = 160, green 60*2 = 120, blue 200.
QImage testImage()
{
    QImage image(5, 3, QImage::Format_RGB888);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixelColor(x, y, QColor(40 * x, 60 * y, 200));
    return image;
}

TEST(ClipboardPicture, OtherProgramsPicturesBecome24Bit)
{
    const QImage image = testImage();
    struct Case
    {
        const char *name;
        std::function<void(QMimeData &)> fill;
        bool lossless;
    };
    // JPEG changes pixel values, so for that case only the size is checked. The other formats must
    // give back the exact bytes.
    const Case cases[] = {
        { "png", [&](QMimeData &d) { d.setData("image/png", fileBytes(image, "PNG")); }, true },
        { "bmp", [&](QMimeData &d) { d.setData("image/bmp", fileBytes(image, "BMP")); }, true },
        { "jpeg", [&](QMimeData &d) { d.setData("image/jpeg", fileBytes(image, "JPEG")); }, false },
        { "qt image", [&](QMimeData &d) { d.setImageData(image); }, true },
        { "indexed",
            [&](QMimeData &d) { d.setImageData(image.convertToFormat(QImage::Format_Indexed8)); },
            true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        c.fill(data);
        EXPECT_TRUE(mimeHasPicture(&data));
        const ClipboardPicture got = pictureFromMimeData(&data);
        ASSERT_EQ(got.status, ClipboardPictureStatus::Ok);
        ASSERT_EQ(got.picture.Width, 5);
        ASSERT_EQ(got.picture.Height, 3);
        if (!c.lossless)
            continue;
        // The taken picture holds 3 bytes a pixel, so x = 4 starts at byte 12 of row 2. That
        // pixel's bytes are blue 200, green 120, red 160, from testImage's formula.
        const uint8_t *p = got.picture.row(2) + 4 * 3; // blue, green, red
        EXPECT_EQ(p[0], 200);
        EXPECT_EQ(p[1], 120);
        EXPECT_EQ(p[2], 160);
    }
}

TEST(ClipboardPicture, TransparencyIsLaidOverWhite)
{
    // One opaque pixel and one fully transparent pixel. The opaque one keeps its colour, stored as
    // 30, 20, 10 in blue-green-red order. The transparent one comes out white.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    QMimeData data;
    data.setImageData(image);
    const ClipboardPicture got = pictureFromMimeData(&data);
    ASSERT_EQ(got.status, ClipboardPictureStatus::Ok);
    const std::vector<uint8_t> expected { 30, 20, 10, 255, 255, 255 };
    EXPECT_EQ(got.picture.Pixels, expected);
}

TEST(ClipboardPicture, WhatCannotBeTakenSaysWhy)
{
    QMimeData text;
    text.setText("no picture");
    EXPECT_FALSE(mimeHasPicture(&text));
    EXPECT_EQ(pictureFromMimeData(&text).status, ClipboardPictureStatus::Empty);
    // A clipboard with no picture is not a failure worth reporting, so it gets no message text.
    EXPECT_EQ(clipboardPictureFailureText(ClipboardPictureStatus::Empty), QString());

    QMimeData broken;
    // The data claims to be PNG but does not decode. mimeHasPicture goes by the format offered, so
    // it still says yes, while taking the picture yields Unreadable and a null picture.
    broken.setData("image/png", "not a png at all");
    EXPECT_TRUE(mimeHasPicture(&broken));
    const ClipboardPicture got = pictureFromMimeData(&broken);
    EXPECT_EQ(got.status, ClipboardPictureStatus::Unreadable);
    EXPECT_TRUE(got.picture.isNull());
    EXPECT_EQ(clipboardPictureFailureText(got.status),
        QStringLiteral("クリップボードの画像を変換できませんでした"));
    EXPECT_EQ(clipboardPictureFailureText(ClipboardPictureStatus::NotConvertible),
        QStringLiteral("Not 24bits Color!"));
    EXPECT_EQ(clipboardPictureFailureText(ClipboardPictureStatus::OutOfMemory),
        QStringLiteral("メモリが足りないため貼付けできませんでした"));
}

TEST(ClipboardPicture, CopiesOfferPngAndBmpOfTheSamePixels)
{
    Pixmap picture;
    ASSERT_TRUE(allocatePixmap(picture, 3, 2));
    // A 3x2 picture has 18 bytes, filled with 0, 13, ..., 221. These values never wrap and are all
    // distinct, so any swap of channels or rows would show.
    for (size_t i = 0; i < picture.Pixels.size(); ++i)
        picture.Pixels[i] = uint8_t(i * 13);
    const PictureMimeData data(pictureImage(picture));
    EXPECT_TRUE(data.formats().contains("image/png"));
    EXPECT_TRUE(data.formats().contains("image/bmp"));
    // Each offered format is read back on its own and must give exactly the bytes that were
    // copied.
    for (const char *format : { "image/png", "image/bmp" }) {
        SCOPED_TRACE(format);
        QMimeData back;
        back.setData(format, data.data(format));
        EXPECT_EQ(pictureFromMimeData(&back).picture.Pixels, picture.Pixels);
    }
}

class CopyTest : public PictureTest
{
};

// The band goes on the clipboard as shown (the composite of the visible layers), without
// the dashes of the layer borders, and without any message.
TEST_F(CopyTest, CopyPutsTheBandAsShownOnTheClipboard)
{
    TMainForm &form = startOnPicture(test::gradientPicture(40, 30));
    markBlock(form);
    form.Document->RefreshAll();
    const Pixmap composite = form.JpegBox->Surface().toPixmap();
    form.Document->DrawLayerBorders(0); // as a blink leaves the display
    // The band spans x 3..19 and y 2..12, so the copy is 16 by 10 pixels.
    selectBand(form, { 3, 2, 19, 12 });
    ASSERT_TRUE(form.CopyImage->isEnabled());
    form.M_Copy->trigger();
    EXPECT_TRUE(shown.empty());

    const ClipboardPicture got = pictureFromMimeData(QGuiApplication::clipboard()->mimeData());
    ASSERT_EQ(got.status, ClipboardPictureStatus::Ok);
    ASSERT_EQ(got.picture.Width, 16);
    ASSERT_EQ(got.picture.Height, 10);
    // Row y of the copy must equal row y + 2 of the composite taken before the borders were drawn,
    // starting at pixel 3 (byte 9).
    for (int y = 0; y < 10; ++y)
        ASSERT_TRUE(std::equal(
            got.picture.row(y), got.picture.row(y) + 16 * 3, composite.row(y + 2) + 3 * 3))
            << y;
    // With a picture now on the clipboard, the paste command becomes available.
    EXPECT_TRUE(form.PasteImage->isEnabled());
}

} // namespace
