// TMainForm: the clipboard. Copying puts the band of the picture on it as shown; paste is
// offered exactly while a picture is shown and the clipboard holds a picture.
#include "app/main_form.h"

#include "app/clipboard_picture.h"
#include "controls/image_scroll.h"
#include "platform/message_boxes.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace korimo {

void TMainForm::ClipboardChanged()
{
    PasteImage->setEnabled(
        Document != nullptr && mimeHasPicture(QGuiApplication::clipboard()->mimeData()));
}

void TMainForm::M_CopyClick()
{
    if (!Document)
        return;
    const bool blinking = StopBlinking();
    Document->WorkRect = JpegBox->GetSelRect();
    if (!Document->WorkRect.intersected(Document->pictureRect()).isEmpty()) {
        // Dashes of the layer borders are part of the display, not of the picture.
        Document->RefreshRect();
        bool copied = false;
        if (const std::unique_ptr<PasteObject> object = CopyDisplayRect(*Document)) {
            const QImage image = pictureImage(*object);
            if (!image.isNull()) {
                QClipboard *clipboard = QGuiApplication::clipboard();
                auto *data = new PictureMimeData(image);
                clipboard->setMimeData(data);
                // The clipboard holds what was put there unless the system refused it.
                copied = clipboard->mimeData() == data;
            }
        }
        if (!copied)
            showMessage(this, QStringLiteral("Failed to copy image to clipboard!"));
    }
    resumeBlinking(blinking);
}

} // namespace korimo
