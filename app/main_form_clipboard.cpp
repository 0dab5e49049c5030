// TMainForm: watching the clipboard. Paste is offered exactly while a picture is shown
// and the clipboard holds an image.
#include "app/main_form.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace korimo {

void TMainForm::ClipboardChanged()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    PasteImage->setEnabled(Document != nullptr && data != nullptr && data->hasImage());
}

} // namespace korimo
