// TArchiveExtractor: runs an archive extraction on a thread of its own while the window
// keeps painting, with a progress dialog that names the entry being written and can
// cancel. A new extraction, or the object's end, stops the one running first; results
// of an extraction that was stopped that way are dropped.
#pragma once

#include "archive/core/extract_types.h"

#include "archive/job_progress.h"
#include "archive/job_thread.h"

#include <QObject>
#include <QProgressDialog>

#include <functional>
#include <mutex>

class QWidget;

namespace korimo {

class TArchiveExtractor : public QObject
{
    Q_OBJECT
public:
    // Without ShowProgress the dialog still appears once an extraction has run this
    // long, so that a long one can be stopped.
    static constexpr int kQuietDialogDelayMs = 2000;

    // The work run on the thread; ExtractArchive unless replaced (tests).
    using Work = std::function<ExtractResult(const ExtractRequest &, const ExtractControl &)>;

    // window: the progress dialog's parent.
    explicit TArchiveExtractor(QWidget *window);
    ~TArchiveExtractor() override;

    // Starts extracting; a running extraction is stopped and waited for first.
    void Start(const ExtractRequest &request, bool showProgress);
    // Stops the running extraction, if any, and waits until it has ended; its result
    // is dropped.
    void CancelAndWait();
    bool Busy() const { return m_job.Busy(); }
    void SetWork(Work work) { m_work = std::move(work); }
    // The progress dialog while one is up (for tests).
    QProgressDialog *Dialog() const { return m_progressUi.Dialog(); }

signals:
    // On the GUI thread, when an extraction ended by itself or by the dialog's Cancel.
    void Finished(const korimo::ExtractResult &result);

private:
    void showProgress();

    QWidget *m_window;
    Work m_work;
    std::mutex m_mutex;
    ExtractProgress m_progress; // written by the worker, read by showProgress; m_mutex
    JobProgress m_progressUi;
    JobThread m_job; // last: stopped before what its job uses
};

} // namespace korimo
