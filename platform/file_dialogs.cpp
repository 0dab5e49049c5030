/*
 * Runs open, save and folder dialogs from one request, or answers them from a test answerer kept
 * in a function-local static. chooseFiles and chooseFolder set multiple or folder on their own
 * copy of the request; every path ends in runDialog. ScopedFileDialogAnswerer installs an answerer
 * for a scope and restores the previous one, so scopes nest. qtFileFilter turns pipe-separated
 * filters into Qt's form.
 */
#include "platform/file_dialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace korimo {

namespace {

FileDialogAnswerer &answerer()
{
    static FileDialogAnswerer current;
    return current;
}

QStringList runDialog(QWidget *parent, const FileDialogRequest &request)
{
    if (answerer()) {
        const QString answer = answerer()(request);
        if (answer.isEmpty())
            return QStringList();
        // With multiple set, the answer's lines are separate files; otherwise the whole answer is
        // one path.
        return request.multiple ? answer.split(u'\n') : QStringList { answer };
    }
    QFileDialog dialog(parent, request.caption);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // folder takes precedence over both save and multiple.
    if (request.folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else if (request.save) {
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setFileMode(
            request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (!request.filter.isEmpty())
        dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The program asks about overwriting itself, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A starting file name takes precedence over a starting directory; they are never both
    // applied.
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    else if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

} // namespace

QString chooseFile(QWidget *parent, const FileDialogRequest &request)
{
    const QStringList chosen = runDialog(parent, request);
    return chosen.isEmpty() ? QString() : chosen.front();
}

QStringList chooseFiles(QWidget *parent, FileDialogRequest request)
{
    request.multiple = true;
    return runDialog(parent, request);
}

QString chooseFolder(QWidget *parent, FileDialogRequest request)
{
    request.folder = true;
    // Going through chooseFile means only the first selected entry is returned.
    return chooseFile(parent, request);
}

ScopedFileDialogAnswerer::ScopedFileDialogAnswerer(FileDialogAnswerer replacement)
    : m_previous(std::move(answerer()))
{
    answerer() = std::move(replacement);
}

ScopedFileDialogAnswerer::~ScopedFileDialogAnswerer()
{
    answerer() = std::move(m_previous);
}

QString qtFileFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(u'|');
    QStringList filters;
    // Parts are read as name and pattern pairs, and an odd last part is dropped; for example,
    // "JPEG(*.jpg)|*.jpg;*.jpeg" gives "JPEG (*.jpg *.jpeg)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        QString name = parts[i];
        const int paren = name.indexOf(u'(');
        // The test is paren > 0, so a name that starts with "(" is kept whole.
        if (paren > 0)
            name = name.left(paren);
        filters << name + QStringLiteral(" (") + patterns + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace korimo
