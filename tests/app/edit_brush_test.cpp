// The paint brush and its settings, driven with the mouse over the view: one stroke is
// one undo step, a stroke that paints nothing is none, and undo finds the layer painted.
#include "edit_panel_fixture.h"

#include "controls/value_spin.h"
#include "platform/colour_dialog.h"
#include "platform/screen_cursors.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>

using namespace korimo;
using korimo::testing::EditPanelTest;

namespace {

const uint8_t *pixelAt(const std::vector<uint8_t> &pixels, int width, int x, int y)
{
    return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
}

} // namespace

TEST_F(EditPanelTest, BrushSettingsReachTheStamp)
{
    TMainForm &form = openPicture();
    ScopedColourDialogAnswerer colours([](const QColor &initial) {
        EXPECT_EQ(initial, QColor(0, 255, 255)); // cyan at start
        return std::optional<QColor>(QColor(200, 10, 60));
    });
    click(form.ColorBtn);
    EXPECT_EQ(form.brushColour(), 0x3C0AC8u); // 0x00BBGGRR
    form.TransValue->setValue(0);
    EXPECT_EQ(form.TransParent->text(), "透過率: 0%");
    EXPECT_EQ(form.Document->Transparency, 0);
    form.PenSize->SetValue(4);
    EXPECT_EQ(form.Document->BrushDiameter, 8);

    QTest::mouseClick(form.PenBtn, Qt::LeftButton);
    ASSERT_TRUE(form.PenBtn->Down());
    QTest::mousePress(view(), Qt::LeftButton, {}, QPoint(40, 30));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(40, 30));
    // The stamp is centred on the mouse: pure colour at its middle, nothing outside it.
    const std::vector<uint8_t> base = layerPixels(0);
    const uint8_t *middle = pixelAt(base, kWidth, 40, 30);
    EXPECT_EQ(middle[0], 60);
    EXPECT_EQ(middle[1], 10);
    EXPECT_EQ(middle[2], 200);
    EXPECT_NE(pixelAt(base, kWidth, 44, 30)[2], 200);
    EXPECT_EQ(form.Undo.size(), 1u);
    expectDisplayInStep();
}

TEST_F(EditPanelTest, OneStrokeIsOneUndoStepThatPutsEverythingBack)
{
    TMainForm &form = openPicture();
    const std::vector<uint8_t> before = layerPixels(0);
    QTest::mouseClick(form.PenBtn, Qt::LeftButton);
    drag({ 10, 10 }, { 80, 50 });
    EXPECT_EQ(form.Undo.size(), 1u);
    EXPECT_NE(layerPixels(0), before);
    EXPECT_TRUE(form.UndoAction->isEnabled());
    expectDisplayInStep();
    // The stroke kept no band: its outline follows the mouse, and the mask buttons wait.
    EXPECT_FALSE(form.MaskAction->isEnabled());

    form.M_Undo->trigger();
    EXPECT_EQ(layerPixels(0), before);
    EXPECT_TRUE(form.Undo.isEmpty());
    EXPECT_FALSE(form.UndoAction->isEnabled());
    expectDisplayInStep();
}

TEST_F(EditPanelTest, StrokeOutsideTheRegionMakesNoUndoStep)
{
    TMainForm &form = openPicture();
    addLayerWithRegion({ 0, 0, 16, 16 });
    const std::vector<uint8_t> before = layerPixels(1);
    QTest::mouseClick(form.PenBtn, Qt::LeftButton);
    ASSERT_EQ(form.mouseMode(), TMainForm::EditMouseMode::Brush);
    drag({ 60, 40 }, { 90, 60 });
    EXPECT_TRUE(form.Undo.isEmpty());
    EXPECT_EQ(layerPixels(1), before);
    EXPECT_FALSE(form.UndoAction->isEnabled());
}

TEST_F(EditPanelTest, UndoOfAStrokeFindsItsLayerAfterAnotherIsSelected)
{
    TMainForm &form = openPicture();
    addLayerWithRegion({ 0, 0, 48, 64 });
    addLayerWithRegion({ 48, 0, 48, 64 });
    selectLayer(1);
    const std::vector<uint8_t> first = layerPixels(1);
    const std::vector<uint8_t> second = layerPixels(2);
    const std::vector<uint8_t> base = layerPixels(0);
    QTest::mouseClick(form.PenBtn, Qt::LeftButton);
    drag({ 10, 20 }, { 70, 30 }); // crosses into the second layer's half: painted only on the first
    const Rect stroke = form.StrokeRect.intersected(form.Document->pictureRect());
    ASSERT_NE(layerPixels(1), first);
    QTest::mouseClick(form.PenBtn, Qt::LeftButton);

    selectLayer(2);
    form.M_Undo->trigger();
    EXPECT_EQ(form.Document->WorkRect, stroke); // exactly the stroke's rectangle
    EXPECT_EQ(layerPixels(1), first);
    EXPECT_EQ(layerPixels(2), second);
    EXPECT_EQ(layerPixels(0), base);
    expectDisplayInStep();
}

TEST_F(EditPanelTest, BrushStaysInsideThePictureAtItsEdges)
{
    TMainForm &form = openPicture();
    QTest::mouseClick(form.PenBtn, Qt::LeftButton);
    const int d = form.Document->BrushDiameter;
    // The outline of the brush follows the mouse but never leaves the picture.
    QTest::mouseMove(view(), QPoint(kWidth + 30, kHeight + 30));
    EXPECT_EQ(form.JpegBox->GetSelRect(), Rect({ kWidth - d, kHeight - d, kWidth, kHeight }));
    QTest::mouseMove(view(), QPoint(2, 2));
    EXPECT_EQ(form.JpegBox->GetSelRect(), Rect({ 0, 0, d, d }));
    EXPECT_EQ(form.JpegBox->BandType(), btEllipse);

    drag({ 2, 2 }, { kWidth - 2, 2 });
    EXPECT_EQ(form.Undo.size(), 1u);
    expectDisplayInStep();
}
