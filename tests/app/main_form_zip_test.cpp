// ZIP creation from the thumbnail grid: the dialog's proposal, the overwrite question,
// a packing with password, delete-after, the remembered password and the new archive
// opened in the tree; the failure message; a cancelled packing that leaves nothing.
#include "grid_folder_fixture.h"

#include "archive/make_zip_form.h"
#include "archive/zip_packer.h"
#include "platform/profile_file.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>

#include <chrono>
#include <thread>

using namespace korimo;
using korimo::testing::GridFolderTest;
using korimo::testing::whenDialog;

namespace {

class ZipTest : public GridFolderTest
{
protected:
    ZipTest()
    {
        makePicture(QStringLiteral("a.jpg"));
        makePicture(QStringLiteral("b.jpg"), 24);
        make(QStringLiteral("note.txt"), "n");
    }
    // Runs the command with the dialog worked by work, and waits for its packing.
    PackResult pack(TMainForm &form, std::function<void(TMakeZipForm &)> work)
    {
        QSignalSpy finished(form.ZipPacker, &TZipPacker::Finished);
        whenDialog<TMakeZipForm>(work);
        QTest::keyClick(form.ImageGrid1, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
        if (!form.ZipPacker->Busy() && finished.isEmpty())
            return PackResult { -1, {}, false }; // nothing started
        EXPECT_TRUE(finished.count() > 0 || finished.wait(10000));
        return finished.isEmpty() ? PackResult { -1, {}, false }
                                  : finished.front().front().value<PackResult>();
    }
    // Packs with delete-after checked, every block waiting for the Cancel; true once the
    // progress dialog is up while the packing runs.
    static bool startPackingThatWaitsForCancel(TMainForm &form)
    {
        form.ZipPacker->SetWork([](const PackRequest &request, const ZipControl &control) {
            ZipControl slow = control;
            slow.Progress = [cancel = control.Cancel](const ZipProgress &) {
                while (!cancel->load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            };
            return PackFiles(request, slow);
        });
        whenDialog<TMakeZipForm>([](TMakeZipForm &dialog) {
            dialog.Delete->setChecked(true);
            dialog.OKBtn->click();
        });
        form.ZipArchive->trigger();
        return QTest::qWaitFor(
            [&] { return form.ZipPacker->Dialog() && form.ZipPacker->Dialog()->isVisible(); },
            5000);
    }
    static QStringList listed(const QString &zip)
    {
        QProcess bsdtar;
        bsdtar.start(QStringLiteral("bsdtar"), { QStringLiteral("-tf"), zip });
        bsdtar.waitForFinished();
        return QString::fromUtf8(bsdtar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(ZipTest, ProposalAndDecliningTheOverwriteDoNothing)
{
    make(QStringLiteral("jpegs.zip"), "old");
    TMainForm &form = startInFolder();
    answer = maNo;
    const PackResult result = pack(form, [&](TMakeZipForm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ZIPファイルに保存する"));
        EXPECT_EQ(dialog.SrcFolder->text(), folder());
        EXPECT_EQ(dialog.FileName->text(), folder() + QStringLiteral("jpegs.zip"));
        EXPECT_EQ(dialog.ExtList->text(),
            QString::fromStdString(form.FolderView1->Archive().GetExtList()));
        EXPECT_TRUE(dialog.ExtList->text().startsWith(QStringLiteral("*.jpg ")));
        EXPECT_EQ(dialog.ZipLevel->value(), 6);
        EXPECT_TRUE(dialog.AddPasswd->isChecked());
        EXPECT_TRUE(dialog.DispZip->isChecked());
        EXPECT_FALSE(dialog.Delete->isChecked());
        dialog.OKBtn->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    EXPECT_EQ(result.Code, -1);
    EXPECT_EQ(messages,
        QStringList {
            folder() + QStringLiteral("jpegs.zip は存在します\n上書きしていいですか？") });
    EXPECT_EQ(readFile(path(QStringLiteral("jpegs.zip"))), "old");
}

TEST_F(ZipTest, PasswordDeleteAfterRememberAndGoToTheArchive)
{
    make(QStringLiteral("jpegs.zip"), "old");
    TMainForm &form = startInFolder();
    const PackResult result = pack(form, [](TMakeZipForm &dialog) {
        dialog.Password->setText(QStringLiteral("pw 1"));
        dialog.Delete->setChecked(true);
        dialog.ZipLevel->setValue(9);
        dialog.OKBtn->click();
    });
    ASSERT_EQ(result.Code, 0);
    EXPECT_EQ(messages.size(), 1); // the overwrite question, answered Yes
    const QString zip = path(QStringLiteral("jpegs.zip"));
    EXPECT_EQ(listed(zip), (QStringList { "a.jpg", "b.jpg" }));
    // Only the files the archive was found to hold went, and to the trash.
    EXPECT_EQ(names(), (QStringList { "jpegs.zip", "note.txt" }));
    EXPECT_TRUE(QFileInfo::exists(trashed(QStringLiteral("a.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(trashed(QStringLiteral("b.jpg"))));
    // The password is kept in the settings file at once, though no dialog confirmed it.
    EXPECT_EQ(ProfileFile(iniPath()).ReadList("ZIPLZH", "ZIPPASSWD"), QStringList { "pw 1" });
    // The tree goes to the new archive, which opens with the password just kept.
    EXPECT_EQ(form.FolderView1->GetFilePath(), zip);
    ASSERT_TRUE(waitForExtraction());
    EXPECT_EQ(form.ImageGrid1->GetFileCount(), 2);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(ZipTest, FailureIsReportedWithItsCodeAndDeletesNothing)
{
    TMainForm &form = startInFolder();
    const PackResult result = pack(form, [&](TMakeZipForm &dialog) {
        dialog.FileName->setText(folder() + QStringLiteral("missing/x.zip"));
        dialog.Delete->setChecked(true);
        dialog.Password->setText(QStringLiteral("never kept"));
        dialog.OKBtn->click();
    });
    EXPECT_EQ(result.Code, ENOENT);
    EXPECT_EQ(messages, QStringList { QStringLiteral("圧縮に失敗しました\nCode: 2") });
    EXPECT_EQ(names(), (QStringList { "a.jpg", "b.jpg", "note.txt" }));
    EXPECT_TRUE(ProfileFile(iniPath()).ReadList("ZIPLZH", "ZIPPASSWD").isEmpty());
    EXPECT_EQ(form.FolderView1->GetFilePath(), folder());
}

TEST_F(ZipTest, CancelledPackingLeavesNoArchiveAndDeletesNothing)
{
    TMainForm &form = startInFolder();
    QSignalSpy finished(form.ZipPacker, &TZipPacker::Finished);
    ASSERT_TRUE(startPackingThatWaitsForCancel(form));
    form.ZipPacker->Dialog()->findChild<QPushButton *>()->click();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(finished.front().front().value<PackResult>().Cancelled());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(names(), (QStringList { "a.jpg", "b.jpg", "note.txt" })); // no hidden part left
}

// Closing the window while a packing runs cancels it: nothing is packed or deleted out
// of sight, and the program does not linger without a window.
TEST_F(ZipTest, ClosingTheWindowCancelsARunningPacking)
{
    TMainForm &form = startInFolder();
    QSignalSpy finished(form.ZipPacker, &TZipPacker::Finished);
    ASSERT_TRUE(startPackingThatWaitsForCancel(form));
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.ZipPacker->Busy());
    EXPECT_EQ(form.ZipPacker->Dialog(), nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(names(), (QStringList { "a.jpg", "b.jpg", "note.txt" }));
}

} // namespace
