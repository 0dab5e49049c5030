// The layer list of the edit panel: adding, deleting, moving and showing layers, region
// mode and the blinking region borders, driven through the panel's widgets.
#include "edit_panel_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>

using namespace korimo;
using korimo::testing::EditPanelTest;

namespace {

// Collects the item texts in row order so a whole list can be compared against one QStringList; an
// empty list gives an empty QStringList.
QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

// The base row is always there, so three additions fill the list to four rows; the fourth click
// must show exactly one message and leave both the list and the document unchanged.
TEST_F(EditPanelTest, ThreeLayersAtMostAndTheFourthIsRefused)
{
    TMainForm &form = openPicture();
    EXPECT_EQ(itemTexts(form.LayerList), QStringList { "基本画像レイヤ" });
    for (int i = 0; i < 3; ++i)
        click(form.AddLayerBtn);
    EXPECT_EQ(itemTexts(form.LayerList),
        QStringList({ "基本画像レイヤ", "レイヤー1", "レイヤー2", "レイヤー3" }));
    // layerCount counts only added layers, never the base row, so four list rows go with 3 here.
    EXPECT_EQ(form.Document->layerCount(), 3);
    // The newest layer is selected, checked and in region mode with the region brush.
    EXPECT_EQ(form.LayerList->currentRow(), 3);
    EXPECT_TRUE(form.LayerList->Checked(3));
    EXPECT_TRUE(form.MaskEditBtn->isChecked());
    EXPECT_TRUE(form.PenBtn->Down());
    EXPECT_EQ(form.mouseMode(), TMainForm::EditMouseMode::RegionBrush);
    EXPECT_EQ(form.CommonMsg->text(), "【左ボタンで設定、シフト＋左ボタンで解除】");
    EXPECT_TRUE(form.BorderAction->isEnabled());
    // shown collects every message request caught by the fixture's answerer; empty means the first
    // three additions raised no dialog.
    EXPECT_TRUE(shown.empty());

    // The refused addition shows its single message while the list stays at 4 rows and the
    // document at 3 layers.
    click(form.AddLayerBtn);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "レイヤーは 4 個までです");
    EXPECT_EQ(form.LayerList->count(), 4);
    EXPECT_EQ(form.Document->layerCount(), 3);
}

// The three regions are 16 pixels wide and lie apart at x 0, 24 and 48, so each layer owns its own
// part of the composite.
TEST_F(EditPanelTest, DeletingTheFirstOfThreeLayersRenamesAndRecomposes)
{
    TMainForm &form = openPicture();
    addLayerWithRegion({ 0, 0, 16, 16 });
    addLayerWithRegion({ 24, 0, 16, 16 });
    addLayerWithRegion({ 48, 0, 16, 16 });
    // Slots holds the added layers with Slots[0] at list row 1; the raw pointers are kept to prove
    // that deletion moves the surviving layers rather than replacing them.
    const Layer *second = form.Document->Slots[1].get();
    const Layer *third = form.Document->Slots[2].get();
    // The second layer is hidden in the composite.
    form.LayerList->SetChecked(2, false);

    // Row 1 is the first added layer, Slots[0], so the two kept pointers must each move down one
    // slot.
    selectLayer(1);
    // answer is what the fixture's answerer returns to the confirmation, so true stands for the
    // user choosing yes.
    answer = true;
    click(form.DeleteBtn);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(shown[0].text, "レイヤー1を削除してよろしいですか？");

    // The survivors are named by position: the old second and third layers now carry the names of
    // rows 1 and 2.
    EXPECT_EQ(
        itemTexts(form.LayerList), QStringList({ "基本画像レイヤ", "レイヤー1", "レイヤー2" }));
    EXPECT_EQ(form.Document->Slots[0].get(), second);
    EXPECT_EQ(form.Document->Slots[1].get(), third);
    // The check marks went with their layers: the old second stays hidden.
    EXPECT_FALSE(form.LayerList->Checked(1));
    EXPECT_TRUE(form.LayerList->Checked(2));
    // After a deletion the selection falls back to row 0, the base, which ends region mode and
    // disables the delete button.
    EXPECT_EQ(form.LayerList->currentRow(), 0);
    EXPECT_TRUE(form.Document->currentIsBase());
    // VisibleBits holds one bit per list row, bit 0 for the base; row 1 is unchecked and row 2
    // checked, so the value is 1 | 4 = 5.
    EXPECT_EQ(form.Document->VisibleBits, 1u | 4u);
    EXPECT_FALSE(form.MaskEditBtn->isChecked());
    EXPECT_FALSE(form.DeleteBtn->isEnabled());
    // The view must match a fresh recomposition, so no pixels of the deleted layer remain on
    // screen.
    expectDisplayInStep();
}

