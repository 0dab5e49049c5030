// TMainForm: the hint over the thumbnails: the file's name (a MIDI file's title), its
// size and date, made again for the cell under the mouse while it moves.
#include "app/main_form.h"

#include "app/event_hook.h"
#include "app/status_texts.h"
#include "browser/jpeg_grid.h"
#include "dialogs/preference_dialog.h"
#include "jpegio/text_codec.h"
#include "slideshow/core/midi_title.h"

#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>

namespace korimo {

namespace {

constexpr int kHintReshowMs = 250;

} // namespace

QString TMainForm::ShowGridHint() const
{
    const int i = ImageGrid1->FileIndexOnMouse();
    if (i < 0)
        return QString();
    const QString path = ImageGrid1->GetFullPath(i);
    QString first = ImageGrid1->GetFileName(i);
    if (const auto midi = ReadMidiTitle(QFile::encodeName(path).toStdString()))
        first = QString::fromStdString(fileTextToUtf8(midi->title()));
    return first + QStringLiteral(" (%1 KB)\n").arg(ImageGrid1->GetFileSize(i) / 1024)
        + fileDateText(ImageGrid1->GetFileDate(i));
}

void TMainForm::connectGridHint()
{
    QWidget *cells = ImageGrid1->viewport();
    cells->setMouseTracking(true);
    m_hintTimer = new QTimer(this);
    m_hintTimer->setSingleShot(true);
    m_hintTimer->setInterval(kHintReshowMs);
    const auto showHint = [this, cells](const QPoint &at) {
        const QString text = Preference->ThumbsHint->isChecked() ? ShowGridHint() : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(at, text, cells);
    };
    connect(m_hintTimer, &QTimer::timeout, this, [cells, showHint] {
        if (cells->underMouse())
            showHint(QCursor::pos());
    });
    new EventHook(cells, [this, showHint](QEvent *event) {
        if (event->type() == QEvent::ToolTip) {
            showHint(static_cast<QHelpEvent *>(event)->globalPos());
            return true;
        }
        // While the hint is up it follows the cell under the mouse.
        if (event->type() == QEvent::MouseMove && QToolTip::isVisible())
            m_hintTimer->start();
        return false;
    });
}

} // namespace korimo
