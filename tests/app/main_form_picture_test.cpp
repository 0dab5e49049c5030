// The whole-picture commands of the main window: turns, mirrors and trim drop the layers,
// the undo steps and the restore data, and ask first when that loses anything; gamma
// correction previews into the view and commits as one undo step.
#include "picture_fixture.h"

#include "app/status_panel_bar.h"
#include "dialogs/gamma_form.h"
#include "engine/gamma_table.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

using namespace korimo;
using korimo::testing::PictureTest;
using korimo::testing::whenModal;
using korimo::testing::writeJpeg;
using korimo::testing::writeProtectedJpeg;

namespace {

// kLayersLost and kRestoreLost are the two parts of the warning. A turn that loses both shows them
// joined by newlines, followed by a closing question.
const QString kLayersLost = QStringLiteral("レイヤーはすべて削除されます");
const QString kRestoreLost
    = QStringLiteral("元に戻すためのデータが失われ、元の画像に戻せなくなります");

// A pixel of a top-first picture.
const uint8_t *at(const Pixmap &p, int x, int y)
{
    // Each pixel takes three bytes, and rows come from Pixmap::row. The result points at the first
    // byte of pixel (x, y).
    return p.row(y) + size_t(x) * 3;
}

// Adds a starting state in which every kind of data a geometry command throws away is present at
// once.
class PictureCommandsTest : public PictureTest
{
protected:
    // A picture from a file with restore data (its key typed), a layer with a region and
    // one undo step: everything a geometry command drops.
    TMainForm &startWithEverythingToLose()
    {
        TMainForm &form = start(false);
        // The key typed into ConfKey matches the one the picture was written with, which is what
        // leaves Restore and RestorePending set after loading.
        writeProtectedJpeg(file("masked.jpg"), test::gradientPicture(24, 16), "key");
        form.ConfKey->setText(QStringLiteral("key"));
        form.LoadFile(file("masked.jpg"));
        EXPECT_TRUE(form.Restore && form.RestorePending);
        markBlock(form);
        form.Document->WorkRect = { 0, 0, 4, 4 };
        // The snapshot is taken before the undo step is pushed, the same order the gamma test uses
        // for its earlier step.
        form.Document->TakeSnapshot();
        form.Undo.PushUndo(*form.Document, form.Document->WorkRect);
        // The action is enabled directly so the tests can see a command switch it off.
        form.UndoAction->setEnabled(true);
        form.ImageToolsClick();
        return form;
    }
};

// The 24 x 16 gradient turns into a 16 x 24 picture. Turning right moves pixel (x, y) to (15 - y,
// x), so (0, 0) lands at (15, 0). Turning left moves it to (y, 23 - x), so (0, 0) lands at (0,
// 23).
TEST_F(PictureCommandsTest, TurningDropsLayersUndoAndRestoreDataAfterAsking)
{
    struct Case
    {
        const char *action;
        int newX, newY; // where the old top-left pixel goes in the 16 x 24 result
    };
    for (const Case c : { Case { "ARotRight", 15, 0 }, Case { "ARotLeft", 0, 23 } }) {
        SCOPED_TRACE(c.action);
        // Each case starts on a new form and discards it at the end of the loop, so one turn never
        // sees what the other left behind.
        TMainForm &form = startWithEverythingToLose();
        const Pixmap before = form.BasePixels;
        shown.clear();
        form.findChild<QAction *>(c.action)->trigger();

        // Exactly one question is shown, and it names both the layers and the restore data.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, MessageKind::Warning);
        EXPECT_EQ(shown[0].text,
            kLayersLost + u'\n' + kRestoreLost + QStringLiteral("\nよろしいですか？"));
        EXPECT_EQ(form.Document->layerCount(), 0);
        EXPECT_TRUE(form.Undo.isEmpty());
        EXPECT_FALSE(form.UndoAction->isEnabled());
        // The restore data is gone, so the action that hides the picture again is disabled as
        // well.
        EXPECT_FALSE(form.Restore);
        EXPECT_FALSE(form.HideAction->isEnabled());
        EXPECT_TRUE(form.IsModified());
        EXPECT_EQ(form.JpegBox->GetImageWidth(), 16);
        EXPECT_EQ(form.JpegBox->GetImageHeight(), 24);
        EXPECT_EQ(form.StatusBar1->panelText(4), QStringLiteral("ｻｲｽﾞ: 16 x 24"));
        // The three colour bytes of the old top-left pixel are compared with the pixel at its new
        // place.
        EXPECT_TRUE(std::equal(
            at(before, 0, 0), at(before, 0, 0) + 3, at(form.BasePixels, c.newX, c.newY)));
        // The view shows the turned picture.
        EXPECT_EQ(form.JpegBox->Surface().toPixmap().Pixels, form.BasePixels.Pixels);
        m_form.reset();
    }
}

TEST_F(PictureCommandsTest, AnsweringNoChangesNothing)
{
    // All four commands ask first because the picture carries a layer, an undo step and restore
    // data.
    for (const char *command : { "ARotRight", "ARLSwap", "AUDSwap", "M_Trim" }) {
        SCOPED_TRACE(command);
        TMainForm &form = startWithEverythingToLose();
        // A 16 x 8 band meets trim's 8 x 8 minimum, so M_Trim also reaches its question instead of
        // stopping early.
        selectBand(form, { 0, 0, 16, 8 });
        form.ImageToolsClick();
        const Pixmap before = form.BasePixels;
        const Pixmap display = form.JpegBox->Surface().toPixmap();
        // The answerer is set to No for this loop and back to Yes at its end, so later tests get
        // the default answer.
        answer = maNo;
        shown.clear();
        form.findChild<QAction *>(command)->trigger();
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(form.BasePixels.Pixels, before.Pixels);
        EXPECT_EQ(form.JpegBox->Surface().toPixmap().Pixels, display.Pixels);
        EXPECT_EQ(form.Document->layerCount(), 1);
        EXPECT_EQ(form.Undo.size(), 1u);
        EXPECT_TRUE(form.Restore && form.RestorePending);
        // The Modified field itself is checked, so no flag may have been set before the question.
        EXPECT_FALSE(form.Modified);
        m_form.reset();
        answer = maYes;
    }
}

TEST_F(PictureCommandsTest, MirrorAndFlipAskNothingWhenNothingIsLost)
{
    // This picture has no layers, undo steps or restore data, so neither command has anything to
    // warn about.
    TMainForm &form = startOnPicture(test::gradientPicture(5, 3));
    const Pixmap before = form.BasePixels;
    form.ARLSwap->trigger();
    EXPECT_TRUE(shown.empty());
    // Mirroring a 5-wide picture sends column 0 to column 4 and leaves the middle column 2 where
    // it is.
    EXPECT_TRUE(std::equal(at(before, 0, 1), at(before, 0, 1) + 3, at(form.BasePixels, 4, 1)));
    EXPECT_TRUE(std::equal(at(before, 2, 1), at(before, 2, 1) + 3, at(form.BasePixels, 2, 1)));
    form.AUDSwap->trigger();
    // After the flip, the original (0, 0), already mirrored to (4, 0), moves to the bottom row of
    // the 3-high picture, at (4, 2).
    EXPECT_TRUE(std::equal(at(before, 0, 0), at(before, 0, 0) + 3, at(form.BasePixels, 4, 2)));
    EXPECT_EQ(form.JpegBox->Surface().toPixmap().Pixels, form.BasePixels.Pixels);
    EXPECT_TRUE(form.IsModified());
    EXPECT_EQ(form.JpegBox->GetImageWidth(), 5); // the size stays
}

TEST_F(PictureCommandsTest, TrimNeedsABandOfAtLeast8By8)
{
    TMainForm &form = startOnPicture(test::gradientPicture(40, 30));
    markBlock(form); // a trim that went ahead would ask about this layer
    const Pixmap before = form.BasePixels;
    // Bands are given as left, top, right, bottom. The first is 7 wide and the second 7 high. The
    // third reaches past the 40-pixel width, so only columns 36 to 39 lie inside the picture.
    for (const Rect band : { Rect { 0, 0, 7, 30 }, Rect { 0, 0, 40, 7 }, Rect { 36, 0, 48, 30 } }) {
        selectBand(form, band);
        form.M_TrimClick();
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(form.BasePixels.Pixels, before.Pixels);
        EXPECT_EQ(form.Document->layerCount(), 1);
        EXPECT_FALSE(form.Modified);
    }

    // The band covers x 8 to 16 and y 16 to 24, which gives an 8 x 8 result.
    selectBand(form, { 8, 16, 16, 24 });
    form.M_TrimClick();
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_EQ(form.BasePixels.Width, 8);
    ASSERT_EQ(form.BasePixels.Height, 8);
    // 24 bytes is one row of 8 pixels. The first result row must equal row 16 of the old picture,
    // starting at x 8.
    EXPECT_TRUE(std::equal(at(before, 8, 16), at(before, 8, 16) + 24, form.BasePixels.row(0)));
    EXPECT_EQ(form.Document->layerCount(), 0);
    EXPECT_EQ(form.StatusBar1->panelText(4), QStringLiteral("ｻｲｽﾞ: 8 x 8"));
    // The trimmed picture has no band left, and MaskAction is disabled.
    EXPECT_FALSE(form.JpegBox->BandVisible());
    EXPECT_FALSE(form.MaskAction->isEnabled());
}

TEST_F(PictureCommandsTest, ImageMenuFollowsThePictureTheBandAndAPendingPaste)
{
    TMainForm &form = start(false);
    const QList<QAction *> whole
        = { form.ARotRight, form.ARotLeft, form.ARLSwap, form.AUDSwap, form.M_Gamma };
    // Each call emits aboutToShow first, so the enabled states are recomputed before all five
    // whole-picture items are checked.
    auto enabled = [&] {
        form.ImageTools->aboutToShow();
        return std::all_of(whole.begin(), whole.end(), [](QAction *a) { return a->isEnabled(); });
    };
    EXPECT_FALSE(enabled());
    writeJpeg(file("photo.jpg"), test::gradientPicture(16, 16));
    form.LoadFile(file("photo.jpg"));
    EXPECT_TRUE(enabled());
    // Trim and copy need a band, which has not been drawn yet.
    EXPECT_FALSE(form.M_Trim->isEnabled());
    EXPECT_FALSE(form.CopyImage->isEnabled());

    selectBand(form, { 0, 0, 8, 8 });
    EXPECT_TRUE(enabled());
    EXPECT_TRUE(form.M_Trim->isEnabled());
    EXPECT_TRUE(form.CopyImage->isEnabled());
    EXPECT_TRUE(form.P_Rot->isEnabled());

    // A pending pasted object disables the whole-picture commands and the turn item. It is cleared
    // afterwards so the form does not end the test holding it.
    form.PastedObject = CreateObject(2, 2);
    EXPECT_FALSE(enabled());
    EXPECT_FALSE(form.P_Rot->isEnabled());
    form.PastedObject.reset();
}

class GammaTest : public PictureCommandsTest
{
protected:
    // Opens the gamma dialog, moves its track bar to position, checks the preview and
    // closes it with OK or abort.
    void runGamma(TMainForm &form, int position, bool ok)
    {
        bool checked = false;
        // The callback is registered before the trigger. It runs while the dialog is modal, checks
        // the preview, and then closes the dialog.
        whenModal([&](QWidget *dialog) {
            EXPECT_EQ(dialog, form.GammaForm);
            // Blinking is stopped while the dialog is open, so the view holds only the preview.
            EXPECT_FALSE(form.BlinkTimer->isActive());
            form.GammaForm->TrackBar1->setValue(position);
            // The track bar position is a hundredth of the gamma value: 10 gives 0.10 and 250
            // gives 2.5.
            const GammaTable table = MakeGammaTable(position / 100.0);
            const Pixmap shownNow = form.JpegBox->Surface().toPixmap();
            const uint8_t *layer = form.Document->currentPixels();
            // Each displayed byte must equal the table applied to the same byte of the current
            // layer, so the preview covers the whole view.
            for (size_t i = 0; i < shownNow.Pixels.size(); ++i)
                ASSERT_EQ(shownNow.Pixels[i], table[layer[i]]) << i;
            // The flag proves the callback ran, since a dialog that never opened would fail no
            // check inside it.
            checked = true;
            (ok ? form.GammaForm->BitBtn1 : form.GammaForm->BitBtn2)->click();
        });
        form.M_Gamma->trigger();
        EXPECT_TRUE(checked);
    }
};

TEST_F(GammaTest, OkAtTheLowestValueIsOneUndoStepOverTheWholeLayer)
{
    TMainForm &form = startOnPicture(test::gradientPicture(64, 48));
    const Pixmap before = form.BasePixels;
    // An earlier step: undone after the correction alone, it would put back an
    // uncorrected patch.
    form.Document->TakeSnapshot();
    form.Undo.PushUndo(*form.Document, { 8, 8, 24, 24 });
    // Position 10 is the lowest value the test uses.
    runGamma(form, 10, true);
    for (size_t i = 0; i < before.Pixels.size(); ++i) {
        // In the expected result, bytes below 147 all come out as 0, and larger bytes go through
        // the same table.
        if (before.Pixels[i] < 147)
            ASSERT_EQ(form.BasePixels.Pixels[i], 0) << i;
        else
            ASSERT_EQ(form.BasePixels.Pixels[i], MakeGammaTable(0.10)[before.Pixels[i]]) << i;
    }
    EXPECT_EQ(form.JpegBox->Surface().toPixmap().Pixels, form.BasePixels.Pixels);
    EXPECT_TRUE(form.IsModified());
    // The correction is one step on top of the earlier one. Popping it alone restores every pixel
    // of the layer, not just the earlier patch.
    ASSERT_EQ(form.Undo.size(), 2u);
    EXPECT_TRUE(form.UndoAction->isEnabled());
    ASSERT_TRUE(form.Undo.PopUndo(*form.Document));
    EXPECT_EQ(form.BasePixels.Pixels, before.Pixels);
}

TEST_F(GammaTest, AbortLeavesTheLayerAndTheViewAndKeepsThePosition)
{
    TMainForm &form = startOnPicture(test::gradientPicture(32, 24));
    markBlock(form); // a visible layer: the view is a composite the preview replaces
    form.Document->RefreshAll();
    const Pixmap before = form.BasePixels;
    const Pixmap display = form.JpegBox->Surface().toPixmap();
    runGamma(form, 250, false);
    EXPECT_EQ(form.BasePixels.Pixels, before.Pixels);
    EXPECT_EQ(form.JpegBox->Surface().toPixmap().Pixels, display.Pixels);
    EXPECT_FALSE(form.IsModified());
    EXPECT_TRUE(form.Undo.isEmpty());
    // Once the preview is dropped, the view is back on its usual thumbnail.
    EXPECT_EQ(form.JpegBox->ThumbNail(), form.ThumbNail1);

    // The next opening starts where the last one was left, with its preview.
    whenModal([&](QWidget *) {
        // The dialog keeps the abandoned position of 250.
        EXPECT_EQ(form.GammaForm->TrackBar1->value(), 250);
        // On opening, the dialog applies the kept position's preview again; the first byte is
        // checked against the 2.5 table.
        EXPECT_EQ(form.JpegBox->Surface().toPixmap().Pixels[0],
            MakeGammaTable(2.5)[form.BasePixels.Pixels[0]]);
        form.GammaForm->reject();
    });
    form.M_Gamma->trigger();
}

TEST_F(GammaTest, OkMarksThePictureModifiedAtOneAndBlinkingGoesOnAfterwards)
{
    TMainForm &form = startOnPicture(test::gradientPicture(16, 16));
    // Position 100 means a gamma of 1.0. The pixels stay the same, yet OK still counts as a
    // change.
    const Pixmap before = form.BasePixels;
    // A visible layer with a region, so its borders have something to blink around.
    ASSERT_EQ(form.Document->AddLayer(), 0);
    form.Document->SelectLayer(1);
    form.Document->WorkRect = { 2, 2, 10, 10 };
    form.Document->SetRegionRect(false);
    form.Document->SelectLayer(0);
    form.Document->SetVisibleBits(0b11);
    form.SetBlinking(true);
    ASSERT_TRUE(form.BlinkTimer->isActive());
    runGamma(form, 100, true); // checks that the blinking stops while the dialog is open
    EXPECT_EQ(form.BasePixels.Pixels, before.Pixels);
    EXPECT_TRUE(form.IsModified());
    // Blinking resumes after the dialog closes. The test stops it by hand so the timer does not
    // outlive the test.
    EXPECT_TRUE(form.BlinkTimer->isActive());
    form.BlinkTimer->stop();
}

} // namespace
