// The progress dialog and busy cursor of work that runs on a thread of its own while the
// window keeps painting (extracting an archive, packing a ZIP).
#pragma once

#include <QPointer>
#include <QProgressDialog>

#include <cstdint>
#include <functional>

class QObject;
class QTimer;
class QWidget;

namespace korimo {

class JobProgress
{
public:
    // The dialog's range: progress is shown in thousandths.
    static constexpr int kSteps = 1000;

    // poll reads the worker's progress into the dialog every 100 ms while a job runs;
    // the timer is a child of owner.
    JobProgress(QObject *owner, std::function<void()> poll);

    // A fresh dialog under window, hidden: it is shown after showAfterMs by a timer of
    // ours, never by the dialog's own estimate. The busy cursor is set and polling starts.
    QProgressDialog *Begin(
        QWidget *window, const QString &title, const QString &label, int showAfterMs);
    // Closes the dialog, stops polling and gives the cursor back; nothing when no job runs.
    void End();
    // Done of Total as the dialog's value.
    void SetFraction(int64_t done, int64_t total);

    QProgressDialog *Dialog() const { return m_dialog; }

private:
    QTimer *m_poll;
    QPointer<QProgressDialog> m_dialog;
    bool m_cursorSet = false;
};

} // namespace korimo
