// TMainForm: the brush settings and the two brushes: the paint brush (one stroke, one
// undo step) and the region brush that marks a layer's region.
#include "app/main_form.h"

#include "app/mask_icons.h"
#include "controls/bevel_label.h"
#include "controls/image_scroll.h"
#include "controls/value_spin.h"
#include "engine/brush.h"
#include "platform/colour_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

namespace korimo {

namespace {

// Where a stamp of diameter d goes for the mouse at p: centred on it, kept inside the
// picture (room is the largest top-left coordinate allowed).
int32_t stampPosition(int32_t p, int32_t d, int32_t room)
{
    // The result is clamped to the range 0 to room: with Width 640 and d 32, room is 608, so p 100
    // gives 84 and p 630 gives 614, cut to 608. If room is negative because the picture is
    // narrower than the stamp, the min gives that negative room and the max then gives 0.
    return std::max(0, std::min(p - d / 2, room));
}

} // namespace

uint32_t TMainForm::brushColour() const
{
    // The brush colour is kept in the text colour of the PenBtn palette. createBrushGroup sets it
    // and SpeedButton1Click changes it, so no other field holds it.
    const QColor c = PenBtn->palette().color(QPalette::WindowText);
    // Packs red into the low byte, green into bits 8 to 15 and blue into bits 16 to 23, so the
    // starting cyan (0, 255, 255) gives 0xFFFF00.
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

void TMainForm::PenBtnClick()
{
    // A second click turns the brush off and goes back to selection. The cursor becomes 7 in
    // region mode, or the arrow otherwise.
    if (PenBtn->Down()) {
        PenBtn->SetDownState(false);
        ResetEditMode(false);
        setViewCursorNumber(regionMode() ? 7 : 0);
        return;
    }
    // Runs before the brush mode is installed, as ResetEditMode does when it does not keep a
    // paste.
    P_CancelClick();
    PenBtn->SetDownState(true);
    BrushShapeIndex = PenList->currentIndex();
    // The view band becomes the brush outline, a rectangle for the square shape and an ellipse for
    // the other shapes.
    JpegBox->SetBandType(BrushShapeIndex == kBrushSquare ? btRect : btEllipse);
    // installMouseMode also clears the stroke and region-button flags, so no earlier stroke
    // carries over.
    installMouseMode(regionMode() ? EditMouseMode::RegionBrush : EditMouseMode::Brush);
    setViewCursorNumber(regionMode() ? 6 : 5);
    // The view stops drawing dragged bands because BrushMove and RegionBrushMove move the band as
    // the brush outline. No selection exists while brushing, so the band commands are switched
    // off.
    JpegBox->SetAutoBand(false);
    MaskAction->setEnabled(false);
    CopyImage->setEnabled(false);
}

void TMainForm::PenListChange()
{
    // The button shows the glyph of the chosen shape. The index read here is the one later passed
    // to PaintStamp and PaintRegion.
    PenBtn->setText(PenList->currentText());
    BrushShapeIndex = PenList->currentIndex();
    // Only a brush outline takes the shape: the region band stays the rectangle it marks.
    if (PenBtn->Down())
        JpegBox->SetBandType(BrushShapeIndex == kBrushSquare ? btRect : btEllipse);
}

void TMainForm::PenSizeChange()
{
    // Without a document the spin value is not passed on.
    if (Document)
        Document->SetBrushRadius(PenSize->Value());
}

void TMainForm::SpeedButton1Click()
{
    QPalette palette = PenBtn->palette();
    const std::optional<QColor> chosen = chooseColour(this, palette.color(QPalette::WindowText));
    // A cancelled dialog keeps the current colour.
    if (!chosen)
        return;
    palette.setColor(QPalette::WindowText, *chosen);
    // From the next stamp on, brushColour reads this palette.
    PenBtn->setPalette(palette);
    ColorBtn->setIcon(colourSwatchIcon(*chosen));
}

void TMainForm::TransValueChange()
{
    TransParent->setText(QString::asprintf("透過率: %d%%", TransValue->value()));
    if (Document)
        Document->SetTransparency(TransValue->value());
}

void TMainForm::BrushDown(Qt::MouseButton Button, int X, int Y)
{
    // Reset before the document check, so a press that returns early leaves no painted flag.
    StrokePainted = false;
    if (!Document) {
        ResetEditMode(false);
        return;
    }
    if (Button != Qt::LeftButton)
        return;
    const QPoint p = JpegBox->ScaledBy(X, Y);
    const int32_t d = Document->BrushDiameter;
    // LastStamp and StrokeRect start from the unclamped point. StrokeRect grows with every painted
    // stamp in BrushMove.
    LastStamp = p;
    StrokeRect = { p.x(), p.y(), p.x() + d, p.y() + d };
    StrokeActive = true;
    // The snapshot must exist before the first stamp, because every stamp of the stroke blends
    // with it.
    Document->TakeSnapshot();
    // Paints the first stamp at once. With p (100, 100) and d 32, sx is 84, which is 16 away from
    // LastStamp's 100, so the stamp is drawn.
    BrushMove(Qt::LeftButton, X, Y);
}

void TMainForm::BrushMove(Qt::MouseButtons Buttons, int X, int Y)
{
    if (!Document)
        return;
    JpegBox->ScrollIn(X, Y);
    const QPoint p = JpegBox->ScaledBy(X, Y);
    const int32_t d = Document->BrushDiameter;
    const int32_t sx = stampPosition(p.x(), d, Document->Width - d);
    const int32_t sy = stampPosition(p.y(), d, Document->Height - d);
    // A new stamp is drawn only when the clamped position has moved more than one pixel on either
    // axis. From LastStamp (84, 84), a move to 85 draws nothing and a move to 86 stamps.
    if (Buttons & Qt::LeftButton) {
        // Stamps blend with the snapshot their stroke took; without a stroke there is none.
        if (StrokeActive
            && (std::abs(sx - LastStamp.x()) > 1 || std::abs(sy - LastStamp.y()) > 1)) {
            // A positive count means pixels were painted. WorkRect then holds the area touched,
            // which is added to the stroke area and redrawn. LastStamp advances only on a painted
            // stamp.
            const int32_t count = PaintStamp(*Document, sx, sy, brushColour(), BrushShapeIndex);
            if (count > 0) {
                StrokeRect = StrokeRect.united(Document->WorkRect);
                JpegBox->UpdateRect(Document->WorkRect);
                StrokePainted = true;
                LastStamp = QPoint(sx, sy);
            }
        }
    } else if (StrokeActive) {
        // The button is no longer held but a stroke is still open, so the stroke is ended here as
        // if the button had been released.
        BrushUp();
    }
    // The outline follows the mouse whether or not a button is held.
    JpegBox->SetBandRect({ sx, sy, sx + d, sy + d });
}

void TMainForm::BrushUp()
{
    RegionButtonDown = false;
    if (StrokeActive && StrokePainted && Document) {
        // The whole stroke becomes a single undo step, clipped to the picture. A stroke that
        // painted nothing pushes no step.
        pushUndoStep(StrokeRect.intersected(Document->pictureRect()));
        UpdateUndoAction();
    }
    StrokeActive = false;
    StrokePainted = false;
}

void TMainForm::RegionBrushDown(Qt::KeyboardModifiers Shift, int X, int Y)
{
    // No clamped position is negative, so this value forces the first move to redraw the band.
    LastStamp = QPoint(-1, -1);
    RegionButtonDown = true;
    // The press itself marks a stamp. StrokeActive is cleared after it, because the region brush
    // takes no snapshot.
    RegionBrushMove(Qt::LeftButton, Shift, X, Y);
    StrokeActive = false;
}

void TMainForm::RegionBrushMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (!Document)
        return;
    JpegBox->ScrollIn(X, Y);
    const QPoint p = JpegBox->ScaledBy(X, Y);
    const int32_t d = Document->BrushDiameter;
    // One pixel less room than the paint brush has.
    const int32_t sx = stampPosition(p.x(), d, Document->Width - d - 1);
    const int32_t sy = stampPosition(p.y(), d, Document->Height - d - 1);
    Rect outline { sx, sy, sx + d, sy + d };
    // Marks only while the left button is held and the press started in this mode. Shift clears
    // the region instead of setting it.
    if ((Buttons & Qt::LeftButton) && RegionButtonDown) {
        if (PaintRegion(*Document, sx, sy, BrushShapeIndex, Shift & Qt::ShiftModifier) > 0)
            Modified = true;
        // After marking, the band takes the WorkRect that PaintRegion left, even when the count
        // was zero.
        outline = Document->WorkRect;
        JpegBox->UpdateRect(Document->WorkRect);
    }
    // Only the top-left corner is compared, so a band that stays in place is not redrawn.
    if (outline.left == LastStamp.x() && outline.top == LastStamp.y())
        return;
    LastStamp = QPoint(outline.left, outline.top);
    JpegBox->SetBandRect(outline);
}

void TMainForm::RegionBrushUp()
{
    // Releasing the button only ends marking; nothing is recorded for undo.
    RegionButtonDown = false;
}

} // namespace korimo
