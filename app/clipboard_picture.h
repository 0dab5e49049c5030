// Pictures on the clipboard: what the program offers other programs when it copies, and
// what it can take from them (PNG, BMP, JPEG or Qt's own image) as a 24-bit picture.
#pragma once

#include "engine/pixmap.h"

#include <QImage>
#include <QMimeData>
#include <QString>

namespace korimo {

// A copied picture. PNG and BMP (and the image form Qt programs read) are made only when
// a program asks for them, so copying a large band costs nothing until it is pasted.
class PictureMimeData : public QMimeData
{
    Q_OBJECT

public:
    // image must be valid; it is shared, not copied.
    explicit PictureMimeData(const QImage &image);

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    QImage m_image;
};

// The picture as a 24-bit image sharing nothing with it; null when memory is short.
QImage pictureImage(const Pixmap &picture);

// True when the data holds a picture in a form pictureFromMimeData reads.
bool mimeHasPicture(const QMimeData *data);

enum class ClipboardPictureStatus {
    Empty, // no picture on the clipboard
    Ok,
    Unreadable, // offered as a picture, but its bytes do not decode
    NotConvertible, // a picture, but not one that becomes 24-bit
    OutOfMemory, // too large to hold
};

struct ClipboardPicture
{
    ClipboardPictureStatus status = ClipboardPictureStatus::Empty;
    Pixmap picture; // B, G, R; transparent parts laid over white
};

ClipboardPicture pictureFromMimeData(const QMimeData *data);

// The message for a picture that could not be taken; empty for Ok and Empty.
QString clipboardPictureFailureText(ClipboardPictureStatus status);

} // namespace korimo
