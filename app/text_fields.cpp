#include "app/text_fields.h"

#include "jpegio/text_codec.h"

namespace korimo {

std::string cp932Text(const QString &text)
{
    if (const auto bytes = utf8ToCp932(text.toStdString()))
        return *bytes;
    std::string out;
    for (const QChar c : text) {
        if (const auto bytes = utf8ToCp932(QString(c).toStdString()))
            out += *bytes;
    }
    return out;
}

QValidator::State Cp932Validator::validate(QString &input, int &) const
{
    if (input.contains(QChar(0)))
        return Invalid;
    const auto bytes = utf8ToCp932(input.toStdString());
    if (!bytes || int(bytes->size()) > m_maxBytes)
        return Invalid;
    return Acceptable;
}

} // namespace korimo
