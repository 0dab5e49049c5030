/*
 * Runs a packing on a JobThread behind a JobProgress dialog and reports the PackResult through
 * Finished. The worker writes its latest ZipProgress into m_progress under m_mutex. On the GUI
 * thread, the poll timer calls showProgress, which copies that value out and updates the dialog.
 */
#include "archive/zip_packer.h"

#include <QProgressDialog>

namespace korimo {

TZipPacker::TZipPacker(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_work([](const PackRequest &request, const ZipControl &control) {
        return PackFiles(request, control);
    })
    , m_progressUi(this, [this] { showProgress(); })
    , m_job(this)
{
}

TZipPacker::~TZipPacker()
{
    CancelAndWait();
}

bool TZipPacker::Start(const PackRequest &request)
{
    if (Busy())
        return false;
    m_fileCount = int(request.Files.size());
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Reset so the first polls of this run do not show figures from the previous packing.
        m_progress = ZipProgress();
    }

    QProgressDialog *dialog = m_progressUi.Begin(m_window, QStringLiteral("ZIP書庫の作成"),
        QStringLiteral("圧縮しています..."), kDialogDelayMs);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QProgressDialog::canceled, this, [this, dialog] {
        m_job.Cancel();
        dialog->setLabelText(QStringLiteral("中止しています..."));
    });

    // The worker gets its own copy of the request and hands back plain data.
    m_job.Start<PackResult>(
        [this, work = m_work, request] {
            // m_work is captured by value, so a SetWork call during a run does not change the work
            // already started.
            ZipControl control;
            control.Cancel = m_job.CancelFlag();
            control.Progress = [this](const ZipProgress &progress) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_progress = progress;
            };
            return work(request, control);
        },
        [this](const PackResult &result) {
            m_progressUi.End();
            emit Finished(result);
        });
    return true;
}

void TZipPacker::CancelAndWait()
{
    // The dialog is closed only when a job was actually waited for. JobThread drops that job's
    // result, so Finished is not emitted.
    if (m_job.CancelAndWait())
        m_progressUi.End();
}

void TZipPacker::showProgress()
{
    QProgressDialog *dialog = m_progressUi.Dialog();
    // Once cancelled, the dialog keeps its stopping label instead of having it overwritten by
    // later progress.
    if (!dialog || m_job.Cancelled())
        return;
    ZipProgress progress;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        progress = m_progress;
    }
    m_progressUi.SetFraction(progress.Done, progress.Total);
    if (progress.Entry.empty())
        return;
    const QString doing
        = progress.Checking ? QStringLiteral("確認しています") : QStringLiteral("圧縮しています");
    // The file number shown is Files + 1 capped at the file count; with 4 files, both Files 3 and
    // Files 4 show "4 / 4".
    dialog->setLabelText(QStringLiteral("%1: %2\n(%3 / %4 ファイル)")
                             .arg(doing, QString::fromStdString(progress.Entry))
                             .arg(std::min(progress.Files + 1, m_fileCount))
                             .arg(m_fileCount));
}

} // namespace korimo
