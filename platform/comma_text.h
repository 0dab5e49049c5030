// The list and value encodings of the settings file: comma text with quoted items,
// integers in decimal or 0x hexadecimal, and the value read-back rules.
#pragma once

#include <QString>
#include <QStringList>

namespace korimo {

// Items joined by ","; an item holding a blank, a control character, a comma or a double
// quote is put in double quotes with inner quotes doubled. One empty item is "\"\"".
QString encodeCommaText(const QStringList &items);

// Splits at commas and at blanks and control characters outside double quotes; a quoted
// item loses its quotes and doubled inner quotes become one.
QStringList decodeCommaText(const QString &text);

// Decimal, or hexadecimal after "0x"/"0X", with an optional sign; the whole text must be
// the number and it must fit 32 bits (hexadecimal may use all 32), else the default.
int parseProfileInteger(const QString &text, int defaultValue);

// One pair of matching surrounding quotes (double or single) removed.
QString stripProfileQuotes(const QString &value);

// The value cut to at most maxBytes bytes of UTF-8, never inside a character.
QString cutToUtf8Bytes(const QString &value, int maxBytes);

} // namespace korimo
