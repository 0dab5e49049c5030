// TMainForm: the thumbnail panel's menu: which items a moment allows, deleting a file,
// reading the folder again, and the keys of the items, which act only in the grid (Del in
// a text box never deletes a file; Ctrl+O opens there and zooms out everywhere else).
// Renaming and ZIP creation live in main_form_rename.cpp and main_form_zip.cpp.
#include "app/main_form.h"

#include "app/event_hook.h"
#include "archive/zip_packer.h"

#include "browser/folder_tree.h"
#include "browser/jpeg_grid.h"
#include "dialogs/preference_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>

namespace korimo {

namespace {

bool isOpenKey(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_O && key->modifiers() == Qt::ControlModifier;
}

} // namespace

void TMainForm::connectGridMenu()
{
    for (QAction *item : { Open1, Delete1, Rename1, RenSeq, ZipArchive, N9 }) {
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        GridArea->addAction(item);
    }
    N9->setEnabled(true);
    connect(GridMenu, &QMenu::aboutToShow, this, &TMainForm::GridMenuPopup);
    connect(Delete1, &QAction::triggered, this, &TMainForm::Delete1Click);
    connect(N9, &QAction::triggered, this, &TMainForm::N9Click);
    connect(Rename1, &QAction::triggered, this, &TMainForm::Rename1Click);
    connect(RenSeq, &QAction::triggered, this, &TMainForm::RenSeqClick);
    connect(ZipArchive, &QAction::triggered, this, &TMainForm::ZipArchiveClick);
    ZipPacker = new TZipPacker(this);
    connect(ZipPacker, &TZipPacker::Finished, this, &TMainForm::ZipArchiveDone);
    // The keys of the items follow the selection, not only the menu's opening.
    connect(ImageGrid1, &TJpegGrid::OnSelectCell, this, &TMainForm::GridMenuPopup);
    // Ctrl+O is also the zoom-out key: in the grid it is taken before any shortcut sees it.
    new EventHook(ImageGrid1, [this](QEvent *event) {
        if (event->type() == QEvent::ShortcutOverride && isOpenKey(event)) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && isOpenKey(event)) {
            GridMenuPopup();
            if (Open1->isEnabled())
                Open1->trigger();
            return true;
        }
        return false;
    });
    GridMenuPopup();
}

void TMainForm::GridMenuPopup()
{
    const bool onArchive = FolderView1->GetArchiveCheck();
    Open1->setEnabled(ImageGrid1->SelIndex() >= 0);
    Delete1->setEnabled(Open1->isEnabled() && !onArchive);
    Rename1->setEnabled(Open1->isEnabled() && !onArchive);
    RenSeq->setEnabled(ImageGrid1->GetFileCount() > 0 && !onArchive);
    ZipArchive->setEnabled(
        RenSeq->isEnabled() && FolderView1->Archive().CompressReady() && Preference->ZipDisplay->isChecked());
}

void TMainForm::Delete1Click()
{
    const QString path = ImageGrid1->GetSelectFile();
    if (path.isEmpty() || FolderView1->GetArchiveCheck() || !ConfirmDelete(path))
        return;
    ImageGrid1->DeleteSelected();
    UpdateFolderStatus();
    GridMenuPopup();
}

void TMainForm::N9Click()
{
    ImageGrid1->ReLoadFiles();
    UpdateFolderStatus();
    GridMenuPopup();
}

} // namespace korimo
