// TMainForm: the mask and filter buttons, undo, and the CP code box and list.
#include "app/main_form.h"

#include "app/mask_commands.h"
#include "app/text_fields.h"
#include "controls/image_scroll.h"
#include "controls/value_spin.h"
#include "dialogs/preference_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QToolButton>

namespace korimo {

namespace {

// Capitals as the code box has always made them: ASCII letters only, so that the
// Shift-JIS bytes of other characters stay as they are.
QString asciiUpper(const QString &text)
{
    QString s = text;
    for (QChar &c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return s;
}

} // namespace

void TMainForm::UpdateUndoAction()
{
    UndoAction->setEnabled(!Undo.isEmpty() && !regionMode());
}

void TMainForm::pushUndoStep(const Rect &rect)
{
    const size_t before = Undo.size();
    Undo.PushUndo(*Document, rect);
    if (Undo.size() == before && !rect.intersected(Document->pictureRect()).isEmpty())
        Modified = true;
}

void TMainForm::MaskBtnClick(QToolButton *button)
{
    ActionExecute(button->property("tag").toInt());
}

void TMainForm::ActionExecute(int tag)
{
    const Rect rect = JpegBox->GetSelRect();
    if (!Document || rect.isEmpty())
        return;
    Document->WorkRect = rect;
    Document->TakeSnapshot();
    MaskSettings settings;
    if (tag == mtCPMask) {
        RecordCode(CodeSelect->currentText());
        settings.cpCode = cp932Text(CodeSelect->currentText());
    }
    settings.glassWidth = GlassSize->Value();
    settings.fixedMosaic = Preference->FixedMosaic->isChecked();
    settings.mosaicSize = Preference->MosaicSize->Value();
    RunMaskOperation(*Document, tag, settings);

    const Rect changed = Document->WorkRect;
    if (Document->RegionBounds(true))
        pushUndoStep(ChangesPixelsOutsideRegion(tag) ? changed : Document->WorkRect);
    // Everything the operation may have touched is shown again, also where the single
    // layer view shows the layer outside its region.
    Document->WorkRect = changed;
    Document->RefreshRect();
    JpegBox->UpdateRect(changed.united(JpegBox->GetSelRect()));
    UpdateUndoAction();
}

void TMainForm::UndoBtnClick()
{
    // Undo while a paste is pending takes back the paste alone: the step before it was
    // not the last thing the user did.
    const bool pasting = PastedObject != nullptr;
    P_CancelClick();
    if (!pasting && Document && !Undo.isEmpty() && !regionMode()) {
        const bool was = StopBlinking();
        Undo.PopUndo(*Document);
        const Rect restored = Document->WorkRect;
        Document->RefreshRect();
        JpegBox->UpdateRect(restored);
        SetBlinking(was);
    }
    UpdateUndoAction();
}

void TMainForm::RecordCode(const QString &text)
{
    const QString code = asciiUpper(text);
    if (!code.isEmpty() && CodeSelect->findText(code, Qt::MatchFixedString) < 0)
        CodeSelect->insertItem(0, code);
    CodeSelect->setEditText(code);
}

void TMainForm::CodeListClick()
{
    if (const QListWidgetItem *item = CodeList->currentItem())
        CodeSelect->setEditText(item->text());
}

void TMainForm::CodeListDblClick()
{
    CodeListClick();
    // Only a selection band takes a mask: a brush outline is no selection.
    if (MaskAction->isEnabled())
        MaskBtnClick(MaskButtons[mtCPMask]);
}

void TMainForm::Copy2Click()
{
    QString text;
    for (int i = 0; i < CodeList->count(); ++i)
        text += CodeList->item(i)->text() + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(text);
}

} // namespace korimo
