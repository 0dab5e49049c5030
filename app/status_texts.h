// The status bar's texts for a shown file, in the program's fixed formats.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace korimo {

// "ｻｲｽﾞ: %d x %d"
QString sizeText(int width, int height);
// A file's date as the system writes dates: short date, a blank, the time with seconds
// ("ddddd tt"); seconds since the epoch.
QString fileDateText(qint64 secondsSinceEpoch);
// "%d KB" of a byte count.
QString kilobyteText(qint64 bytes);
// "読込時間: %d" then ",%-6.2d" when the restore data did not open with the key, else
// ".%-6.2d"; hundredths of a second.
QString loadTimeText(qint64 hundredths, bool keyFailed);
// "時間: %d:%2.2d" of a length in seconds.
QString mediaLengthText(qint64 seconds);
// "%d:%-5.2d" of a position in seconds.
QString mediaPositionText(qint64 seconds);

// Where a movie of its natural size is drawn in a view of the given size at a zoom:
// scaled by the zoom and centred, never starting left of or above the view.
QRect moviePlacement(QSize movie, QSize view, int zoom);

} // namespace korimo
