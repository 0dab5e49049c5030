// The open and save file dialogs, behind one place that tests can answer in place of the
// user (as the message boxes are).
#pragma once

#include <QString>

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
};

// Returns the chosen path, or an empty string for cancel.
using FileDialogAnswerer = std::function<QString(const FileDialogRequest &)>;

QString chooseFile(QWidget *parent, const FileDialogRequest &request);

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
