// TMainForm: renaming the selected file, and renaming the grid's files into a numbered
// run. Neither ever overwrites a file: a numbered run whose names would meet a file
// outside it renames nothing, and one whose names only meet each other goes through.
#include "app/main_form.h"

#include "browser/core/numbered_rename.h"
#include "browser/folder_tree.h"
#include "browser/jpeg_grid.h"
#include "controls/image_scroll.h"
#include "controls/value_spin.h"
#include "controls/wait_cursor.h"
#include "dialogs/multi_rename.h"
#include "dialogs/rename_dlg.h"
#include "platform/message_boxes.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <map>
#include <optional>

namespace korimo {

namespace {

// Turns a native 8-bit file name back into a QString with Qt's file-name decoding, so the names in
// message boxes read as the user typed them.
QString shown(const std::string &name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

QString cannotChange(const std::string &name)
{
    return shown(name) + QStringLiteral(" のファイルが変更できません");
}

// One box for everything that stops a run before it starts, however long the list.
QString conflictMessage(const std::vector<RenameConflict> &conflicts)
{
    // At most ten conflicts get a line of their own. With 13 conflicts the box shows ten lines,
    // then "ほか 3 件", then the closing line.
    constexpr size_t kShown = 10;
    QStringList lines;
    for (size_t i = 0; i < conflicts.size() && i < kShown; ++i) {
        const RenameConflict &c = conflicts[i];
        const QString to = shown(c.To);
        QString why;
        switch (c.Kind) {
        case ConflictKind::ckExists:
            why = QStringLiteral("（%1 は既にあります）").arg(to);
            break;
        case ConflictKind::ckTwice:
            why = QStringLiteral("（%1 になるファイルが他にもあります）").arg(to);
            break;
        case ConflictKind::ckInvalid:
            why = QStringLiteral("（%1 はファイル名に使えません）").arg(to);
            break;
        }
        lines << cannotChange(c.From) + why;
    }
    if (conflicts.size() > kShown)
        lines << QStringLiteral("ほか %1 件").arg(conflicts.size() - kShown);
    // This line is always true here, because the caller shows this box only before any rename has
    // run.
    lines << QStringLiteral("どのファイルも変更しませんでした");
    return lines.join(u'\n');
}

// The steps the dialog asks for; prefix-only entries without a number are skipped, with
// the question whether to hear of it again.
std::vector<RenameStep> plannedSteps(TMainForm *form, const TMultiRename &dialog)
{
    // The prefix is encoded the same way as the native names from FileNames(), so the names built
    // from it match them byte for byte.
    const std::string prefix = QFile::encodeName(dialog.Prefix->text()).toStdString();
    const bool prefixOnly = dialog.PrefixCheck->isChecked();
    const int width = dialog.FigWidth->Value();
    const int increment = dialog.IncNum->Value();
    // In numbered mode the file at position i gets StartNum + i × IncNum. The counter is 64-bit,
    // so large starts and increments don't wrap.
    int64_t number = dialog.StartNum->Value();
    // Once the user answers No, later files without a number are skipped without asking.
    bool quiet = false;
    std::vector<RenameStep> steps;
    for (const QByteArray &native : dialog.FileNames()) {
        const std::string name = native.toStdString();
        if (prefixOnly) {
            const std::optional<std::string> to = PrefixOnlyName(prefix, name);
            if (!to) {
                if (!quiet
                    && !askYesNo(form,
                        shown(StripLastExtension(name))
                            + QStringLiteral(" には数字部分がないのでスキップします\n"
                                             "今後このメッセージが必要ですか？")))
                    quiet = true;
                // A skipped file gets no step, so it keeps its name.
                continue;
            }
            steps.push_back({ name, *to });
        } else {
            // The new name takes the old name's last extension.
            steps.push_back({ name, NumberedName(prefix, number, width, LastExtension(name)) });
        }
        number += increment;
    }
    return steps;
}

} // namespace

void TMainForm::shownFileRenamed(const QString &from, const QString &to)
{
    // It only acts when the view shows exactly the renamed path. An empty old path is ignored, so
    // an empty view name never matches.
    if (from.isEmpty() || shownFileName() != from)
        return;
    JpegBox->SetFileName(QFile::encodeName(to).toStdString());
    SetFolderCaption(to);
}

void TMainForm::Rename1Click()
{
    // It runs before Rename1's enabled state is read, so the check sees whatever state it leaves.
    GridMenuPopup();
    const int index = ImageGrid1->SelIndex();
    if (!Rename1->isEnabled() || index < 0)
        return;
    const QString name = ImageGrid1->GetFileName(index);
    const QString old = ImageGrid1->GetFullPath(index);
    // The extension starts at the last dot, so "photo.jpg" gives the edit box "photo" and ext
    // ".jpg". A name without a dot goes in whole, with an empty extension.
    const int dot = int(name.lastIndexOf(u'.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot);

    TRenameDlg dialog(this);
    dialog.NewName->setText(dot < 0 ? name : name.left(dot));
    dialog.NewName->selectAll();
    dialog.SetExtension(ext);
    dialog.adjustSize();
    // The dialog opens just right of the selected cell.
    dialog.move(ImageGrid1->GetSelOrigin() + QPoint(ImageGrid1->CellWidth(), 0));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The grid replaces what follows the last "." of the text it is given: the old
    // extension goes on the end, so a name such as "a.b.jpg" keeps its "a.b".
    const QString text = dialog.NewName->text();
    // Without an extension a lone "." is appended, so the grid has nothing to replace. For
    // example, "readme" renamed to "a.b" is handed over as "a.b.", which keeps "a.b" whole.
    if (ImageGrid1->SetBaseName(index, text + (ext.isEmpty() ? QStringLiteral(".") : ext)))
        shownFileRenamed(old, ImageGrid1->GetDirectory() + text + ext);
    GridMenuPopup();
}

void TMainForm::RenSeqClick()
{
    GridMenuPopup();
    if (!RenSeq->isEnabled())
        return;
    const QString folder = ImageGrid1->GetDirectory();
    TMultiRename dialog(this);
    dialog.Folder = folder;
    const TFileList &files = ImageGrid1->FileList();
    for (int i = 0; i < files.Count(); ++i)
        dialog.AddFile(ImageGrid1->GetFileName(i), QByteArray::fromStdString(files.GetFileName(i)));
    if (files.Count() > 0)
        dialog.SetupFromName(ImageGrid1->GetFileName(0));
    dialog.adjustSize();
    dialog.move(JpegBox->mapToGlobal(JpegBox->contentsRect().topLeft()));
    if (dialog.exec() != QDialog::Accepted)
        return;

    const std::string nativeFolder = QFile::encodeName(folder).toStdString();
    const std::vector<RenameStep> steps = plannedSteps(this, dialog);
    // All conflicts are found before anything is renamed, and any conflict at all cancels the
    // whole run.
    const std::vector<RenameConflict> conflicts = FindRenameConflicts(nativeFolder, steps);
    if (!conflicts.empty()) {
        showMessage(this, conflictMessage(conflicts));
    } else {
        // The wait cursor is held in an optional so it can be dropped before the message boxes
        // appear.
        std::optional<WaitCursor> wait(std::in_place);
        const RenameRunResult result = RunRenames(nativeFolder, steps);
        wait.reset();
        for (const std::string &name : result.Failed)
            showMessage(this, cannotChange(name));
        // A stranded step's file stays under its planned new name, which the message reports.
        for (const RenameStep &left : result.Stranded)
            showMessage(this,
                cannotChange(left.From)
                    + QStringLiteral("\n%1 という名前で残っています").arg(shown(left.To)));
        // Each planned step maps its old name to its new one. Failed names are removed, so the
        // view only follows files that actually moved.
        std::map<std::string, std::string> moved;
        for (const RenameStep &step : steps)
            moved[step.From] = step.To;
        for (const std::string &name : result.Failed)
            moved.erase(name);
        const QString view = shownFileName();
        // This assumes the folder path ends with a separator. For example, with folder "/p/" and
        // view "/p/a.jpg", the key is "a.jpg". The startsWith check below rules out views outside
        // the folder.
        const std::string viewName = QFile::encodeName(view.mid(folder.size())).toStdString();
        if (!result.NothingRenamed && view.startsWith(folder) && moved.count(viewName))
            shownFileRenamed(view, folder + shown(moved[viewName]));
    }
    // The grid reloads whether the run went ahead or was stopped by conflicts.
    ImageGrid1->ReLoadFiles();
    UpdateFolderStatus();
    GridMenuPopup();
}

} // namespace korimo