TEST_F(EditPanelTest, DeletingAsksAndOnlyYesDeletes)
{
    TMainForm &form = openPicture();
    click(form.AddLayerBtn);
    // A declined confirmation leaves both the list and the document as they were.
    answer = false;
    click(form.DeleteBtn);
    EXPECT_EQ(form.LayerList->count(), 2);
    EXPECT_EQ(form.Document->layerCount(), 1);

    // The Delete key with the base selected asks nothing and leaves the base item alone.
    shown.clear();
    selectLayer(0);
    form.LayerList->setFocus();
    QTest::keyClick(form.LayerList, Qt::Key_Delete);
    // On the base no confirmation is raised at all, and the base row keeps its text.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(form.LayerList->count(), 2);
    EXPECT_EQ(form.LayerList->item(0)->text(), "基本画像レイヤ");

    // On a layer the key deletes it like the button.
    answer = true;
    selectLayer(1);
    QTest::keyClick(form.LayerList, Qt::Key_Delete);
    // One confirmation, answered yes, and the layer is gone from both the list and the document.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(form.LayerList->count(), 1);
    EXPECT_EQ(form.Document->layerCount(), 0);
}

TEST_F(EditPanelTest, MovingALayerKeepsNamesAndMarksByPosition)
{
    TMainForm &form = openPicture();
    // The second layer stays selected after addLayerWithRegion; at the bottom row Up is enabled
    // and Down is not.
    addLayerWithRegion({ 0, 0, 16, 16 });
    addLayerWithRegion({ 0, 0, 32, 32 });
    const Layer *first = form.Document->Slots[0].get();
    const Layer *second = form.Document->Slots[1].get();
    // Row 1's mark is cleared before the move; after the swap row 1 holds the other layer and is
    // still unchecked, so marks stay with rows.
    form.LayerList->SetChecked(1, false);
    EXPECT_TRUE(form.LayerUpBtn->isEnabled());
    EXPECT_FALSE(form.LayerDownBtn->isEnabled());

    // Moving up swaps Slots[0] and Slots[1]; the selection follows the moved layer to row 1 and
    // CurrentLayer still points at it, while the row keeps its position's name.
    click(form.LayerUpBtn);
    EXPECT_EQ(form.Document->Slots[0].get(), second);
    EXPECT_EQ(form.Document->Slots[1].get(), first);
    EXPECT_EQ(form.LayerList->currentRow(), 1);
    EXPECT_EQ(form.Document->CurrentLayer, second);
    EXPECT_FALSE(form.LayerList->Checked(1));
    EXPECT_EQ(form.LayerList->item(1)->text(), "レイヤー1");
    // At the top row Up is disabled and Down enabled.
    EXPECT_FALSE(form.LayerUpBtn->isEnabled());
    EXPECT_TRUE(form.LayerDownBtn->isEnabled());

    // Moving back down restores the original order.
    click(form.LayerDownBtn);
    EXPECT_EQ(form.Document->Slots[1].get(), second);
    expectDisplayInStep();
}

