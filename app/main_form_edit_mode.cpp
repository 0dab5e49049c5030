// TMainForm: the view's mouse modes while editing (selection, brush, region band, region
// brush), region mode, and the view's selection events.
//
// The window "installs its handlers" on the view by switching the mode the view's mouse
// events are routed by; the paste mode's handlers live in main_form_paste.cpp.
#include "app/main_form.h"

#include "app/layer_list.h"
#include "controls/bevel_label.h"
#include "controls/image_scroll.h"
#include "platform/screen_cursors.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace korimo {

bool TMainForm::regionMode() const
{
    return MaskEditBtn->isChecked();
}

void TMainForm::setViewCursorNumber(int number)
{
    JpegBox->SetDefaultCursor(number == 0 ? QCursor(Qt::ArrowCursor) : screenCursor(number));
}

void TMainForm::installMouseMode(EditMouseMode mode)
{
    m_mouseMode = mode;
    StrokeActive = false;
    StrokePainted = false;
    RegionButtonDown = false;
}

void TMainForm::ResetEditMode(bool keepPaste)
{
    if (!keepPaste)
        P_CancelClick();
    installMouseMode(EditMouseMode::Selection);
    JpegBox->SetAutoBand(true);
    JpegBox->SetBandType(btRect);
    setViewCursorNumber(0);
    ActivePopup = regionMode() ? LayerPopup : ViewPopup;
}

void TMainForm::MaskEditBtnClick(QObject *sender)
{
    if (sender == P_MaskMode)
        MaskEditBtn->setChecked(true);
    P_CancelClick();
    // Regions belong to layers: without one selected there is nothing to mark.
    if (MaskEditBtn->isChecked() && (!Document || selectedLayer() == 0))
        MaskEditBtn->setChecked(false);
    if (!MaskEditBtn->isChecked()) {
        LeaveRegionMode();
        return;
    }
    CommonMsg->setText(QStringLiteral("【左ボタンで設定、シフト＋左ボタンで解除】"));
    ImageTools->menuAction()->setEnabled(false);
    UndoAction->setEnabled(false);
    PenBtn->SetDownState(false);
    PenBtnClick(); // the region brush is on
    ActivePopup = LayerPopup;
    setViewCursorNumber(6);
}

void TMainForm::LeaveRegionMode()
{
    CommonMsg->setText(QString());
    ImageTools->menuAction()->setEnabled(true);
    PenBtn->SetDownState(false);
    MaskEditBtn->setChecked(false);
    UpdateUndoAction();
    ResetEditMode(false);
    ActivePopup = ViewPopup;
    setViewCursorNumber(0);
    JpegBox->OnSelectBand();
}

void TMainForm::P_BandSetClick()
{
    if (PenBtn->Down())
        PenBtnClick();
}

void TMainForm::P_DragSetClick()
{
    if (!PenBtn->Down())
        PenBtnClick();
}

void TMainForm::EndEditForHiddenPanel()
{
    // A pending paste is no tool of the panel: it stays.
    if (m_mouseMode == EditMouseMode::Paste)
        return;
    if (regionMode()) {
        LeaveRegionMode();
        return;
    }
    PenBtn->SetDownState(false);
    ResetEditMode(false);
}

void TMainForm::JpegBoxSelected(TImageScroll *, Qt::KeyboardModifiers Shift, bool SelActive)
{
    const Rect rect = JpegBox->GetSelRect();
    if (!Document)
        return;
    Document->WorkRect = rect;
    if (regionMode()) {
        Document->SetRegionRect(Shift & Qt::ShiftModifier);
        JpegBox->BandClear();
        JpegBox->UpdateRect(rect);
        if (!rect.isEmpty() && !Document->currentIsBase())
            Modified = true;
        return;
    }
    // A pending pasted picture keeps the band commands off until it is placed.
    const bool band = SelActive && !PastedObject;
    MaskAction->setEnabled(band);
    CopyImage->setEnabled(band);
}

void TMainForm::JpegBoxDblClick()
{
    // The first click of a double click outside the band has already dropped the band, so
    // only the mode is asked: the view draws bands and no brush is on.
    if (!Document || regionMode() || PenBtn->Down() || m_mouseMode != EditMouseMode::Selection
        || !JpegBox->AutoBand() || !JpegBox->HasSurface())
        return;
    const bool inside = JpegBox->MouseOverBand();
    if (inside)
        Document->WorkRect = JpegBox->GetSelRect();
    if (!Document->RegionBounds(inside))
        return;
    JpegBox->SetBandRect(Document->WorkRect);
    // The band is a selection like a dragged one: the mask buttons take it.
    JpegBox->OnSelectBand();
}

void TMainForm::JpegBoxMouseDown(
    TImageScroll *, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    switch (m_mouseMode) {
    case EditMouseMode::Brush:
        BrushDown(Button, X, Y);
        break;
    case EditMouseMode::RegionBrush:
        if (Button == Qt::LeftButton)
            RegionBrushDown(Shift, X, Y);
        break;
    case EditMouseMode::Paste:
        PasteDown(Button, X, Y);
        break;
    case EditMouseMode::Selection:
        break;
    }
}

void TMainForm::JpegBoxMouseMove(
    TImageScroll *, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    switch (m_mouseMode) {
    case EditMouseMode::Brush:
        BrushMove(Buttons, X, Y);
        break;
    case EditMouseMode::RegionBrush:
        RegionBrushMove(Buttons, Shift, X, Y);
        break;
    case EditMouseMode::Paste:
        PasteMove(Buttons, X, Y);
        break;
    case EditMouseMode::Selection:
        break;
    }
}

void TMainForm::JpegBoxMouseUp(
    TImageScroll *, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != Qt::LeftButton)
        return;
    switch (m_mouseMode) {
    case EditMouseMode::Brush:
        BrushUp();
        break;
    case EditMouseMode::RegionBrush:
        RegionBrushUp();
        break;
    case EditMouseMode::Paste: // the object stays where it was let go
    case EditMouseMode::Selection:
        break;
    }
}

void TMainForm::ShowViewPopup(const QPoint &globalAt)
{
    if (ActivePopup == LayerPopup) {
        LayerPopupPopup();
    } else if (ActivePopup != PopupEditObject) {
        ViewPopupPopup();
        ViewPopupLayerItems();
    }
    ActivePopup->popup(globalAt);
}

} // namespace korimo
