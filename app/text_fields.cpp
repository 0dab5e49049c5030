/*
 * Converts edit text to Shift-JIS through utf8ToCp932 and uses that conversion to check and
 * measure input. Conversion is tried on the whole text first. Only when it fails is the text split
 * into code points, so each convertible character is still kept or counted.
 */
#include "app/text_fields.h"

#include "jpegio/text_codec.h"

#include <QLineEdit>

namespace korimo {

QStringList codePoints(const QString &text)
{
    // Characters outside the basic plane are two QChars; split, each half alone would
    // read as a replacement character that Shift-JIS can hold.
    QStringList out;
    for (const char32_t c : text.toUcs4())
        out << QString::fromUcs4(&c, 1);
    return out;
}

std::string cp932Text(const QString &text)
{
    // An empty result means some character has no Shift-JIS form; the per-character pass below
    // then drops just those characters.
    if (const auto bytes = utf8ToCp932(text.toStdString()))
        return *bytes;
    std::string out;
    for (const QString &c : codePoints(text)) {
        if (const auto bytes = utf8ToCp932(c.toStdString()))
            out += *bytes;
    }
    return out;
}

QValidator::State Cp932Validator::validate(QString &input, int &) const
{
    if (input.contains(QChar(0)))
        return Invalid;
    const auto bytes = utf8ToCp932(input.toStdString());
    // Rejects text containing any unconvertible character, as well as text longer than m_maxBytes
    // bytes.
    if (!bytes || int(bytes->size()) > m_maxBytes)
        return Invalid;
    return Acceptable;
}

int cp932Length(const QString &text)
{
    if (const auto bytes = utf8ToCp932(text.toStdString()))
        return int(bytes->size());
    int length = 0;
    for (const QString &c : codePoints(text)) {
        const auto bytes = utf8ToCp932(c.toStdString());
        length += bytes ? int(bytes->size()) : 2;
    }
    return length;
}

CommentValidator::CommentValidator(int maxBytes, QLineEdit *edit)
    : QValidator(edit), m_maxBytes(maxBytes), m_accepted(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_accepted = text; });
}

QValidator::State CommentValidator::validate(QString &input, int &) const
{
    if (input.contains(QChar(0)))
        return Invalid;
    const int length = cp932Length(input);
    // Refuses an edit only when it is over the limit and longer than the accepted text. With a
    // limit of 10 and 14 bytes accepted, a 12-byte result is allowed and a 15-byte one is not.
    return length > m_maxBytes && length > cp932Length(m_accepted) ? Invalid : Acceptable;
}

} // namespace korimo
