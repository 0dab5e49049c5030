// TMainForm: the layer list and its commands (add, delete, move, select, show), the
// layer items of the view's pop-ups and the region commands of LayerPopup.
#include "app/main_form.h"

#include "app/layer_list.h"
#include "controls/bevel_label.h"
#include "controls/image_scroll.h"
#include "platform/message_boxes.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

namespace korimo {

namespace {

constexpr int kMaxListItems = 4; // the base and three layers

QString layerItemText(int position)
{
    return QStringLiteral("レイヤー") + QString::number(position);
}

} // namespace

void TMainForm::selectLayerRow(int row)
{
    // Selecting from code is not the user's click: the caller runs LayerListClick itself.
    const QSignalBlocker blocker(LayerList);
    LayerList->setCurrentRow(row);
}

int TMainForm::selectedLayer() const
{
    return std::max(0, LayerList->currentRow());
}

uint32_t TMainForm::checkedLayerBits() const
{
    uint32_t bits = 1;
    for (int i = 1; i < LayerList->count(); ++i)
        if (LayerList->Checked(i))
            bits |= 1u << i;
    return bits;
}

void TMainForm::ResetLayerList()
{
    {
        const QSignalBlocker blocker(LayerList);
        LayerList->ResetItems(QStringLiteral("基本画像レイヤ"));
    }
    LayerUpBtn->setEnabled(false);
    LayerDownBtn->setEnabled(false);
    DeleteBtn->setEnabled(false);
    MaskEditBtn->setEnabled(false);
    BorderAction->setEnabled(false);
    MaskAction->setEnabled(false);
    CopyImage->setEnabled(false);
    JpegBox->BandClear();
}

void TMainForm::ResetEditPanel(bool image)
{
    if (!image) {
        const QSignalBlocker blocker(LayerList);
        LayerList->clear();
    }
    AddLayerBtn->setEnabled(image);
    PenBtn->setEnabled(image);
    DeleteBtn->setEnabled(false);
    MaskEditBtn->setEnabled(false);
    BorderAction->setEnabled(false);
    if (regionMode())
        LeaveRegionMode();
    PenBtn->SetDownState(false);
    ResetEditMode(false);
}

void TMainForm::AddLayerBtnClick()
{
    P_CancelClick();
    if (LayerList->count() >= kMaxListItems) {
        showMessage(this,
            QStringLiteral("レイヤーは ") + QString::number(kMaxListItems)
                + QStringLiteral(" 個までです"));
        return;
    }
    if (!Document)
        return;
    if (Document->AddLayer() != 0) {
        showMessage(this, QStringLiteral("メモリが足りないためレイヤーを作成できません"));
        return;
    }
    const int n = LayerList->count();
    LayerList->AddItem(layerItemText(n));
    selectLayerRow(n);
    LayerListClick();
    MaskEditBtn->setChecked(true);
    MaskEditBtnClick(MaskEditBtn);
    BorderAction->setEnabled(true);
}

void TMainForm::DeleteBtnClick()
{
    P_CancelClick();
    const int p = LayerList->currentRow();
    // The base cannot go (the Delete key reaches here with it selected, too).
    if (p < 1)
        return;
    if (!askYesNo(this, LayerList->item(p)->text() + QStringLiteral("を削除してよろしいですか？"),
            MessageKind::Confirmation))
        return;
    StopBlinking();
    if (Document) {
        const std::unique_ptr<Layer> removed = Document->DeleteLayer(p);
        if (removed)
            Undo.DropLayerUndo(removed.get());
    }
    LeaveRegionMode();
    {
        const QSignalBlocker blocker(LayerList);
        delete LayerList->takeItem(p);
        for (int i = 1; i < LayerList->count(); ++i)
            LayerList->item(i)->setText(layerItemText(i));
    }
    selectLayerRow(0);
    LayerListClick();
    BorderAction->setEnabled(LayerList->count() > 1);
}

void TMainForm::LayerUpBtnClick()
{
    P_CancelClick(); // the pasted pixels belong to the layer before it moves
    const int p = selectedLayer();
    if (p <= 1 || !Document)
        return;
    Document->SwapLayers(p, p - 1);
    selectLayerRow(p - 1);
    LayerListClick();
}

void TMainForm::LayerDownBtnClick()
{
    P_CancelClick();
    const int p = selectedLayer();
    if (p < 1 || p >= LayerList->count() - 1 || !Document)
        return;
    Document->SwapLayers(p, p + 1);
    selectLayerRow(p + 1);
    LayerListClick();
}

void TMainForm::LayerListClick()
{
    StopBlinking();
    P_CancelClick();
    const int p = selectedLayer();
    const int count = LayerList->count();
    MaskEditBtn->setEnabled(p > 0);
    DeleteBtn->setEnabled(p > 0);
    LayerUpBtn->setEnabled(p > 1);
    LayerDownBtn->setEnabled(p > 0 && p < count - 1);
    if (p == 0) {
        LeaveRegionMode();
        if (Document)
            Document->VisibleBits = checkedLayerBits();
    }
    if (Document)
        Document->SelectLayer(p);
    SetBlinking(p == 0 && BorderAction->isChecked());
    JpegBox->UpdateView();
}

void TMainForm::LayerListClickCheck()
{
    LayerList->SetChecked(0, true);
    // While a layer is shown alone the marks take effect when the base is selected again.
    if (selectedLayer() != 0 || !Document)
        return;
    SetBlinking(false);
    Document->SetVisibleBits(checkedLayerBits());
    // The tick of the blinking below leaves its own rectangle in WorkRect.
    const Rect changed = Document->WorkRect;
    SetBlinking(BorderAction->isChecked());
    JpegBox->UpdateRect(changed);
}

void TMainForm::SwitchLayer(QAction *item)
{
    const int tag = item->data().toInt();
    if (tag >= LayerList->count())
        return;
    item->setChecked(true);
    selectLayerRow(tag);
    LayerListClick();
}

void TMainForm::LayerPopupPopup()
{
    showLayerItems(M_Sep, M_Sel, MeL);
}

void TMainForm::ViewPopupLayerItems()
{
    showLayerItems(P_Sep, P_Sel, PML);
    P_MaskMode->setVisible(selectedLayer() > 0);
}

void TMainForm::showLayerItems(
    QAction *separator, QMenu *menu, const std::array<QAction *, 4> &items) const
{
    // One item per list position; the choice is offered once there is more than the base.
    const int count = LayerList->count();
    separator->setVisible(count > 1);
    menu->menuAction()->setVisible(count > 1);
    for (int i = 0; i < int(items.size()); ++i) {
        items[size_t(i)]->setVisible(i < count);
        items[size_t(i)]->setChecked(i == selectedLayer());
    }
}

void TMainForm::P_CopyBaseClick()
{
    if (!Document)
        return;
    // The undo steps of the layer described pixels that are gone now. (The base has its
    // own steps; it is never the target here.)
    if (Layer *layer = Document->CopyBaseToLayer()) {
        Undo.DropLayerUndo(layer);
        Document->RefreshAll();
        JpegBox->UpdateView();
        Modified = true;
    }
}

void TMainForm::P_ClearMaskClick()
{
    if (!Document || Document->currentIsBase())
        return;
    Document->ClearLayerMask();
    JpegBox->UpdateView();
    Modified = true;
}

void TMainForm::P_ClearImageClick()
{
    // Only a layer's copy is erased: the command is for layers, never the picture itself.
    if (!Document || Document->currentIsBase())
        return;
    Document->ClearLayerImage();
    JpegBox->UpdateView();
    Modified = true;
}

} // namespace korimo
