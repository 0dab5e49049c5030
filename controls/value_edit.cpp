/*
 * Numeric line edit that filters characters at key press and normalises the text after every
 * change. keyPressEvent rejects anything but digits, a single point and decimals beyond Scale.
 * Every textChanged runs Change, which calls LimitCheck to strip leading zeros and apply
 * MaxColumn; the m_inChange guard skips the change LimitCheck's own write causes, and OnChange
 * follows. GetValue and GetScaleValue read the text through readInteger, and SetScaleValue writes
 * it back in the Scale format.
 */
#include "controls/value_edit.h"

#include <QKeyEvent>

#include <algorithm>
#include <climits>

namespace korimo {

namespace {

constexpr int kDefaultWidth = 40;

bool allDigits(const QString &s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// Pasted text is not filtered, so anything that is not a plain number reads as 0 instead
// of failing, and numbers too long for an int stop at its limit.
int readInteger(const QString &s)
{
    bool ok = false;
    // toLongLong fails on any non-digit and on values past 64 bits, so an all-digit failure is an
    // overflow and saturates: "99999999999999999999" gives INT_MAX, "12a" and a lone "-" give 0.
    const qlonglong v = s.toLongLong(&ok, 10);
    if (!ok) {
        const bool negative = s.startsWith(QLatin1Char('-'));
        if (allDigits(negative ? s.mid(1) : s))
            return negative ? INT_MIN : INT_MAX;
        return 0;
    }
    // Values that fit 64 bits but not int clamp as well: "3000000000" gives INT_MAX.
    return int(std::clamp<qlonglong>(v, INT_MIN, INT_MAX));
}

} // namespace

TValueEdit::TValueEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
    resize(kDefaultWidth, QLineEdit::sizeHint().height());
    // textChanged also fires on setText, so written text is checked like typed text.
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

QSize TValueEdit::sizeHint() const
{
    return QSize(kDefaultWidth, QLineEdit::sizeHint().height());
}

QString TValueEdit::Zerosuppress(const QString &text)
{
    QString s = text;
    // "007" becomes "7", "0" stays, "0.5" becomes ".5" and gets its "0" back below.
    while (s.length() >= 2 && s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    if (s.startsWith(QLatin1Char('.')))
        s.prepend(QLatin1Char('0'));
    return s;
}

void TValueEdit::replaceText(const QString &text, int cursor)
{
    // Leaving equal text alone avoids another textChanged and keeps the caret.
    if (text == this->text())
        return;
    setText(text);
    setCursorPosition(std::clamp(cursor, 0, int(text.length())));
}

void TValueEdit::LimitCheck()
{
    const QString old = text();
    QString s = Zerosuppress(old);
    if (m_maxColumn > 0 && s.length() > m_maxColumn) {
        // Only the rightmost MaxColumn characters stay and the caret goes to the end: limit 3
        // turns "12345" into "345".
        s = Zerosuppress(s.right(m_maxColumn));
        replaceText(s, int(s.length()));
        return;
    }
    // The caret keeps its place among the digits that stay.
    replaceText(s, cursorPosition() - int(old.length() - s.length()));
}

void TValueEdit::Change()
{
    if (m_inChange)
        return; // the text LimitCheck itself wrote
    m_inChange = true;
    LimitCheck();
    m_inChange = false;
    emit OnChange(this);
}

void TValueEdit::SetLimit(int maxColumn)
{
    if (maxColumn == m_maxColumn)
        return;
    m_maxColumn = maxColumn;
    LimitCheck();
}

void TValueEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const QChar key = typed.isEmpty() ? QChar() : typed.at(0);
    // Keys without printable text go to QLineEdit unfiltered.
    if (typed.isEmpty() || key.unicode() < 0x20 || key.unicode() == 0x7F) {
        QLineEdit::keyPressEvent(event); // editing keys, shortcuts, control characters
        return;
    }
    const QString s = text();
    const int point = int(s.indexOf(QLatin1Char('.')));
    if (key == QLatin1Char('.') && point >= 0)
        return;
    // With the caret after the point and Scale decimals already present, every key is refused:
    // Scale 2, "1.25".
    if (point >= 0 && cursorPosition() > point && m_scale > 0 && s.length() - point - 1 >= m_scale)
        return;
    // Nothing but digits and the point can be typed; a minus sign cannot.
    if (key != QLatin1Char('.') && (key < QLatin1Char('0') || key > QLatin1Char('9')))
        return;
    // A digit typed after a lone "0" takes its place.
    const QString suppressed = Zerosuppress(s + key);
    // The pending key is taken off the suppressed text, which is written before QLineEdit inserts
    // the key: "0" plus "5" leaves "", then the inserted key gives "5".
    replaceText(suppressed.left(suppressed.length() - 1),
        cursorPosition() - int(s.length() - (suppressed.length() - 1)));
    QLineEdit::keyPressEvent(event);
}

int TValueEdit::GetValue() const
{
    if (text().isEmpty())
        return 0;
    QString s = text();
    const int point = int(s.indexOf(QLatin1Char('.')));
    if (point >= 0)
        s.remove(point, 1);
    return readInteger(s);
}

void TValueEdit::SetValue(int value)
{
    setText(QString::number(value));
}

void TValueEdit::SetScale(int decimals)
{
    m_scale = std::max(0, decimals);
}

void TValueEdit::SetBase(int base)
{
    if (base < 2)
        return;
    m_base = base;
    // The new base both multiplies and divides, so the net effect is a rewrite in the Scale
    // format: Scale 2 turns "3" into "3.00".
    SetScaleValue(GetScaleValue());
}

int TValueEdit::GetScaleValue() const
{
    QString s = text().isEmpty() ? QStringLiteral("0") : text();
    const int point = int(s.indexOf(QLatin1Char('.')));
    int decimals = 0;
    if (point >= 0) {
        decimals = int(s.length()) - point - 1;
        s.remove(point, 1);
    }
    // Short decimals are padded up to Scale: Scale 2 reads "1.5" as 150.
    if (m_scale > decimals)
        s.append(QString(m_scale - decimals, QLatin1Char('0')));
    return int(std::clamp<qlonglong>(qlonglong(readInteger(s)) * m_base, INT_MIN, INT_MAX));
}

void TValueEdit::SetScaleValue(int value)
{
    const int n = value / m_base;
    // Widening before negating keeps INT_MIN from overflowing.
    QString digits = QString::number(n < 0 ? -qlonglong(n) : qlonglong(n));
    if (m_scale > 0) {
        // Scale 2 and 5 give "005", then "0.05".
        while (digits.length() <= m_scale)
            digits.prepend(QLatin1Char('0'));
        digits.insert(digits.length() - m_scale, QLatin1Char('.'));
    }
    setText(n < 0 ? QLatin1Char('-') + digits : digits);
}

} // namespace korimo
