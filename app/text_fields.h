// Edit fields whose text goes into files or into the cipher as Shift-JIS bytes: they take
// only characters Shift-JIS can hold, and count their length in those bytes.
#pragma once

#include <QString>
#include <QStringList>
#include <QValidator>

#include <string>

class QLineEdit;

namespace korimo {

// The text's characters, each as a string of its own.
QStringList codePoints(const QString &text);

// The text as Shift-JIS (CP932) bytes; characters without a form there are left out.
std::string cp932Text(const QString &text);

class Cp932Validator : public QValidator
{
public:
    Cp932Validator(int maxBytes, QObject *parent) : QValidator(parent), m_maxBytes(maxBytes) { }
    State validate(QString &input, int &pos) const override;

private:
    int m_maxBytes;
};

// Length of the text in Shift-JIS bytes; a character Shift-JIS cannot hold counts two.
int cp932Length(const QString &text);

// The comment box: an edit may not make the text longer than maxBytes Shift-JIS bytes.
// Shortening and replacing always work, also while a comment read from a file is longer
// or holds characters Shift-JIS cannot (saving reports those).
class CommentValidator : public QValidator
{
public:
    CommentValidator(int maxBytes, QLineEdit *edit);
    State validate(QString &input, int &pos) const override;

private:
    int m_maxBytes;
    // The text as last accepted: the box already holds the new text while it asks.
    QString m_accepted;
};

} // namespace korimo
