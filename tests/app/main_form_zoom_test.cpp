// The zoom commands, the zoom dialog as the main window runs it, and the about box.
#include "picture_fixture.h"

#include "controls/bevel_label.h"
#include "controls/value_spin.h"
#include "dialogs/about_dialog.h"
#include "dialogs/zoom_form.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSlider>

using namespace korimo;
using korimo::testing::PictureTest;
using korimo::testing::whenModal;
using korimo::testing::writeJpeg;

namespace {

// zoomInStep adds 10 below 100 and 100 from 100 on, without snapping to a round value: 95 goes to
// 105. zoomOutStep mirrors that, but a value above 100 never drops below 100 (105 and 101 both
// give 100), and 100 itself goes to 90.
TEST(ZoomSteps, InByTensBelow100AndByHundredsFrom100)
{
    const std::pair<int, int> in[]
        = { { 50, 60 }, { 90, 100 }, { 95, 105 }, { 100, 200 }, { 250, 350 }, { 400, 500 } };
    // Streaming the start value names the failing pair in the report.
    for (const auto &[from, to] : in)
        EXPECT_EQ(TMainForm::zoomInStep(from), to) << from;
    const std::pair<int, int> out[] = { { 400, 300 }, { 250, 150 }, { 200, 100 }, { 105, 100 },
        { 101, 100 }, { 100, 90 }, { 20, 10 } };
    for (const auto &[from, to] : out)
        EXPECT_EQ(TMainForm::zoomOutStep(from), to) << from;
}

class ZoomTest : public PictureTest
{
};

// No zoom command or zoom label may be enabled before a picture is loaded; loading a 64×48 JPEG
// turns all of them on.
TEST_F(ZoomTest, KeysZoomOnceAPictureIsShownAndTheLabelFollows)
{
    TMainForm &form = start();
    for (QAction *a : { form.ZoomInAction, form.ZoomOutAction, form.ZoomDialog })
        EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(form.ZoomLabel->isEnabled());
    writeJpeg(file("photo.jpg"), test::gradientPicture(64, 48));
    form.LoadFile(file("photo.jpg"));
    for (QAction *a : { form.ZoomInAction, form.ZoomOutAction, form.ZoomDialog })
        EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(form.M_Zoom->isEnabled());
    EXPECT_TRUE(form.ZoomLabel->isEnabled());

    // Ctrl+O belongs to zooming out: the thumbnail menu's "開く" does not take it here.
    form.JpegBox->setFocus();
    QTest::keyClick(&form, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(form.currentZoom(), 200);
    EXPECT_EQ(form.ZoomLabel->text(), QStringLiteral("倍率:  200% "));
    // Two Ctrl+O steps trace zoomOutStep: 200 goes to 100, then 100 goes to 90.
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(form.currentZoom(), 90);
    // At 90 the real-size command is enabled, and Ctrl+R brings the zoom back to 100.
    EXPECT_TRUE(form.N_RealSize->isEnabled());
    QTest::keyClick(&form, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(form.currentZoom(), 100);
    EXPECT_EQ(form.ZoomLabel->text(), QStringLiteral("倍率:  100% "));
}

// Runs the zoom dialog from the main window, worked by work inside it.
void runZoomDialog(TMainForm &form, std::function<void(TZoomForm &)> work)
{
    // The zero-delay timer fires inside the dialog's own event loop, so work runs while the dialog
    // is open. The dialog starts at the view's zoom clamped to 10..1000, so 2000 shows as 1000.
    whenModal([&form, work](QWidget *dialog) {
        auto *zoom = qobject_cast<TZoomForm *>(dialog);
        ASSERT_NE(zoom, nullptr);
        EXPECT_EQ(zoom->ZoomValue->Value(), std::clamp(form.currentZoom(), 10, 1000));
        work(*zoom);
    });
    // trigger() returns only after work has closed the dialog.
    form.ZoomDialog->trigger();
}

TEST_F(ZoomTest, DialogCancelUndoesALiveChange)
{
    TMainForm &form = startOnPicture(test::gradientPicture(64, 48), true);
    form.setZoom(150);
    runZoomDialog(form, [&](TZoomForm &dialog) {
        // Reflect makes slider changes reach the view at once; Cancel must then restore the 150
        // set before.
        dialog.Reflect->click();
        dialog.ZoomBar->setValue(250);
        EXPECT_EQ(dialog.ZoomValue->Value(), 250);
        EXPECT_EQ(form.currentZoom(), 250); // at once
        dialog.CancelBtn->click();
    });
    EXPECT_EQ(form.currentZoom(), 150);
}

TEST_F(ZoomTest, DialogOkAppliesItsValueAndOnlyAChangedOne)
{
    TMainForm &form = startOnPicture(test::gradientPicture(64, 48), true);
    runZoomDialog(form, [](TZoomForm &dialog) {
        dialog.ZoomValue->SetValue(300);
        dialog.OKButton->click();
    });
    EXPECT_EQ(form.currentZoom(), 300);

    // Beyond the dialog's range: OK without a change leaves the view's zoom as it was.
    form.setZoom(2000);
    // The dialog opens showing the clamped 1000. OK with no change must keep 2000, so only a value
    // the user changed is applied.
    runZoomDialog(form, [](TZoomForm &dialog) { dialog.OKButton->click(); });
    EXPECT_EQ(form.currentZoom(), 2000);
}

TEST_F(ZoomTest, DoubleClickOnTheZoomLabelOpensTheDialog)
{
    TMainForm &form = startOnPicture(test::gradientPicture(64, 48), true);
    bool opened = false;
    whenModal([&](QWidget *dialog) {
        opened = qobject_cast<TZoomForm *>(dialog) != nullptr;
        // Closing the dialog ends its modal loop so that mouseDClick can return.
        dialog->close();
    });
    QTest::mouseDClick(form.ZoomLabel, Qt::LeftButton);
    EXPECT_TRUE(opened);
}

TEST_F(ZoomTest, AboutShowsTheVersionAndTheTitle)
{
    TMainForm &form = start();
    // ASSERT inside the lambda only leaves the lambda, so the values are captured here and
    // compared after trigger() returns.
    QString caption, version;
    whenModal([&](QWidget *dialog) {
        auto *about = qobject_cast<TAboutForm *>(dialog);
        ASSERT_NE(about, nullptr);
        caption = about->windowTitle();
        version = about->Version->text();
        about->OKButton->click();
    });
    form.M_About->trigger();
    EXPECT_EQ(caption, QStringLiteral("JPEG Korimo v0.7.8 の情報"));
    EXPECT_EQ(version, QStringLiteral("JPEG Korimo\nVersion. 0.7.8 (Build 120)"));
}

} // namespace
