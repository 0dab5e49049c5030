#include "archive/archive_extractor.h"

#include "archive/core/extract_archive.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include <climits>

namespace korimo {

namespace {

constexpr int kPollMs = 100;
constexpr int kSteps = 1000;

} // namespace

TArchiveExtractor::TArchiveExtractor(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_work(ExtractArchive)
{
    m_poll = new QTimer(this);
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, &TArchiveExtractor::showProgress);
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

    auto *dialog = new QProgressDialog(m_window);
    dialog->setWindowTitle(QStringLiteral("書庫の展開"));
    dialog->setLabelText(QStringLiteral("展開しています..."));
    dialog->setCancelButtonText(QStringLiteral("キャンセル"));
    dialog->setRange(0, kSteps);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // The dialog is shown below, by a timer of ours, never by its own estimate.
    dialog->setValue(0);
    dialog->setMinimumDuration(INT_MAX);
    dialog->setAccessibleName(dialog->windowTitle());
    connect(dialog, &QProgressDialog::canceled, this, [this, dialog] {
        m_cancel = true;
        dialog->setLabelText(QStringLiteral("中止しています..."));
    });
    m_dialog = dialog;
    QTimer::singleShot(
        showProgress ? 0 : kQuietDialogDelayMs, dialog, [dialog] { dialog->show(); });
    m_poll->start();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_cursorSet = true;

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
    endJob();
}

void TArchiveExtractor::done(quint64 generation, const ExtractResult &result)
{
    if (generation != m_generation)
        return;
    if (m_thread.joinable())
        m_thread.join();
    endJob();
    emit Finished(result);
}

void TArchiveExtractor::endJob()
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

void TArchiveExtractor::showProgress()
{
    if (!m_dialog || m_cancel)
        return;
    ExtractProgress progress;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        progress = m_progress;
    }
    if (progress.Total > 0)
        m_dialog->setValue(
            int(std::min<int64_t>(progress.Done, progress.Total) * kSteps / progress.Total));
    if (!progress.Entry.empty())
        m_dialog->setLabelText(QStringLiteral("展開しています: %1\n(%2 ファイル)")
                                   .arg(QString::fromStdString(progress.Entry))
                                   .arg(progress.Files));
}

} // namespace korimo