TEST_F(EditPanelTest, CheckMarksShowAndHideLayersInTheComposite)
{
    TMainForm &form = openPicture();
    // The layer's region covers x and y 8 to 24.
    addLayerWithRegion({ 8, 8, 16, 16 });
    // Make the layer's pixels differ from the base inside its region.
    selectBand({ 0, 0, 40, 40 });
    // Inverting within the band changes the selected layer's pixels; only those inside its region
    // reach the composite once the base is selected.
    click(form.MaskButtons[mtInvert]);
    selectLayer(0);
    // Snapshot of the composite with the layer shown, compared later after hiding and showing it
    // again.
    const std::vector<uint8_t> withLayer = display();

    // The click lands on row 1's check box area (CheckRect), so it toggles the mark without moving
    // the selection.
    QTest::mouseClick(
        form.LayerList->viewport(), Qt::LeftButton, {}, form.LayerList->CheckRect(1).center());
    EXPECT_FALSE(form.LayerList->Checked(1));
    EXPECT_EQ(form.LayerList->currentRow(), 0); // a mark is no selection
    // Only the base bit remains, and the display now differs from the snapshot because the
    // inverted region is no longer composed.
    EXPECT_EQ(form.Document->VisibleBits, 1u);
    expectDisplayInStep();
    EXPECT_NE(display(), withLayer);

    // The base always shows.
    QTest::mouseClick(
        form.LayerList->viewport(), Qt::LeftButton, {}, form.LayerList->CheckRect(0).center());
    // Clicking the base's mark leaves it checked and VisibleBits at 1.
    EXPECT_TRUE(form.LayerList->Checked(0));
    EXPECT_EQ(form.Document->VisibleBits, 1u);

    // With a layer selected, a mark waits until the base is selected again.
    selectLayer(1);
    QTest::mouseClick(
        form.LayerList->viewport(), Qt::LeftButton, {}, form.LayerList->CheckRect(1).center());
    EXPECT_TRUE(form.LayerList->Checked(1));
    selectLayer(0);
    EXPECT_EQ(form.Document->VisibleBits, 3u);
    EXPECT_EQ(display(), withLayer);
}

TEST_F(EditPanelTest, RegionModeMarksAndClearsTheLayersRegion)
{
    TMainForm &form = openPicture();
    // A fresh layer alone does not count as a change; in region mode the image tools menu and undo
    // are disabled.
    click(form.AddLayerBtn);
    EXPECT_FALSE(form.IsModified());
    EXPECT_FALSE(form.ImageTools->menuAction()->isEnabled());
    EXPECT_FALSE(form.UndoAction->isEnabled());

    // P_BandSet swaps the region brush for a region band: the pen is released and the view drags
    // bands itself.
    form.P_BandSet->trigger();
    EXPECT_FALSE(form.PenBtn->Down());
    EXPECT_TRUE(form.JpegBox->AutoBand());
    // The band covers x 8 to 40 and y 8 to 32, marking columns 8 to 39 and rows 8 to 31; column 40
    // is the first one outside.
    selectBand({ 8, 8, 32, 24 });
    const Layer &layer = *form.Document->CurrentLayer;
    // maskBit reads the current layer's region bit at x, y, using the document's MaskRowBytes as
    // the row stride.
    auto inRegion = [&](int x, int y) {
        return EditImage::maskBit(layer, form.Document->MaskRowBytes, x, y);
    };
    EXPECT_TRUE(inRegion(8, 8));
    EXPECT_TRUE(inRegion(39, 31));
    EXPECT_FALSE(inRegion(40, 31));
    // Once the region is marked the band is no longer shown.
    EXPECT_FALSE(form.JpegBox->BandVisible());
    // A region edit changes what will be saved.
    EXPECT_TRUE(form.IsModified());
    expectDisplayInStep();

    // Shift clears.
    selectBand({ 16, 8, 24, 24 }, Qt::ShiftModifier);
    EXPECT_TRUE(inRegion(8, 8));
    EXPECT_FALSE(inRegion(16, 8));
    expectDisplayInStep();

    // The region brush marks as it moves, the shift brush clears.
    form.P_DragSet->trigger();
    EXPECT_TRUE(form.PenBtn->Down());
    // The drag runs from x 60 to 80 at y 40 in five moves of 4 pixels; 70, 40 lies on the stroke,
    // so it is marked, and the same drag with Shift clears it.
    drag({ 60, 40 }, { 80, 40 });
    EXPECT_TRUE(inRegion(70, 40));
    drag({ 60, 40 }, { 80, 40 }, Qt::ShiftModifier);
    EXPECT_FALSE(inRegion(70, 40));
    expectDisplayInStep();

    // P_EditMode leaves region mode: the button is unchecked, the hint text is cleared and the
    // image tools come back.
    form.P_EditMode->trigger();
    EXPECT_FALSE(form.MaskEditBtn->isChecked());
    EXPECT_EQ(form.CommonMsg->text(), "");
    EXPECT_TRUE(form.ImageTools->menuAction()->isEnabled());
}

