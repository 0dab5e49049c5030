// TMainForm: the folder pane with its tree and pop-up menu, the folder status in the
// status bar, archives opened from the tree, the archive options, and start-up in the
// tree (the start folder, or the folder, archive or file named on the command line).
#include "app/main_form.h"

#include "app/status_panel_bar.h"
#include "archive/extract_messages.h"
#include "browser/folder_tree.h"
#include "browser/jpeg_grid.h"
#include "browser/thumbnail_cache.h"
#include "controls/wait_cursor.h"
#include "dialogs/preference_dialog.h"
#include "jpegio/text_codec.h"
#include "platform/message_boxes.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

namespace korimo {

namespace {

std::string nativeName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Each password as UTF-8 bytes and, where they differ, as the Shift-JIS bytes archivers
// on Japanese systems encipher with.
std::vector<std::string> passwordBytes(const QStringList &passwords)
{
    std::vector<std::string> out;
    for (const QString &password : passwords) {
        const std::string utf8 = password.toStdString();
        out.push_back(utf8);
        const std::optional<std::string> sjis = utf8ToCp932(utf8);
        if (sjis && *sjis != utf8)
            out.push_back(*sjis);
    }
    return out;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath() + u'/';
}

} // namespace

void TMainForm::createFolderTree()
{
    auto *layout = new QVBoxLayout(FolderViewArea);
    layout->setContentsMargins(0, 0, 0, 0);
    FolderView1 = new TFolderTree(FolderViewArea);
    FolderView1->setObjectName(QStringLiteral("FolderView1"));
    FolderView1->setFrameShape(QFrame::NoFrame);
    FolderView1->setMinimumSize(1, 1);
    layout->addWidget(FolderView1);
    // Thumbnails made once are kept where every program of the desktop finds them; the
    // pictures of an archive are copies that vanish with it and are never cached.
    ImageGrid1->SetThumbnailCache(std::make_shared<const ThumbnailCache>(
        ThumbnailCache::standardRoot(),
        QStringList { QFile::decodeName(FolderView1->Archive().TempFolder.c_str()) }));

    FolderPopup = new QMenu(this);
    FolderPopup->setObjectName(QStringLiteral("FolderPopup"));
    ArchDisp = FolderPopup->addAction(QStringLiteral("ｱｰｶｲﾌﾞ表示"));
    ArchDisp->setObjectName(QStringLiteral("ArchDisp"));
    ArchDisp->setCheckable(true);
    ArchDisp->setChecked(true);
    ZipDelete = FolderPopup->addAction(QStringLiteral("Zip削除"));
    ZipDelete->setObjectName(QStringLiteral("ZipDelete"));
    FolderPopup->addSeparator();
    N18 = FolderPopup->addAction(QStringLiteral("最新の情報へ"));
    N18->setObjectName(QStringLiteral("N18"));
    FolderView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FolderView1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { FolderPopup->popup(FolderView1->viewport()->mapToGlobal(at)); });
}

void TMainForm::connectFolderCommands()
{
    connect(FolderPopup, &QMenu::aboutToShow, this, &TMainForm::FolderPopupPopup);
    connect(ArchDisp, &QAction::triggered, this, &TMainForm::ArchDispClick);
    connect(ZipDelete, &QAction::triggered, this, &TMainForm::ZipDeleteClick);
    connect(N18, &QAction::triggered, this, &TMainForm::N18Click);
    connect(FolderView1, &TFolderTree::OnChange, this, &TMainForm::FolderView1Change);
    connect(FolderView1, &TFolderTree::OnExtracted, this, &TMainForm::FolderView1Extracted);
    applyArchiveOptions();
    connectGridMenu();
    connectPictSize();
    connectSplitters();
    connectGridHint();
}

void TMainForm::applyArchiveOptions()
{
    const ZipLzhOptions options = Preference->Values().ZipLzh;
    TArchiveFile &archive = FolderView1->Archive();
    archive.Passwords = passwordBytes(options.Passwords);
    archive.ZipExtList.clear();
    for (const QString &type : Preference->ZipTypeList) {
        // The list holds extensions with their dot, in lower case.
        const QString ext = type.startsWith(u'.') ? type.toLower() : u'.' + type.toLower();
        if (ext.size() > 1)
            archive.ZipExtList.push_back(ext.toStdString());
    }
    archive.ZipFileCheck();
    archive.ShowProgress = options.Progress;
    archive.OverwriteFiles = options.Overwrite;
    archive.ExtFilter = ImageGrid1->GetFilterList();
    // Through the item's handler, as a click on it would: the tree follows.
    ArchDisp->setChecked(!options.ZipDisplay);
    ArchDisp->trigger();
}

void TMainForm::FolderView1Change(TFolderTree *Sender)
{
    const WaitCursor wait;
    CodeList->hide();
    ImageGrid1->SetDirectory(Sender->GetDirectory());
    // Every archive is listed from the one extraction folder, which the grid would
    // otherwise take for the folder it already shows.
    if (Sender->GetArchiveCheck())
        ImageGrid1->ReLoadFiles();
    UpdateFolderStatus();
    GridMenuPopup();
}

