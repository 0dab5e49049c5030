#include "archive/archive_extractor.h"

#include "archive/core/extract_archive.h"

#include <QProgressDialog>

namespace korimo {

TArchiveExtractor::TArchiveExtractor(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_work(ExtractArchive)
    , m_progressUi(this, [this] { showProgress(); })
{
}

TArchiveExtractor::~TArchiveExtractor()
{
    CancelAndWait();
}

void TArchiveExtractor::Start(const ExtractRequest &request, bool showProgress)
{
    CancelAndWait();
    const quint64 generation = ++m_generation;
    m_cancel = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_progress = ExtractProgress();
    }

    QProgressDialog *dialog = m_progressUi.Begin(m_window, QStringLiteral("書庫の展開"),
        QStringLiteral("展開しています..."), showProgress ? 0 : kQuietDialogDelayMs);
    connect(dialog, &QProgressDialog::canceled, this, [this, dialog] {
        m_cancel = true;
        dialog->setLabelText(QStringLiteral("中止しています..."));
    });

    // The worker gets its own copy of the request and hands back plain data.
    m_thread = std::thread([this, work = m_work, request, generation] {
        ExtractControl control;
        control.Cancel = &m_cancel;
        control.Progress = [this](const ExtractProgress &progress) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_progress = progress;
        };
        const ExtractResult result = work(request, control);
        QMetaObject::invokeMethod(
            this, [this, generation, result] { done(generation, result); }, Qt::QueuedConnection);
    });
}

void TArchiveExtractor::CancelAndWait()
{
    if (!m_thread.joinable())
        return;
    m_cancel = true;
    m_thread.join();
    ++m_generation; // its result, already on its way, is stale
    m_progressUi.End();
}

void TArchiveExtractor::done(quint64 generation, const ExtractResult &result)
{
    if (generation != m_generation)
        return;
    if (m_thread.joinable())
        m_thread.join();
    m_progressUi.End();
    emit Finished(result);
}

void TArchiveExtractor::showProgress()
{
    QProgressDialog *dialog = m_progressUi.Dialog();
    if (!dialog || m_cancel)
        return;
    ExtractProgress progress;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        progress = m_progress;
    }
    m_progressUi.SetFraction(progress.Done, progress.Total);
    if (!progress.Entry.empty())
        dialog->setLabelText(QStringLiteral("展開しています: %1\n(%2 ファイル)")
                                 .arg(QString::fromStdString(progress.Entry))
                                 .arg(progress.Files));
}

} // namespace korimo