TEST_F(EditPanelTest, LayerPopupCommandsChangeTheLayerAndMarkThePicture)
{
    TMainForm &form = openPicture();
    addLayerWithRegion({ 8, 8, 16, 16 });
    selectBand({ 0, 0, 32, 32 });
    // Inverting creates one undo step on the layer; clicking MaskEditBtn then re-enters region
    // mode for the pop-up commands.
    click(form.MaskButtons[mtInvert]);
    ASSERT_FALSE(form.Undo.isEmpty());
    click(form.MaskEditBtn);
    ASSERT_TRUE(form.MaskEditBtn->isChecked());

    // Copying the base replaces all of the layer's pixels, so the undo history is emptied and the
    // picture counts as modified.
    form.P_CopyBaseClick();
    EXPECT_EQ(layerPixels(1), layerPixels(0));
    EXPECT_TRUE(form.Undo.isEmpty()); // the layer's steps described pixels that are gone
    EXPECT_TRUE(form.IsModified());
    expectDisplayInStep();

    // Clearing the image zeroes the layer's pixel bytes only; the base keeps its own.
    form.P_ClearImageClick();
    EXPECT_EQ(layerPixels(1), std::vector<uint8_t>(layerPixels(0).size(), 0));
    EXPECT_NE(layerPixels(0), layerPixels(1)); // never the picture itself
    expectDisplayInStep();

    // After clearing the region, RegionBounds(false) gives a false result.
    form.P_ClearMaskClick();
    EXPECT_FALSE(form.Document->RegionBounds(false));
    expectDisplayInStep();
}

TEST_F(EditPanelTest, PopupsFollowTheModeAndListTheLayers)
{
    TMainForm &form = openPicture();
    // With only the base, the view's pop-up is active and its P_Sel submenu and P_MaskMode item
    // stay hidden.
    EXPECT_EQ(form.ActivePopup, form.ViewPopup);
    form.ViewPopupLayerItems();
    EXPECT_FALSE(form.P_Sel->menuAction()->isVisible());
    EXPECT_FALSE(form.P_MaskMode->isVisible());

    click(form.AddLayerBtn);
    click(form.AddLayerBtn);
    // The newest layer is in region mode, so LayerPopup is active; after LayerPopupPopup there is
    // one visible MeL item per list row, MeL[2] checked for the selected row and MeL[3] hidden.
    EXPECT_EQ(form.ActivePopup, form.LayerPopup);
    form.LayerPopupPopup();
    EXPECT_TRUE(form.M_Sel->menuAction()->isVisible());
    EXPECT_TRUE(form.MeL[2]->isVisible());
    EXPECT_FALSE(form.MeL[3]->isVisible());
    EXPECT_TRUE(form.MeL[2]->isChecked());

    // Choosing a layer from the pop-up selects it in the list.
    form.MeL[1]->trigger();
    // MeL[1] selects row 1, whose layer is Slots[0].
    EXPECT_EQ(form.LayerList->currentRow(), 1);
    EXPECT_EQ(form.Document->CurrentLayer, form.Document->Slots[0].get());
    form.MeL[0]->trigger(); // the base: region mode ends
    EXPECT_EQ(form.ActivePopup, form.ViewPopup);
    // Back on the view pop-up, PML[0] is checked for the base, P_Sel is shown and P_MaskMode stays
    // hidden.
    form.ViewPopupLayerItems();
    EXPECT_TRUE(form.P_Sel->menuAction()->isVisible());
    EXPECT_FALSE(form.P_MaskMode->isVisible());
    EXPECT_TRUE(form.PML[0]->isChecked());

    // Choosing row 2 through PML[2] makes P_MaskMode visible; triggering it enters region mode and
    // makes LayerPopup active again.
    form.PML[2]->trigger();
    form.ViewPopupLayerItems();
    EXPECT_TRUE(form.P_MaskMode->isVisible());
    form.P_MaskMode->trigger();
    EXPECT_TRUE(form.MaskEditBtn->isChecked());
    EXPECT_EQ(form.ActivePopup, form.LayerPopup);
}

