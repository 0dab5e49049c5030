// TMainForm: the thumbnail-size box. A size applies when it is chosen from the list or
// confirmed with Enter; typing alone only edits the text, which leaving the box puts
// back to the size in use. The box takes digits and Backspace only.
#include "app/main_form.h"

#include "app/event_hook.h"
#include "browser/jpeg_grid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace korimo {

namespace {

// Keys that stand for a character other than a digit or Backspace; moving keys and
// Delete pass.
bool discardedKey(const QKeyEvent *key)
{
    const QString text = key->text();
    if (text.isEmpty() || key->key() == Qt::Key_Delete)
        return false;
    const QChar c = text.front();
    return !(c >= u'0' && c <= u'9') && c != u'\b';
}

} // namespace

void TMainForm::connectPictSize()
{
    PictSize->setEnabled(true);
    // A typed size is the size typed: "20" must not grow into the "200" of the list.
    PictSize->setCompleter(nullptr);
    PictSize->setAccessibleName(PictSize->toolTip());
    // Keys and focus reach the box itself, or its line where they are sent there.
    const auto keysAndFocus = [this](QEvent *event) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                PictSizeArmed = true;
                ApplyPictSize();
                return true;
            }
            PictSizeArmed = false;
            return discardedKey(key);
        }
        if (event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            PictSize->setEditText(QString::number(ImageGrid1->PictSize()));
        return false;
    };
    new EventHook(PictSize, keysAndFocus);
    new EventHook(PictSize->lineEdit(), keysAndFocus);
    // Opening the list arms the box: the size chosen there applies at once.
    new EventHook(PictSize->view(), [this](QEvent *event) {
        if (event->type() == QEvent::Show)
            PictSizeArmed = true;
        return false;
    });
    connect(PictSize, &QComboBox::editTextChanged, this, [this] { ApplyPictSize(); });
}

void TMainForm::widenGridTo(int size)
{
    // Only beside the view does the panel's width decide the grid's.
    if (!geometryReady() || !(m_thumbAlign == taLeft || m_thumbAlign == taRight)
        || ThumbPanel->isHidden())
        return;
    const int missing = size - ImageGrid1->viewport()->width();
    if (missing <= 0)
        return;
    capturePaneSizes();
    m_thumbPanelSize.setWidth(m_thumbPanelSize.width() + missing);
    applyPaneSizes();
}

} // namespace korimo
