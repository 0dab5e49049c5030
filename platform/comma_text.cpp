/*
 * Encodes and decodes comma-separated lists that use double-quote quoting, and parses or trims
 * settings values. encodeCommaText quotes only the items that need it, and decodeCommaText reads
 * them back through extractQuoted. The remaining helpers handle integer values, surrounding quotes
 * and UTF-8 length limits on their own.
 */
#include "platform/comma_text.h"

#include <QByteArray>

#include <algorithm>

namespace korimo {

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kDelimiter = u',';

bool isBlankOrControl(QChar c)
{
    // Every code unit up to and including the space, so all control characters too, counts as a
    // blank.
    return c.unicode() <= u' ';
}

bool isDecimalDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool needsQuotes(const QString &item)
{
    for (QChar c : item) {
        if (isBlankOrControl(c) || c == kDelimiter || c == kQuote)
            return true;
    }
    return false;
}

QString quoted(const QString &item)
{
    QString doubled = item;
    doubled.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + doubled + kQuote;
}

// Reads a quoted item starting at text[pos] (a quote); leaves pos after the closing quote,
// or at the end when the quote is never closed.
QString extractQuoted(const QString &text, qsizetype &pos)
{
    QString result;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == kQuote) {
            if (pos + 1 < text.size() && text[pos + 1] == kQuote) {
                result += kQuote;
                pos += 2;
                continue;
            }
            ++pos;
            return result;
        }
        result += text[pos++];
    }
    return result;
}

} // namespace

QString encodeCommaText(const QStringList &items)
{
    // A single empty item would otherwise encode as an empty string, which decodes to no items at
    // all.
    if (items.size() == 1 && items.front().isEmpty())
        return QStringLiteral("\"\"");
    QStringList parts;
    parts.reserve(items.size());
    for (const QString &item : items)
        parts << (needsQuotes(item) ? quoted(item) : item);
    return parts.join(kDelimiter);
}

QStringList decodeCommaText(const QString &text)
{
    QStringList items;
    qsizetype pos = 0;
    const qsizetype end = text.size();
    auto skipBlanks = [&] {
        while (pos < end && isBlankOrControl(text[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < end) {
        if (text[pos] == kQuote) {
            items << extractQuoted(text, pos);
        } else {
            const qsizetype start = pos;
            while (pos < end && !isBlankOrControl(text[pos]) && text[pos] != kDelimiter)
                ++pos;
            items << text.mid(start, pos - start);
        }
        skipBlanks();
        // One comma is consumed after each item and its blanks; for example, "a," gives "a" and
        // then, because the comma is the last character, an empty item.
        if (pos < end && text[pos] == kDelimiter) {
            if (pos + 1 == end)
                items << QString(); // a trailing comma ends in one more, empty, item
            ++pos;
            skipBlanks();
        }
    }
    return items;
}

int parseProfileInteger(const QString &text, int defaultValue)
{
    // The sign is removed by hand, so hexadecimal digits are parsed unsigned and the sign is
    // applied at the end.
    QString s = text.trimmed();
    bool negative = false;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s.startsWith(u'-');
        s.remove(0, 1);
    }
    // The first character after the sign must be a digit, so "--1" or "- 1" gives the default.
    if (s.isEmpty() || !isDecimalDigit(s[0]))
        return defaultValue;
    bool ok = false;
    qint64 value = 0;
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = s.mid(2);
        if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isHexDigit))
            return defaultValue;
        const qulonglong raw = digits.toULongLong(&ok, 16);
        if (!ok || raw > 0xFFFFFFFFull)
            return defaultValue;
        // Hexadecimal covers all 32 bits, as colour values are written that way.
        value = qint32(quint32(raw));
    } else {
        if (!std::all_of(s.begin(), s.end(), isDecimalDigit))
            return defaultValue;
        value = s.toLongLong(&ok, 10);
        // The limit is 2147483647, or 2147483648 when negative so that -2147483648 fits.
        if (!ok || value > 0x7FFFFFFF + qint64(negative ? 1 : 0))
            return defaultValue;
    }
    return int(negative ? -value : value);
}

QString stripProfileQuotes(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        // Only a matching pair is removed: "'abc\"" and a lone quote character are returned
        // unchanged.
        if ((first == kQuote || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

QString cutToUtf8Bytes(const QString &value, int maxBytes)
{
    const QByteArray utf8 = value.toUtf8();
    if (utf8.size() <= maxBytes)
        return value;
    // The byte at maxBytes is the first one dropped. If it is a continuation byte, the cut moves
    // back to its character's lead byte; for example, "aé" is 61 C3 A9, and maxBytes 2 gives "a".
    qsizetype cut = maxBytes;
    // Step back over continuation bytes so the last character stays whole.
    while (cut > 0 && (uchar(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return QString::fromUtf8(utf8.left(cut));
}

} // namespace korimo
