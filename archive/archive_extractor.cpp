/*
 * Runs the extraction work on a JobThread while the GUI thread shows its progress. Start stops any
 * running job, resets the shared progress and opens the dialog before starting the new job. The
 * worker writes progress under m_mutex, and showProgress, called back by the progress UI, reads it
 * into the dialog. The finishing callback closes the dialog and emits Finished, and CancelAndWait
 * closes it only when m_job.CancelAndWait returns true.
 */
#include "archive/archive_extractor.h"

#include "archive/core/extract_archive.h"

#include <QProgressDialog>

namespace korimo {

TArchiveExtractor::TArchiveExtractor(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_work(ExtractArchive)
    , m_progressUi(this, [this] { showProgress(); })
    , m_job(this)
{
}

TArchiveExtractor::~TArchiveExtractor()
{
    CancelAndWait();
}

void TArchiveExtractor::Start(const ExtractRequest &request, bool showProgress)
{
    // Waiting for the old worker first means it can no longer write m_progress after the reset
    // below.
    CancelAndWait();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_progress = ExtractProgress();
    }

    QProgressDialog *dialog = m_progressUi.Begin(m_window, QStringLiteral("書庫の展開"),
        QStringLiteral("展開しています..."), showProgress ? 0 : kQuietDialogDelayMs);
    connect(dialog, &QProgressDialog::canceled, this, [this, dialog] {
        // This only raises the job's flag; the worker sees it through control.Cancel, and Finished
        // still follows once the work returns.
        m_job.Cancel();
        dialog->setLabelText(QStringLiteral("中止しています..."));
    });

    // The worker gets its own copy of the request and hands back plain data.
    m_job.Start<ExtractResult>(
        [this, work = m_work, request] {
            ExtractControl control;
            control.Cancel = m_job.CancelFlag();
            control.Progress = [this](const ExtractProgress &progress) {
                // Runs on the worker thread; the lock keeps showProgress from copying a
                // half-written ExtractProgress.
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_progress = progress;
            };
            return work(request, control);
        },
        [this](const ExtractResult &result) {
            m_progressUi.End();
            emit Finished(result);
        });
}

void TArchiveExtractor::CancelAndWait()
{
    if (m_job.CancelAndWait())
        m_progressUi.End();
}

void TArchiveExtractor::showProgress()
{
    QProgressDialog *dialog = m_progressUi.Dialog();
    // Once cancel is asked for, the label set by the cancel handler must not be overwritten with
    // progress text.
    if (!dialog || m_job.Cancelled())
        return;
    ExtractProgress progress;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        progress = m_progress;
    }
    m_progressUi.SetFraction(progress.Done, progress.Total);
    // An empty entry name leaves the previous label in place.
    if (!progress.Entry.empty())
        dialog->setLabelText(QStringLiteral("展開しています: %1\n(%2 ファイル)")
                                 .arg(QString::fromStdString(progress.Entry))
                                 .arg(progress.Files));
}

} // namespace korimo
