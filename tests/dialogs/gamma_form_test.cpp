/*
 * Checks the gamma form: its start state and labels, how a slider move or a step of its up-down
 * becomes a preview table, and how the curve is drawn. A slider position is the gamma times 100,
 * shown with two decimals, so 305 reads 3.05. A setValue on the slider emits OnPreview once with
 * MakeGammaTable of that gamma.
 */
#include "controls/spin_btn.h"
#include "controls/timer_speed_button.h"
#include "dialogs/gamma_form.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSlider>

#include <gtest/gtest.h>

using namespace korimo;

TEST(GammaForm, StartsAtOneWithItsLimitsShown)
{
    TGammaForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ガンマ補正"));
    EXPECT_EQ(form.TrackBar1->value(), 100);
    EXPECT_EQ(form.Label1->text(), QStringLiteral("1.00"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("0.10"));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("5.00"));
    EXPECT_EQ(form.UpDown1->toolTip(), QStringLiteral("微調整"));
    EXPECT_EQ(TGammaForm::positionText(305), QStringLiteral("3.05"));
}

TEST(GammaForm, TrackBarAndUpDownOfferEachValueAsAPreview)
{
    TGammaForm form;
    std::vector<GammaTable> previews;
    QObject::connect(
        &form, &TGammaForm::OnPreview, [&](const GammaTable &table) { previews.push_back(table); });
    form.TrackBar1->setValue(250);
    // One setValue yields exactly one preview, for 250 / 100 = 2.5, and the label and the up-down
    // position follow the slider.
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews.back(), MakeGammaTable(2.5));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("2.50"));
    EXPECT_EQ(form.UpDownPosition(), 250);

    // A down click steps the slider by one position, which is 0.01 of gamma.
    form.UpDown1->DownButton()->click();
    EXPECT_EQ(form.TrackBar1->value(), 249);
    EXPECT_EQ(previews.back(), MakeGammaTable(2.49));
    // 10 is the slider's lowest position, the 0.10 shown by Label2.
    form.TrackBar1->setValue(10);
    form.UpDown1->DownButton()->click(); // already at the minimum
    EXPECT_EQ(form.TrackBar1->value(), 10);
    EXPECT_EQ(form.Label1->text(), QStringLiteral("0.10"));
}

// The grid in silver every 16 pixels from (2, 2), the curve in white from the bottom-left
// corner, black elsewhere.
TEST(GammaForm, CurveIsDrawnOverTheGrid)
{
    // A 132-pixel box leaves a 2-pixel margin around a 128-pixel plot, onto which the 256 inputs
    // are mapped.
    QImage box(132, 132, QImage::Format_RGB32);
    {
        QPainter painter(&box);
        PaintGammaCurve(painter, box.size(), MakeGammaTable(1.0));
    }
    const QRgb silver = qRgb(192, 192, 192);
    EXPECT_EQ(box.pixel(18, 40), silver); // vertical line at off 16
    EXPECT_EQ(box.pixel(50, 132 - 16 - 2), silver); // horizontal line at off 16
    EXPECT_EQ(box.pixel(10, 40), qRgb(0, 0, 0));
    // The curve starts at input 0: x = 2 and y = 132 - 0 - 2 = 130.
    EXPECT_EQ(box.pixel(2, 130), qRgb(255, 255, 255));
    // Input 128 goes to 128: x = 128 * 128 / 256 + 2, y = 132 - 128 * 128 / 256 - 2.
    EXPECT_EQ(box.pixel(66, 66), qRgb(255, 255, 255));
    // (67, 100) lies on neither the curve nor a grid line.
    EXPECT_EQ(box.pixel(67, 100), qRgb(0, 0, 0));
}
