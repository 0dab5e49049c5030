// TMainForm: packing the pictures of the grid's folder into a ZIP archive. The packing
// runs on a thread of its own; afterwards the packed files can go to the trash (only
// those the finished archive was read back and found to hold whole), the password can
// join the list archives are opened with, and the tree can open the new archive.
#include "app/main_form.h"

#include "archive/core/zip_pack.h"
#include "archive/make_zip_form.h"
#include "archive/zip_packer.h"
#include "browser/folder_tree.h"
#include "browser/jpeg_grid.h"
#include "controls/image_scroll.h"
#include "dialogs/preference_dialog.h"
#include "platform/file_trash.h"
#include "platform/message_boxes.h"
#include "platform/profile_file.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QSlider>

namespace korimo {

namespace {

std::string nativePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

void TMainForm::ZipArchiveClick()
{
    GridMenuPopup();
    if (!ZipArchive->isEnabled() || ZipPacker->Busy())
        return;
    const TArchiveFile &archive = FolderView1->Archive();
    const QString folder = ImageGrid1->GetDirectory();

    TMakeZipForm form(this);
    form.SrcFolder->setText(folder);
    form.ExtList->setText(QString::fromStdString(archive.GetExtList()));
    form.FileName->setText(folder + QStringLiteral("jpegs.zip"));
    form.adjustSize();
    form.move(JpegBox->mapToGlobal(JpegBox->contentsRect().topLeft()));
    if (form.exec() != QDialog::Accepted)
        return;

    // The folder the dialog showed is the one packed: the grid's, whatever the tree holds.
    PackRequest request;
    request.ZipPath = nativePath(form.ZipPath());
    request.Files = CollectZipSources(nativePath(folder), archive.ExtFilter, request.ZipPath);
    request.Password = form.Password->text().toStdString();
    request.Level = form.ZipLevel->value();
    request.Replace = form.ReplaceExisting();
    request.Verify = form.Delete->isChecked();
    m_pendingZip.path = form.ZipPath();
    m_pendingZip.password = form.Password->text();
    m_pendingZip.fileCount = int(request.Files.size());
    m_pendingZip.deleteAfter = form.Delete->isChecked();
    m_pendingZip.addPassword = form.AddPasswd->isChecked();
    m_pendingZip.display = form.DispZip->isChecked();
    ZipPacker->Start(request);
}

void TMainForm::ZipArchiveDone(const PackResult &Result)
{
    const PendingZip job = m_pendingZip;
    // A cancelled packing left nothing behind: there is nothing to tell.
    if (Result.Cancelled())
        return;
    if (Result.Code != 0) {
        showMessage(this, QStringLiteral("圧縮に失敗しました\nCode: %1").arg(Result.Code));
        return;
    }
    if (job.deleteAfter) {
        int failed = 0;
        for (const std::string &path : Result.Verified) {
            if (!moveFileToTrash(path))
                ++failed;
        }
        const int kept = job.fileCount - int(Result.Verified.size());
        if (Result.CheckCancelled)
            showMessage(
                this, QStringLiteral("書庫の確認を中止したので、ファイルは削除しませんでした"));
        else if (kept > 0)
            showMessage(this,
                QStringLiteral("%1 個のファイルは書庫の中身と一致しないので削除しませんでした")
                    .arg(kept));
        if (failed > 0)
            showMessage(this, QStringLiteral("%1 個のファイルを削除できませんでした").arg(failed));
        ImageGrid1->ReLoadFiles();
        UpdateFolderStatus();
    }
    if (job.addPassword)
        rememberZipPassword(job.password);
    if (job.display) {
        FolderView1->SetDirectory(job.path);
        FolderView1->ApplyChangeNow();
    }
    GridMenuPopup();
}

// The password of a new archive joins the Preferences' password list, so the archive
// opens from the tree at once.
void TMainForm::rememberZipPassword(const QString &password)
{
    if (password.isEmpty() || Preference->Passwords().contains(password))
        return;
    Preference->AddPassword(password);
    applyArchiveOptions();
    // Into the settings file now: the section is otherwise written at exit only after
    // the Preferences dialog was confirmed, and the password of an archive just made
    // would be lost.
    ProfileFile ini(SettingsPath);
    ini.WriteList(QStringLiteral("ZIPLZH"), QStringLiteral("ZIPPASSWD"), Preference->Passwords());
    if (!ini.UpdateFile())
        showMessage(this, SettingsPath + QStringLiteral("\n設定ファイルに書込めませんでした"));
}

} // namespace korimo
