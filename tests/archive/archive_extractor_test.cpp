// Extraction on its own thread: the dialog names the entry and cancels, the window keeps
// handling events meanwhile, a newer extraction drops the older one's result, and what
// the user is told afterwards.
#include "archive/archive_extractor.h"
#include "archive/extract_messages.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <thread>

using namespace korimo;

namespace {

// Work that reports one entry and then waits until it is cancelled.
ExtractResult waitForCancel(const ExtractRequest &request, const ExtractControl &control)
{
    // Done 50 of Total 100 later shows as dialog value 500, so the dialog works on a finer scale
    // than the report.
    ExtractProgress progress;
    progress.Entry = "写真/one.jpg";
    progress.Done = 50;
    progress.Total = 100;
    progress.Files = 3;
    control.Progress(progress);
    // Polls every 2 ms and returns only once cancelled, so every test using this work has to
    // cancel it.
    while (!control.Cancel->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ExtractResult result;
    result.Status = ExtractStatus::esCancelled;
    // Error carries the archive path, which lets a test tell which request's result arrived.
    result.Error = request.ArchivePath;
    return result;
}

TEST(ArchiveExtractorTest, TheDialogShowsTheEntryAndCancels)
{
    QWidget window;
    window.show();
    TArchiveExtractor extractor(&window);
    extractor.SetWork(waitForCancel);
    QSignalSpy finished(&extractor, &TArchiveExtractor::Finished);
    ExtractRequest request;
    request.ArchivePath = "/a.zip";
    // The second argument is true here. The quiet false in the next test leaves the dialog hidden
    // at first.
    extractor.Start(request, true);
    ASSERT_TRUE(extractor.Busy());

    // The window's own events go on while the work runs.
    int ticks = 0;
    // A 10 ms timer counts ticks. Reaching 5 ticks while the work is still busy proves the
    // window's event loop keeps running.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    QProgressDialog *dialog = extractor.Dialog();
    ASSERT_TRUE(dialog);
    // The worker's progress report reaches the dialog label across threads, so the test waits for
    // it instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return dialog->isVisible() && dialog->labelText().contains(QStringLiteral("写真/one.jpg"));
    }));
    EXPECT_EQ(dialog->value(), 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 5; }));
    EXPECT_TRUE(extractor.Busy()); // the work goes on meanwhile
    // While work runs, a busy cursor overrides the application cursor. It must be gone once
    // Finished arrives.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);

    // The button found here is the only push button in the progress dialog, which is its cancel
    // button.
    auto *cancel = dialog->findChild<QPushButton *>();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Cancelling sets the flag the worker polls. Finished then delivers the ExtractResult, and
    // both the dialog and the busy state are cleared.
    ASSERT_TRUE(finished.wait(5000));
    const auto result = finished.at(0).at(0).value<ExtractResult>();
    EXPECT_EQ(result.Status, ExtractStatus::esCancelled);
    EXPECT_FALSE(extractor.Busy());
    EXPECT_FALSE(extractor.Dialog());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ArchiveExtractorTest, ANewerExtractionDropsTheOlderOne)
{
    QWidget window;
    TArchiveExtractor extractor(&window);
    extractor.SetWork(waitForCancel);
    QSignalSpy finished(&extractor, &TArchiveExtractor::Finished);
    ExtractRequest first;
    first.ArchivePath = "/first.zip";
    extractor.Start(first, false);
    EXPECT_FALSE(extractor.Dialog()->isVisible()); // quiet: shown only after a while

    ExtractRequest second;
    second.ArchivePath = "/second.zip";
    extractor.Start(second, false);
    // Emitting canceled directly works even while the quiet dialog is still hidden and cannot be
    // clicked.
    QTimer::singleShot(50, [&] { emit extractor.Dialog()->canceled(); });
    ASSERT_TRUE(finished.wait(5000));
    // The extra wait gives a late result from the first request time to arrive. Exactly one
    // result, the second one, must be counted.
    QTest::qWait(50);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<ExtractResult>().Error, "/second.zip");
}

TEST(ExtractMessagesTest, SaysWhatWentWrongAndNothingOtherwise)
{
    ExtractResult ok;
    ok.Files = { "a.jpg" };
    // A successful or cancelled extraction yields an empty message, so nothing is shown.
    EXPECT_TRUE(extractionMessage("/a.zip", ok).isEmpty());
    ExtractResult cancelled;
    cancelled.Status = ExtractStatus::esCancelled;
    EXPECT_TRUE(extractionMessage("/a.zip", cancelled).isEmpty());

    ExtractResult failed;
    failed.Status = ExtractStatus::esFailed;
    failed.Error = "Unrecognized archive format";
    // A failure message is the archive path, a line of text, then the library's error in
    // parentheses.
    EXPECT_EQ(extractionMessage("/a.zip", failed),
        QStringLiteral("/a.zip\n書庫を展開できませんでした\n(Unrecognized archive format)"));

    ExtractResult cut;
    cut.Status = ExtractStatus::esTooLarge;
    // Twelve password entries are listed only up to p9, and the remaining 12 − 10 = 2 are summed
    // in one line. The unsafe entry is listed in its own group.
    for (int i = 0; i < 12; ++i)
        cut.Skipped.push_back({ "p" + std::to_string(i) + ".jpg", SkipReason::srPassword });
    cut.Skipped.push_back({ "../evil.jpg", SkipReason::srUnsafe });
    const QString text = extractionMessage("/b.zip", cut);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("/b.zip\n展開後のファイルが大きすぎるか多すぎるため")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("パスワードが違うため展開できなかったファイルがあります:\n  p0.jpg")));
    EXPECT_TRUE(text.contains(QStringLiteral("  p9.jpg\n  ほか 2 個")));
    EXPECT_FALSE(text.contains(QStringLiteral("p10.jpg")));
    EXPECT_TRUE(text.contains(QStringLiteral("  ../evil.jpg")));

    ExtractResult full;
    full.Status = ExtractStatus::esDiskFull;
    // A full disk gets its own message about free space.
    EXPECT_TRUE(extractionMessage("/c.lzh", full).contains(QStringLiteral("ディスクの空き容量")));
}

} // namespace
