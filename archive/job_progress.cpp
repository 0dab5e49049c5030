/*
 * Drives a QProgressDialog and the busy cursor for a background job. Begin creates the hidden
 * dialog and starts the 100 ms poll. SetFraction maps done/total onto 0..kSteps, and End undoes
 * all of it.
 */
#include "archive/job_progress.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace korimo {

JobProgress::JobProgress(QObject *owner, std::function<void()> poll)
    : m_poll(new QTimer(owner))
{
    m_poll->setInterval(100);
    QObject::connect(m_poll, &QTimer::timeout, owner, std::move(poll));
}

QProgressDialog *JobProgress::Begin(
    QWidget *window, const QString &title, const QString &label, int showAfterMs)
{
    auto *dialog = new QProgressDialog(window);
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    dialog->setCancelButtonText(QStringLiteral("キャンセル"));
    dialog->setRange(0, kSteps);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
    // An unreachable minimum duration keeps the dialog from showing itself; only the single shot
    // below shows it.
    dialog->setMinimumDuration(INT_MAX);
    dialog->setAccessibleName(title);
    m_dialog = dialog;
    // The timer is tied to the dialog, so it is dropped if End deletes the dialog first.
    QTimer::singleShot(showAfterMs, dialog, [dialog] { dialog->show(); });
    m_poll->start();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_cursorSet = true;
    return dialog;
}

void JobProgress::End()
{
    m_poll->stop();
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
    m_dialog = nullptr;
    if (m_cursorSet) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
}

void JobProgress::SetFraction(int64_t done, int64_t total)
{
    // For example, 250 of 1000 gives 250. A done value beyond total is capped, and a total of 0
    // leaves the value untouched.
    if (m_dialog && total > 0)
        m_dialog->setValue(int(std::min(done, total) * kSteps / total));
}

} // namespace korimo
