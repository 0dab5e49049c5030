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

} // namespace

QString chooseFile(QWidget *parent, const FileDialogRequest &request)
{
    if (answerer())
        return answerer()(request);
    QFileDialog dialog(parent, request.caption);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The program asks about overwriting itself, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    else if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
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
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        QString name = parts[i];
        const int paren = name.indexOf(u'(');
        if (paren > 0)
            name = name.left(paren);
        filters << name + QStringLiteral(" (") + patterns + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace korimo
