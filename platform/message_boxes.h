// Every message box of the program goes through here, so that tests (and anything else
// that must not block on a dialog) can answer in place of the user.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace korimo {

enum class MessageKind {
    Plain, // a notice that needs no answer
    Information, // information box with OK
    Warning, // a question: warning box with Yes and No
    Confirmation, // a question: confirmation box with Yes and No
    WarningWithCancel, // a question: warning box with Yes, No and Cancel
};

// The answer to a question. A plain true or false from an answerer reads as Yes or No.
enum MessageAnswer { maNo = 0, maYes = 1, maCancel = 2 };

struct MessageRequest
{
    MessageKind kind = MessageKind::Plain;
    QString text;
};

// Answers a request in place of the user; the result counts only for questions (a
// MessageAnswer; true is Yes).
using MessageAnswerer = std::function<int(const MessageRequest &)>;

// A question; true only when the answer is Yes.
bool askYesNo(QWidget *parent, const QString &text, MessageKind kind = MessageKind::Warning);
// A question that can also be called off.
MessageAnswer askYesNoCancel(QWidget *parent, const QString &text);
void showMessage(QWidget *parent, const QString &text);
void showInformation(QWidget *parent, const QString &text);

// Installs an answerer for its lifetime and puts the previous one back afterwards.
class ScopedMessageAnswerer
{
public:
    explicit ScopedMessageAnswerer(MessageAnswerer answerer);
    ~ScopedMessageAnswerer();
    ScopedMessageAnswerer(const ScopedMessageAnswerer &) = delete;
    ScopedMessageAnswerer &operator=(const ScopedMessageAnswerer &) = delete;

private:
    MessageAnswerer m_previous;
};

} // namespace korimo
