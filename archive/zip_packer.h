// TZipPacker: packs files into a ZIP archive on a thread of its own while the window
// keeps painting, behind a progress dialog that names the file being packed and can
// cancel. A cancelled packing leaves no archive behind (an archive it was to replace
// stands as it was).
#pragma once

#include "archive/core/zip_pack.h"

#include "archive/job_progress.h"
#include "archive/job_thread.h"

#include <QObject>
#include <QProgressDialog>

#include <functional>
#include <mutex>

class QWidget;

namespace korimo {

class TZipPacker : public QObject
{
    Q_OBJECT
public:
    // Packings quicker than this show no dialog.
    static constexpr int kDialogDelayMs = 500;

    // The work run on the thread; PackFiles unless replaced (tests).
    using Work = std::function<PackResult(const PackRequest &, const ZipControl &)>;

    // window: the progress dialog's parent; the dialog keeps the window's commands away
    // while it is up.
    explicit TZipPacker(QWidget *window);
    ~TZipPacker() override;

    // Starts packing; false (nothing started) while a packing runs.
    bool Start(const PackRequest &request);
    // Stops the running packing, if any, and waits for it; its result is dropped.
    void CancelAndWait();
    bool Busy() const { return m_job.Busy(); }
    void SetWork(Work work) { m_work = std::move(work); }
    QProgressDialog *Dialog() const { return m_progressUi.Dialog(); }

signals:
    // On the GUI thread, when a packing ended by itself or by the dialog's Cancel.
    void Finished(const korimo::PackResult &result);

private:
    void showProgress();

    QWidget *m_window;
    Work m_work;
    std::mutex m_mutex;
    ZipProgress m_progress; // written by the worker, read by showProgress; m_mutex
    int m_fileCount = 0;
    JobProgress m_progressUi;
    JobThread m_job; // last: stopped before what its job uses
};

} // namespace korimo
