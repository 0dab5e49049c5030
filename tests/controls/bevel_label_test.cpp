// The bevelled label: bevel colours, the pressed look and the vertical text layout.
#include "controls/bevel_label.h"

#include <QImage>

#include <gtest/gtest.h>

namespace korimo {
namespace {

// grab renders the widget off screen. Converting to RGB32 gives opaque pixels that compare equal
// to palette rgb() values.
QImage shot(TBevelLabel &label)
{
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(BevelLabel, DownLowersTheInnerBevelAndUpRaisesIt)
{
    TBevelLabel label;
    label.resize(40, 20);
    const QRgb shadow = label.palette().color(QPalette::Dark).rgb();
    const QRgb highlight = label.palette().color(QPalette::Light).rgb();
    label.SetBevelOuter(bvRaised);
    label.SetDownState(true);
    EXPECT_EQ(label.BevelInner(), bvLowered);
    EXPECT_EQ(label.BevelOuter(), bvNone);
    QImage image = shot(label);
    // A lowered bevel draws its upper and left edges in Dark and its lower and right edges in
    // Light.
    EXPECT_EQ(image.pixel(0, 0), shadow);
    EXPECT_EQ(image.pixel(39, 19), highlight);
    EXPECT_EQ(image.pixel(39, 0), highlight); // the far corners belong to the lower edges

    // Leaving the down state raises the inner bevel, so the two colours swap corners.
    label.SetDownState(false);
    EXPECT_EQ(label.BevelInner(), bvRaised);
    image = shot(label);
    EXPECT_EQ(image.pixel(0, 0), highlight);
    EXPECT_EQ(image.pixel(39, 19), shadow);
}

// From the outside in, the test expects a 1-pixel raised outer bevel (Light at 0), a border of
// width 2 in the Window colour (pixels 1 and 2), then the lowered inner bevel (Dark at 3). Its
// lower-right corner (36, 16) is Light.
TEST(BevelLabel, OuterBevelBorderAndInnerBevelNest)
{
    TBevelLabel label;
    label.resize(40, 20);
    label.SetBevelOuter(bvRaised);
    label.SetBorderWidth(2);
    label.SetBevelInner(bvLowered);
    const QImage image = shot(label);
    const QPalette &p = label.palette();
    EXPECT_EQ(image.pixel(0, 0), p.color(QPalette::Light).rgb());
    EXPECT_EQ(image.pixel(1, 1), p.color(QPalette::Window).rgb());
    EXPECT_EQ(image.pixel(2, 2), p.color(QPalette::Window).rgb());
    EXPECT_EQ(image.pixel(3, 3), p.color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(36, 16), p.color(QPalette::Light).rgb());
}

// The rows holding text pixels: first and last.
std::pair<int, int> textRows(const QImage &image, QRgb ink)
{
    // -1 in first means no ink was found in any row.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == ink) {
                if (first < 0)
                    first = y;
                last = y;
                // Only whether a row holds ink matters, so the scan of that row stops at its first
                // ink pixel.
                break;
            }
    return { first, last };
}

TEST(BevelLabel, TextIsPlacedByTheVerticalAlignment)
{
    int previousTop = -1;
    for (Qt::Alignment vertical : { Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom }) {
        TBevelLabel label(QStringLiteral("倍率:  100% "));
        // With no inner bevel, pure black, white and exact matching, only the glyph pixels drawn
        // fully in WindowText count as ink. Anti-aliased edge pixels are skipped.
        label.SetBevelInner(bvNone);
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        label.setPalette(palette);
        label.resize(120, 90);
        label.setAlignment(Qt::AlignLeft | vertical);
        const auto [top, bottom] = textRows(shot(label), qRgb(0, 0, 0));
        ASSERT_GE(top, 0) << int(vertical);
        // Top, centre and bottom must push the first text row strictly lower each time.
        EXPECT_GT(top, previousTop) << int(vertical);
        previousTop = top;
        // In the 90-pixel-high label, top alignment starts the text within the first 10 rows.
        if (vertical == Qt::AlignTop) {
            EXPECT_LT(top, 10);
        }
        // Bottom alignment ends the text below row 80.
        if (vertical == Qt::AlignBottom) {
            EXPECT_GT(bottom, 80);
        }
    }
}

} // namespace
} // namespace korimo
