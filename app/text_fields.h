// Edit fields whose text goes into files or into the cipher as Shift-JIS bytes: they take
// only characters Shift-JIS can hold, and count their length in those bytes.
#pragma once

#include <QString>
#include <QValidator>

#include <string>

namespace korimo {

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

} // namespace korimo
