#include "archive/zip_packer.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include <climits>

namespace korimo {

namespace {

constexpr int kPollMs = 100;
constexpr int kSteps = 1000;

} // namespace

TZipPacker::TZipPacker(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_work([](const PackRequest &request, const ZipControl &control) {
        return PackFiles(request, control);
    })
{
    m_poll = new QTimer(this);
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, &TZipPacker::showProgress);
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

    auto *dialog = new QProgressDialog(m_window);
    dialog->setWindowTitle(QStringLiteral("ZIP書庫の作成"));
    dialog->setLabelText(QStringLiteral("圧縮しています..."));
    dialog->setCancelButtonText(QStringLiteral("キャンセル"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setRange(0, kSteps);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
    // Shown by a timer of ours, never by the dialog's own estimate.
    dialog->setMinimumDuration(INT_MAX);
    dialog->setAccessibleName(dialog->windowTitle());
    connect(dialog, &QProgressDialog::canceled, this, [this, dialog] {
        m_cancel = true;
        dialog->setLabelText(QStringLiteral("中止しています..."));
    });
    m_dialog = dialog;
    QTimer::singleShot(kDialogDelayMs, dialog, [dialog] { dialog->show(); });
    m_poll->start();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_cursorSet = true;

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
    endJob();
}

void TZipPacker::done(quint64 generation, const PackResult &result)
{
    if (generation != m_generation)
        return;
    if (m_thread.joinable())
        m_thread.join();
    endJob();
    emit Finished(result);
}

void TZipPacker::endJob()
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

void TZipPacker::showProgress()
{
    if (!m_dialog || m_cancel)
        return;
    ZipProgress progress;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        progress = m_progress;
    }
    if (progress.Total > 0)
        m_dialog->setValue(
            int(std::min<int64_t>(progress.Done, progress.Total) * kSteps / progress.Total));
    if (progress.Entry.empty())
        return;
    const QString doing
        = progress.Checking ? QStringLiteral("確認しています") : QStringLiteral("圧縮しています");
    m_dialog->setLabelText(QStringLiteral("%1: %2\n(%3 / %4 ファイル)")
                               .arg(doing, QString::fromStdString(progress.Entry))
                               .arg(std::min(progress.Files + 1, m_fileCount))
                               .arg(m_fileCount));
}

} // namespace korimo
