/*
 * Sends every message box through route(). When an answerer is installed, it gets the kind and
 * text, and its int is taken as the answer. Otherwise a QMessageBox of the matching kind is shown.
 * The answerer sits in one function-local slot that ScopedMessageAnswerer swaps in and then
 * restores, so nested scopes stack.
 */
#include "platform/message_boxes.h"

#include "platform/app_info.h"

#include <QMessageBox>

#include <utility>

namespace korimo {

namespace {

MessageAnswerer &currentAnswerer()
{
    static MessageAnswerer answerer;
    return answerer;
}

int route(QWidget *parent, MessageKind kind, const QString &text)
{
    // An empty std::function converts to false, so dialogs appear only when no answerer is
    // installed.
    if (const MessageAnswerer &answerer = currentAnswerer())
        return answerer({ kind, text });
    const QString title = applicationTitle();
    switch (kind) {
    case MessageKind::Plain: {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
        box.exec();
        // Notices return 0 (maNo), and the callers here ignore it.
        return false;
    }
    case MessageKind::Information:
        QMessageBox::information(parent, title, text);
        return false;
    case MessageKind::Warning:
        return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    case MessageKind::Confirmation:
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    case MessageKind::WarningWithCancel:
        // Cancel is the default button; any button other than Yes or No reads as maCancel.
        switch (QMessageBox::warning(parent, title, text,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return maYes;
        case QMessageBox::No:
            return maNo;
        default:
            return maCancel;
        }
    }
    return maNo;
}

} // namespace

bool askYesNo(QWidget *parent, const QString &text, MessageKind kind)
{
    return route(parent, kind, text) == maYes;
}

MessageAnswer askYesNoCancel(QWidget *parent, const QString &text)
{
    const int answer = route(parent, MessageKind::WarningWithCancel, text);
    // An answerer may return any int; anything other than 0 or 1, such as 5, becomes maCancel.
    return answer == maYes || answer == maNo ? MessageAnswer(answer) : maCancel;
}

void showMessage(QWidget *parent, const QString &text)
{
    route(parent, MessageKind::Plain, text);
}

void showInformation(QWidget *parent, const QString &text)
{
    route(parent, MessageKind::Information, text);
}

ScopedMessageAnswerer::ScopedMessageAnswerer(MessageAnswerer answerer)
    : m_previous(std::exchange(currentAnswerer(), std::move(answerer)))
{
}

ScopedMessageAnswerer::~ScopedMessageAnswerer()
{
    currentAnswerer() = std::move(m_previous);
}

} // namespace korimo
