// TMainForm: the whole-picture commands of the "イメージ(&I)" menu and the view's pop-up
// (turns, mirrors, trim, gamma) and the state the band gives the copy and band commands.
// The commands that change the picture's geometry drop every layer, the undo steps and
// the restore data, which all describe the old geometry.
#include "app/action_link.h"
#include "app/main_form.h"

#include "controls/image_scroll.h"
#include "controls/thumbnail.h"
#include "controls/wait_cursor.h"
#include "dialogs/gamma_form.h"
#include "engine/transforms.h"
#include "platform/message_boxes.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace korimo {

namespace {

bool anyRegion(const EditImage &document)
{
    return std::any_of(document.Slots.begin(), document.Slots.end(), [](const auto &layer) {
        return layer
            && std::any_of(layer->RegionMask.begin(), layer->RegionMask.end(),
                [](uint8_t bits) { return bits != 0; });
    });
}

} // namespace

void TMainForm::createPictureCommands()
{
    GammaForm = new TGammaForm(this);

    R90R = createLinkedItem(this, "R90R", ARotRight);
    R90L = createLinkedItem(this, "R90L", ARotLeft);
    HSwap = createLinkedItem(this, "HSwap", ARLSwap);
    VSwap = createLinkedItem(this, "VSwap", AUDSwap);
    P_Rot->menu()->addActions({ R90R, R90L });
    P_Swap->menu()->addActions({ HSwap, VSwap });
    Copy1 = createLinkedItem(this, "Copy1", CopyImage);
    V1 = createLinkedItem(this, "V1", PasteImage);
    const QList<QAction *> items = ViewPopup->actions();
    const qsizetype afterSwap = items.indexOf(P_Swap) + 1;
    QAction *before = afterSwap < items.size() ? items[afterSwap] : nullptr;
    ViewPopup->insertSeparator(before);
    ViewPopup->insertActions(before, { Copy1, V1 });

    for (QAction *turn : { ARotRight, ARotLeft })
        connect(turn, &QAction::triggered, this, [this, turn] { M_RotRClick(turn); });
    connect(ARLSwap, &QAction::triggered, this, &TMainForm::M_LRSwapClick);
    connect(AUDSwap, &QAction::triggered, this, &TMainForm::M_UDSwapClick);
    connect(M_Trim, &QAction::triggered, this, &TMainForm::M_TrimClick);
    connect(M_Gamma, &QAction::triggered, this, &TMainForm::M_GammaClick);
    connect(CopyImage, &QAction::triggered, this, &TMainForm::M_CopyClick);
    connect(ImageTools, &QMenu::aboutToShow, this, &TMainForm::ImageToolsClick);
    connect(ViewPopup, &QMenu::aboutToShow, this, &TMainForm::ImageToolsClick);
    createZoomCommands();
    createPasteCommands();
}

void TMainForm::resumeBlinking(bool was)
{
    if (was)
        SetBlinking(true);
}

void TMainForm::ImageToolsClick()
{
    const bool whole = FileSaveBtn->isEnabled() && !PastedObject;
    for (QAction *a : { ARotRight, ARotLeft, ARLSwap, AUDSwap, M_Gamma })
        a->setEnabled(whole);
    M_Trim->setEnabled(MaskAction->isEnabled());
    P_Rot->setEnabled(ARotRight->isEnabled());
    P_Swap->setEnabled(ARotRight->isEnabled());
}

bool TMainForm::confirmDropLayers()
{
    const bool regions = anyRegion(*Document);
    if (!regions && !RestorePending)
        return true;
    QStringList lines;
    if (regions)
        lines << QStringLiteral("レイヤーはすべて削除されます");
    if (RestorePending)
        lines << QStringLiteral("元に戻すためのデータが失われ、元の画像に戻せなくなります");
    lines << QStringLiteral("よろしいですか？");
    return askYesNo(this, lines.join(u'\n'));
}

void TMainForm::pictureReplaced()
{
    ClearUndo();
    RestorePending = false;
    Modified = true;
    // No band and no layer is left to act on.
    ResetLayerList();
}

void TMainForm::dropUnshowablePicture()
{
    // The turned or trimmed picture has no surface to be shown or saved from.
    Document.reset();
    BasePixels = Pixmap();
    Modified = false;
    JpegBox->ClearImage(false);
    updateLoadedStates(JpegBox->MediaType());
    showMessage(this, QStringLiteral("メモリが足りないため画像を表示できません"));
}

void TMainForm::M_RotRClick(QAction *action)
{
    if (!Document || PastedObject || !confirmDropLayers())
        return;
    StopBlinking();
    std::optional<WaitCursor> wait(std::in_place);
    if (!RotatePicture(*Document, BasePixels, action->data().toInt()))
        return;
    pictureReplaced();
    if (!ShowDocument()) {
        wait.reset();
        dropUnshowablePicture();
    }
}

void TMainForm::M_LRSwapClick()
{
    mirrorPicture(MirrorPicture);
}

void TMainForm::M_UDSwapClick()
{
    mirrorPicture(FlipPicture);
}

void TMainForm::mirrorPicture(bool (*transform)(EditImage &))
{
    if (!Document || PastedObject || !confirmDropLayers())
        return;
    StopBlinking();
    if (!transform(*Document))
        return;
    pictureReplaced();
    JpegBox->UpdateView();
}

void TMainForm::M_TrimClick()
{
    if (!Document || PastedObject)
        return;
    // A band too small to trim to does nothing, and asks nothing either.
    const Rect keep = JpegBox->GetSelRect().intersected(Document->pictureRect());
    if (keep.width() < 8 || keep.height() < 8 || !confirmDropLayers())
        return;
    StopBlinking();
    std::optional<WaitCursor> wait(std::in_place);
    if (!TrimPicture(*Document, BasePixels, keep))
        return;
    pictureReplaced();
    if (!ShowDocument()) {
        wait.reset();
        dropUnshowablePicture();
    }
}

void TMainForm::M_GammaClick()
{
    // A pending paste keeps its snapshot; the menu offers gamma only without one.
    if (!Document || PastedObject)
        return;
    // Dashes drawn into the display while the dialog is open would be made part of the
    // layer by OK.
    const bool blinking = StopBlinking();
    JpegBox->SetThumbNail(nullptr);
    Document->TakeSnapshot();
    const QMetaObject::Connection preview
        = connect(GammaForm, &TGammaForm::OnPreview, this, [this](const GammaTable &table) {
              Document->PreviewLookup(table.data());
              JpegBox->UpdateView();
          });
    const bool ok = GammaForm->exec() == QDialog::Accepted;
    disconnect(preview);
    if (ok) {
        Document->CommitDisplay();
        // One step over the whole layer: older steps were taken before the correction,
        // and putting one of them back alone would leave an uncorrected patch.
        const size_t steps = Undo.size();
        Undo.PushUndo(*Document, Document->pictureRect());
        if (Undo.size() == steps)
            Undo.DropAllUndo();
        UndoAction->setEnabled(!Undo.isEmpty());
        Modified = true;
    }
    Document->RefreshAll();
    JpegBox->SetThumbNail(ThumbNail1);
    JpegBox->UpdateView();
    resumeBlinking(blinking);
}

} // namespace korimo