TEST_F(EditPanelTest, BlinkingBordersLeaveNoDashesBehind)
{
    TMainForm &form = openPicture();
    // The layer's region is x 16 to 40, y 16 to 32; the borders are drawn while the base is
    // selected.
    addLayerWithRegion({ 16, 16, 24, 16 });
    selectLayer(0);
    // BorderAction and LayerCheck move together, and turning the borders on starts BlinkTimer.
    form.BorderAction->trigger();
    ASSERT_TRUE(form.BorderAction->isChecked());
    EXPECT_TRUE(form.LayerCheck->isChecked());
    EXPECT_TRUE(form.BlinkTimer->isActive());
    // The dashes are in the display, never in the picture.
    const std::vector<uint8_t> dashed = display();
    // RefreshAll recomposes from the layers alone, so the display differs from the dashed one.
    form.Document->RefreshAll();
    EXPECT_NE(dashed, display());
    // Calls the timer's handler once directly instead of waiting the interval, so the later steps
    // start after a tick.
    form.BlinkTimerExec();

    // Selecting a layer stops them and leaves nothing behind.
    selectLayer(1);
    EXPECT_FALSE(form.BlinkTimer->isActive());
    expectDisplayInStep();

    // So does switching them off on the base.
    selectLayer(0);
    // Back on the base with the borders still on, the timer runs again.
    EXPECT_TRUE(form.BlinkTimer->isActive());
    form.BlinkTimerExec();
    // Unchecking LayerCheck turns BorderAction off as well and stops the timer.
    click(form.LayerCheck);
    EXPECT_FALSE(form.BorderAction->isChecked());
    EXPECT_FALSE(form.BlinkTimer->isActive());
    expectDisplayInStep();
}

TEST_F(EditPanelTest, HidingThePanelEndsTheEdit)
{
    TMainForm &form = openPicture();
    click(form.AddLayerBtn);
    ASSERT_TRUE(form.MaskEditBtn->isChecked());
    // M_VMask toggles the panel; hiding it in region mode ends region mode and returns the view to
    // selection.
    form.M_VMask->trigger();
    EXPECT_FALSE(form.PaintPanel->isVisible());
    EXPECT_FALSE(form.MaskEditBtn->isChecked());
    EXPECT_FALSE(form.PenBtn->Down());
    EXPECT_EQ(form.mouseMode(), TMainForm::EditMouseMode::Selection);

    // With the panel shown again, the pen on the base gives brush mode; closing the panel releases
    // the pen and returns the view to dragging bands itself.
    form.M_VMask->trigger();
    selectLayer(0);
    QTest::mouseClick(form.PenBtn, Qt::LeftButton);
    ASSERT_EQ(form.mouseMode(), TMainForm::EditMouseMode::Brush);
    form.PaintPanel->close();
    EXPECT_FALSE(form.PenBtn->Down());
    EXPECT_EQ(form.mouseMode(), TMainForm::EditMouseMode::Selection);
    EXPECT_TRUE(form.JpegBox->AutoBand());
}

TEST_F(EditPanelTest, LoadingAnotherPictureResetsThePanel)
{
    TMainForm &form = openPicture();
    click(form.AddLayerBtn);
    // Reloading resets the list to the base alone and disables the layer controls; AddLayerBtn
    // stays enabled because a picture is loaded.
    form.LoadFile(file("photo.jpg"));
    EXPECT_EQ(itemTexts(form.LayerList), QStringList { "基本画像レイヤ" });
    EXPECT_FALSE(form.MaskEditBtn->isChecked());
    EXPECT_FALSE(form.MaskEditBtn->isEnabled());
    EXPECT_FALSE(form.DeleteBtn->isEnabled());
    EXPECT_FALSE(form.BorderAction->isEnabled());
    EXPECT_FALSE(form.PenBtn->Down());
    EXPECT_TRUE(form.AddLayerBtn->isEnabled());
    EXPECT_EQ(form.mouseMode(), TMainForm::EditMouseMode::Selection);
    EXPECT_EQ(form.CommonMsg->text(), "");
}
