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
    const quint64 generation = ++m_generation;
    m_cancel = false;
    m_fileCount = int(request.Files.size());
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_progress = ZipProgress();
    }

    QProgressDialog *dialog = m_progressUi.Begin(m_window, QStringLiteral("ZIP書庫の作成"),
        QStringLiteral("圧縮しています..."), kDialogDelayMs);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QProgressDialog::canceled, this, [this, dialog] {
        m_cancel = true;
        dialog->setLabelText(QStringLiteral("中止しています..."));
    });

    // The worker gets its own copy of the request and hands back plain data.
    m_thread = std::thread([this, work = m_work, request, generation] {
        ZipControl control;
        control.Cancel = &m_cancel;
        control.Progress = [this](const ZipProgress &progress) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_progress = progress;
        };
        const PackResult result = work(request, control);
        QMetaObject::invokeMethod(
            this, [this, generation, result] { done(generation, result); }, Qt::QueuedConnection);
    });
    return true;
}

void TZipPacker::CancelAndWait()
{
    if (!m_thread.joinable())
        return;
    m_cancel = true;
    m_thread.join();
    ++m_generation; // its result, already on its way, is stale
    m_progressUi.End();
}

void TZipPacker::done(quint64 generation, const PackResult &result)
{
    if (generation != m_generation)
        return;
    if (m_thread.joinable())
        m_thread.join();
    m_progressUi.End();
    emit Finished(result);
}

void TZipPacker::showProgress()
{
    QProgressDialog *dialog = m_progressUi.Dialog();
    if (!dialog || m_cancel)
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
    dialog->setLabelText(QStringLiteral("%1: %2\n(%3 / %4 ファイル)")
                             .arg(doing, QString::fromStdString(progress.Entry))
                             .arg(std::min(progress.Files + 1, m_fileCount))
                             .arg(m_fileCount));
}

} // namespace korimo