void TMainForm::FolderView1Extracted(TFolderTree *Sender, const ExtractResult &Result)
{
    const QString archive
        = QFile::decodeName(QByteArray::fromStdString(Sender->Archive().ArchivePath));
    if (Sender->GetArchiveCheck() && ImageGrid1->IsSameDir(Sender->GetDirectory())) {
        ImageGrid1->ReLoadFiles();
        UpdateFolderStatus();
        GridMenuPopup();
    }
    const QString message = extractionMessage(archive, Result);
    if (!message.isEmpty())
        showMessage(this, message);
}

void TMainForm::UpdateFolderStatus()
{
    StatusBar1->setPanelText(3, QString());
    StatusBar1->setPanelText(2, QString());
    StatusBar1->setPanelText(1, QStringLiteral("ﾌｧｲﾙ数: %1").arg(ImageGrid1->GetFileCount()));
    StatusBar1->setPanelText(0, QStringLiteral("空容量: ") + FolderView1->VolumeFreeStr());
}

void TMainForm::FolderPopupPopup()
{
    ZipDelete->setEnabled(FolderView1->GetArchiveCheck());
}

void TMainForm::ArchDispClick()
{
    // The item has turned its check over already; the Preferences keep what it shows.
    Preference->ZipDisplay->setChecked(ArchDisp->isChecked());
    FolderView1->SetArchEnable(ArchDisp->isChecked());
    GridMenuPopup(); // ZIP creation follows the option
}

bool TMainForm::ConfirmDelete(const QString &name)
{
    return askYesNo(this, name + QStringLiteral("\nファイルを削除してよろしいですか？"),
        MessageKind::Confirmation);
}

void TMainForm::ZipDeleteClick()
{
    if (!FolderView1->GetArchiveCheck())
        return;
    const QString name = FolderView1->GetNodeName();
    if (!ConfirmDelete(name))
        return;
    if (!FolderView1->DeleteSelected())
        showMessage(this, QStringLiteral("[ ") + name + QStringLiteral(" ]は削除出来ませんでした"));
}

void TMainForm::N18Click()
{
    const QString remembered = FolderView1->GetFilePath();
    const WaitCursor wait;
    FolderView1->BuildDriveList();
    FolderView1->SetDirectory(remembered);
}

void TMainForm::moveTreeToStartFolder()
{
    // A first start has no start folder: the home folder then. A start folder that is
    // gone gives its nearest folder still there.
    QString folder = StartFolder.isEmpty() ? QDir::homePath() : StartFolder;
    FolderView1->SetDirectory(folder);
    while (!FolderView1->currentItem() && folder.size() > 1) {
        folder = QFileInfo(folder.endsWith(u'/') ? folder.chopped(1) : folder).path();
        FolderView1->SetDirectory(folder);
    }
    FolderView1->ApplyChangeNow();
}

void TMainForm::startWithArguments(const QStringList &arguments)
{
    if (!arguments.isEmpty()) {
        OpenCommandLineFile(arguments.front());
        return;
    }
    moveTreeToStartFolder();
    // The last file may have come from an archive: its extracted copy is gone.
    const QString extraction
        = QFile::decodeName(QByteArray::fromStdString(FolderView1->Archive().TempFolder));
    if (Preference->LastDisplay->isChecked() && !LastOpenFile.isEmpty()
        && (extraction.isEmpty() || !LastOpenFile.startsWith(extraction))) {
        StartFile = LastOpenFile;
        LoadFile(StartFile);
        ImageGrid1->SetSelectFile(StartFile);
        return;
    }
    SetFolderCaption(StartFolder);
}

void TMainForm::OpenCommandLineFile(const QString &path)
{
    const QFileInfo info(path);
    TArchiveFile &archive = FolderView1->Archive();
    if (info.isDir() || (info.isFile() && archive.ArchiveType(nativeName(path)) != 0)) {
        // A folder or an archive is shown in the tree; an archive the tree does not show
        // (archives hidden) gives its folder.
        const QString shown = info.isDir() || FolderView1->ArchEnabled() ? path : folderOf(path);
        FolderView1->SetDirectory(shown);
        FolderView1->ApplyChangeNow();
        SetFolderCaption(FolderView1->GetFilePath());
        return;
    }
    StartFile = path;
    LoadFile(path);
    ShowFileInGrid(path);
}

void TMainForm::ShowFileInGrid(const QString &path)
{
    const QString folder = folderOf(path);
    if (!ImageGrid1->IsSameDir(folder)) {
        FolderView1->SetDirectory(folder);
        FolderView1->ApplyChangeNow();
        // A folder the tree does not show (a hidden one): the grid goes there alone.
        if (!ImageGrid1->IsSameDir(folder)) {
            ImageGrid1->SetDirectory(folder);
            UpdateFolderStatus();
        }
    }
    ImageGrid1->SetSelectFile(folder + QFileInfo(path).fileName());
}

} // namespace korimo
