// TMainForm: the paste mode. A picture from the clipboard floats over the current layer:
// the mouse grabs and drags it, its pop-up turns and flips it, a click outside it makes it
// part of the layer as one undo step, and Esc (or any command that needs the layer)
// takes it away again, leaving the layer exactly as it was.
//
// Every placement starts from the snapshot taken when the paste began, so the layer
// differs from it only under PasteRect; that is all a cancel has to put back.
#include "app/main_form.h"

#include "app/clipboard_picture.h"
#include "controls/bevel_label.h"
#include "controls/image_scroll.h"
#include "platform/message_boxes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>
#include <new>

namespace korimo {

namespace {

bool contains(const Rect &r, const QPoint &p)
{
    return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
}

// The picture as a pasted object at (0, 0), taking over its pixels.
std::unique_ptr<PasteObject> objectOf(Pixmap &&picture)
{
    auto object = std::make_unique<PasteObject>();
    static_cast<Pixmap &>(*object) = std::move(picture);
    return object;
}

} // namespace

void TMainForm::createPasteCommands()
{
    PopupEditObject = new QMenu(this);
    PopupEditObject->setObjectName(QStringLiteral("PopupEditObject"));
    auto add = [this](const char *name, const QString &text) {
        QAction *action = PopupEditObject->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    P_RotR = add("P_RotR", QStringLiteral("右90度回転"));
    P_RotR->setData(0);
    P_RotL = add("P_RotL", QStringLiteral("左90度回転"));
    P_RotL->setData(1);
    P_LRSwap = add("P_LRSwap", QStringLiteral("左右反転"));
    P_UDSwap = add("P_UDSwap", QStringLiteral("上下反転"));
    PopupEditObject->addSeparator();
    // A picture that covers all the view shows leaves no place outside it to click, so
    // the pop-up (and Enter in the view) can make it final too.
    P_Commit = add("P_Commit", QStringLiteral("確定"));
    P_Cancel = add("P_Cancel", QStringLiteral("取り消し"));
    // Esc cancels wherever the focus is in the window, but only while there is a paste to
    // cancel: otherwise the key stays with the control that has the focus.
    P_Cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    P_Cancel->setShortcutContext(Qt::WindowShortcut);
    P_Cancel->setEnabled(false);
    addAction(P_Cancel);

    for (QAction *turn : { P_RotR, P_RotL })
        connect(turn, &QAction::triggered, this, [this, turn] { P_RotLClick(turn); });
    connect(P_LRSwap, &QAction::triggered, this, &TMainForm::P_LRSwapClick);
    connect(P_UDSwap, &QAction::triggered, this, &TMainForm::P_UDSwapClick);
    connect(P_Commit, &QAction::triggered, this, [this] {
        if (Document && PastedObject)
            CommitPaste();
    });
    connect(P_Cancel, &QAction::triggered, this, &TMainForm::P_CancelClick);
    connect(PasteImage, &QAction::triggered, this, &TMainForm::M_PasteClick);
}

void TMainForm::M_PasteClick()
{
    if (!Document)
        return;
    // The clipboard is read in full before anything changes, so a picture that cannot be
    // taken leaves the window exactly as it was.
    std::unique_ptr<PasteObject> object;
    try {
        ClipboardPicture taken = pictureFromMimeData(QGuiApplication::clipboard()->mimeData());
        if (taken.status == ClipboardPictureStatus::Empty) {
            ClipboardChanged(); // the picture has gone from the clipboard meanwhile
            return;
        }
        if (taken.status != ClipboardPictureStatus::Ok) {
            showMessage(this, clipboardPictureFailureText(taken.status));
            return;
        }
        object = objectOf(std::move(taken.picture));
    } catch (const std::bad_alloc &) {
        showMessage(this, clipboardPictureFailureText(ClipboardPictureStatus::OutOfMemory));
        return;
    }

    LeaveRegionMode();
    P_CancelClick();
    PastedObject = std::move(object);
    Document->TakeSnapshot();
    PasteRect = ObjectRect(PastedObject.get()).intersected(Document->pictureRect());
    JpegBox->SetBandType(btRect);
    installMouseMode(EditMouseMode::Paste);
    ActivePopup = PopupEditObject;
    P_Cancel->setEnabled(true);
    JpegBox->SetAutoBand(false);
    JpegBox->SetBandRect(PasteRect);
    DragOffset = QPoint(0, 0);
    // The picture arrives at the top-left corner of what the view shows.
    PasteMove(Qt::LeftButton, 0, 0);
    PenBtn->SetDownState(false);
    MaskAction->setEnabled(false);
    CopyImage->setEnabled(false);
}

void TMainForm::PasteDown(Qt::MouseButton Button, int X, int Y)
{
    if (!Document || !PastedObject) {
        ResetEditMode(false);
        return;
    }
    if (Button != Qt::LeftButton)
        return;
    const QPoint p = JpegBox->ScaledBy(X, Y);
    if (contains(PasteRect, p))
        DragOffset = p - QPoint(PastedObject->X, PastedObject->Y);
    else
        CommitPaste();
}

void TMainForm::PasteMove(Qt::MouseButtons Buttons, int X, int Y)
{
    if (!Document || !PastedObject)
        return;
    JpegBox->ScrollIn(X, Y);
    const QPoint p = JpegBox->ScaledBy(X, Y);
    if (Buttons & Qt::LeftButton) {
        PastedObject->X = p.x() - DragOffset.x();
        PastedObject->Y = p.y() - DragOffset.y();
        PlacePaste();
        return;
    }
    JpegBox->viewport()->setCursor(
        contains(PasteRect, p) ? QCursor(Qt::PointingHandCursor) : JpegBox->DefaultCursor());
}

void TMainForm::PlacePaste()
{
    // At least one pixel stays on the picture: an object pushed off it entirely could not
    // be grabbed again.
    PasteObject &object = *PastedObject;
    object.X = std::clamp(object.X, 1 - object.Width, Document->Width - 1);
    object.Y = std::clamp(object.Y, 1 - object.Height, Document->Height - 1);
    Document->WorkRect = PasteRect;
    PasteRect = PlaceObject(*Document, PastedObject.get());
    JpegBox->SetBandRect(PasteRect);
    JpegBox->UpdateRect(Document->WorkRect);
}

void TMainForm::CommitPaste()
{
    pushUndoStep(PasteRect);
    UpdateUndoAction();
    ResetEditMode(true);
    FreeObject(PastedObject);
    P_Cancel->setEnabled(false);
    Modified = true;
}

void TMainForm::P_CancelClick()
{
    if (!PastedObject)
        return;
    const bool was = StopBlinking();
    FreeObject(PastedObject);
    P_Cancel->setEnabled(false);
    if (Document) {
        Document->WorkRect = PasteRect;
        PlaceObject(*Document, nullptr);
        JpegBox->BandClear();
        JpegBox->UpdateRect(PasteRect);
    }
    PasteRect = Rect();
    ResetEditMode(true);
    resumeBlinking(was);
}

void TMainForm::P_RotLClick(QAction *item)
{
    if (!Document || !PastedObject)
        return;
    if (!RotateObject(PastedObject, item->data().toInt())) {
        showMessage(this, QStringLiteral("回転できませんでした"));
        return;
    }
    PlacePaste();
}

void TMainForm::P_LRSwapClick()
{
    if (!Document || !PastedObject)
        return;
    MirrorObject(*PastedObject);
    PlacePaste();
}

void TMainForm::P_UDSwapClick()
{
    if (!Document || !PastedObject)
        return;
    FlipObject(*PastedObject);
    PlacePaste();
}

} // namespace korimo
