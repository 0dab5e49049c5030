// TMainForm: the blinking borders of the layer regions. The dashes are drawn into the
// display, never into the picture; they exist only while BlinkTimer runs, and stopping
// it recomposes their rectangle so none stay behind.
#include "app/main_form.h"

#include "controls/image_scroll.h"

#include <QAction>
#include <QTimer>

namespace korimo {

void TMainForm::BorderDispClick()
{
    // The action has turned its check over already.
    SetBlinking(BorderAction->isChecked() && selectedLayer() == 0);
}

void TMainForm::SetBlinking(bool on)
{
    if (!on) {
        StopBlinking();
        return;
    }
    BlinkTimer->start();
    BlinkTimerExec();
}

void TMainForm::BlinkTimerExec()
{
    if (!Document)
        return;
    Document->DrawLayerBorders(BlinkPhase);
    BlinkPhase += 4;
    if (Document->WorkRect.isEmpty()) {
        BlinkTimer->stop(); // no visible layer has a region
        return;
    }
    JpegBox->UpdateRect(Document->WorkRect);
}

bool TMainForm::StopBlinking()
{
    const bool was = BlinkTimer->isActive();
    BlinkTimer->stop();
    if (was && Document) {
        Document->DrawLayerBorders(0);
        const Rect dashes = Document->WorkRect;
        Document->RefreshRect();
        JpegBox->UpdateRect(dashes);
    }
    return was;
}

} // namespace korimo
