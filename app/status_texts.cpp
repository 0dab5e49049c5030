/*
 * Formats the status bar's texts with QString::asprintf and the system locale, and works out where
 * a movie is drawn in its view.
 */
#include "app/status_texts.h"

#include <QDateTime>
#include <QLocale>

namespace korimo {

QString sizeText(int width, int height)
{
    return QString::asprintf("ｻｲｽﾞ: %d x %d", width, height);
}

QString fileDateText(qint64 secondsSinceEpoch)
{
    const QLocale locale = QLocale::system();
    const QDateTime when = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    // The long time format without its time-zone name.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Removes every 't', the time-zone field in Qt's format, then trims the blank this may leave.
    timeFormat.remove(u't');
    return locale.toString(when.date(), QLocale::ShortFormat) + u' '
            + locale.toString(when.time(), timeFormat.trimmed());
}

QString kilobyteText(qint64 bytes)
{
    // Whole kilobytes, rounded down: 1536 bytes shows as 1 KB.
    return QString::asprintf("%lld KB", static_cast<long long>(bytes / 1024));
}

QString loadTimeText(qint64 hundredths, bool keyFailed)
{
    return QString::asprintf(keyFailed ? "読込時間: %lld,%-6.2lld" : "読込時間: %lld.%-6.2lld",
                             static_cast<long long>(hundredths / 100),
                             static_cast<long long>(hundredths % 100));
}

QString mediaLengthText(qint64 seconds)
{
    // Minutes, then seconds padded to two digits: 125 seconds gives "2:05".
    return QString::asprintf("時間: %lld:%2.2lld", static_cast<long long>(seconds / 60),
                             static_cast<long long>(seconds % 60));
}

QString mediaPositionText(qint64 seconds)
{
    return QString::asprintf("%lld:%-5.2lld", static_cast<long long>(seconds / 60),
                             static_cast<long long>(seconds % 60));
}

QRect moviePlacement(QSize movie, QSize view, int zoom)
{
    const int w = zoom * movie.width() / 100;
    const int h = zoom * movie.height() / 100;
    // Centres the scaled size and clamps to 0 when it is larger. For example, a 640x480 movie at
    // zoom 200 is 1280x960, so in an 800x600 view x and y would be -240 and -180 and become 0.
    const int x = qMax(0, (view.width() - w) / 2);
    const int y = qMax(0, (view.height() - h) / 2);
    return QRect(x, y, w, h);
}

} // namespace korimo
