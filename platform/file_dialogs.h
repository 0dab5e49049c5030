// The open and save file dialogs, behind one place that tests can answer in place of the
// user (as the message boxes are).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace korimo {

struct FileDialogRequest
{
    bool save = false;
    QString caption;
    QString fileName; // the name the dialog starts with
    QString directory; // the folder it starts in when no name is given
    QString filter; // Qt's form: "JPEGファイル (*.jpg);;..."
    QString defaultSuffix;
    bool multiple = false; // several existing files may be chosen (chooseFiles)
    bool folder = false; // a folder is chosen, not a file (chooseFolder)
};

// Returns the chosen path, or an empty string for cancel. Several chosen files are
// answered one a line.
using FileDialogAnswerer = std::function<QString(const FileDialogRequest &)>;

QString chooseFile(QWidget *parent, const FileDialogRequest &request);
// Existing files, any number of them; empty for cancel.
QStringList chooseFiles(QWidget *parent, FileDialogRequest request);
// An existing folder; the directory is where the dialog starts. Empty for cancel.
QString chooseFolder(QWidget *parent, FileDialogRequest request);

class ScopedFileDialogAnswerer
{
public:
    explicit ScopedFileDialogAnswerer(FileDialogAnswerer answerer);
    ~ScopedFileDialogAnswerer();
    ScopedFileDialogAnswerer(const ScopedFileDialogAnswerer &) = delete;
    ScopedFileDialogAnswerer &operator=(const ScopedFileDialogAnswerer &) = delete;

private:
    FileDialogAnswerer m_previous;
};

// A filter of the form "Name(*.a)|*.a;*.b|Other(*.c)|*.c" in Qt's form.
QString qtFileFilter(const QString &pipeFilter);

} // namespace korimo
