/*
 * Moves pictures between the program's 24-bit pixmaps and the clipboard. Copying wraps a QImage in
 * PictureMimeData, which encodes PNG or BMP only inside retrieveData, when that format is asked
 * for. Pasting goes through pictureFromMimeData. readImage prefers an already decoded Qt image,
 * else tries PNG, BMP and JPEG bytes in turn, checking the declared size before decoding. The
 * result is laid over white if it has alpha, converted to BGR888 and copied row by row into a
 * newly allocated Pixmap. Each failure sets a status that clipboardPictureFailureText turns into a
 * message.
 */
#include "app/clipboard_picture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstring>

namespace korimo {

namespace {

const QString kQtImage = QStringLiteral("application/x-qt-image");
const QString kPng = QStringLiteral("image/png");
const QString kBmp = QStringLiteral("image/bmp");
const QString kJpeg = QStringLiteral("image/jpeg");

// An empty array comes back when encoding fails, so the asking program receives no data rather
// than a broken file.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        return {};
    return bytes;
}

// Qt refuses pictures over 256 MB by default; the program holds any supported size.
constexpr int kAllocationLimitMB = int(kMaxPicturePixels * 4 / (1024 * 1024));

// Decodes file bytes; tooLarge is set when they describe a picture the program cannot hold.
QImage decodeBytes(const QByteArray &bytes, bool &tooLarge)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The limit is in megabytes, raised so that any size isSupportedPictureSize accepts can still
    // be read.
    reader.setAllocationLimit(kAllocationLimitMB);
    // size() reads only the header, so an oversized picture is refused before any pixel memory is
    // taken; an unreadable header gives an invalid size, and read then decides.
    const QSize size = reader.size();
    if (size.isValid() && !isSupportedPictureSize(size.width(), size.height())) {
        tooLarge = true;
        return {};
    }
    return reader.read();
}

// The first picture the data holds: Qt's own image, else the first file format that
// decodes.
QImage readImage(const QMimeData *data, bool &tooLarge)
{
    // Qt's own image needs no decoding, so it is taken first when present and not null.
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return image;
    }
    // Formats are tried in this order; tooLarge, once set by any format, stays set, so a later
    // failure still reports OutOfMemory.
    for (const QString &format : { kPng, kBmp, kJpeg }) {
        if (!data->hasFormat(format))
            continue;
        const QImage image = decodeBytes(data->data(format), tooLarge);
        if (!image.isNull())
            return image;
    }
    return {};
}

// Transparent parts of a picture from another program are laid over white, as they are
// shown on a page.
QImage overWhite(const QImage &image)
{
    // RGB32 has no alpha; a null result means the allocation failed and goes back unchanged so the
    // caller reports it.
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return flat;
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace

PictureMimeData::PictureMimeData(const QImage &image)
    : m_image(image)
{
}

QStringList PictureMimeData::formats() const
{
    // Only PNG, BMP and Qt's image are offered; JPEG is read on paste but never written on copy.
    return { kPng, kBmp, kQtImage };
}

bool PictureMimeData::hasFormat(const QString &mimeType) const
{
    return formats().contains(mimeType);
}

QVariant PictureMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    // The Qt image form hands over the image itself, with no encoding.
    if (mimeType == kQtImage)
        return m_image;
    if (mimeType == kPng)
        return encoded(m_image, "PNG");
    if (mimeType == kBmp)
        return encoded(m_image, "BMP");
    // Any other type goes to QMimeData, which holds no data of its own here.
    return QMimeData::retrieveData(mimeType, type);
}

QImage pictureImage(const Pixmap &picture)
{
    if (picture.isNull())
        return {};
    // BGR888 keeps the pixmap's B, G, R byte order, so each row can be copied straight with
    // memcpy.
    QImage image(picture.Width, picture.Height, QImage::Format_BGR888);
    if (image.isNull())
        return image;
    for (int32_t y = 0; y < picture.Height; ++y)
        std::memcpy(image.scanLine(y), picture.row(y), picture.rowStride());
    return image;
}

bool mimeHasPicture(const QMimeData *data)
{
    return data
        && (data->hasImage() || data->hasFormat(kPng) || data->hasFormat(kBmp)
            || data->hasFormat(kJpeg));
}

ClipboardPicture pictureFromMimeData(const QMimeData *data)
{
    ClipboardPicture result;
    if (!mimeHasPicture(data))
        return result;
    bool tooLarge = false;
    QImage image = readImage(data, tooLarge);
    if (image.isNull()) {
        result.status
            = tooLarge ? ClipboardPictureStatus::OutOfMemory : ClipboardPictureStatus::Unreadable;
        return result;
    }
    // Checked again because the Qt-image path skips the size test in decodeBytes.
    if (!isSupportedPictureSize(image.width(), image.height())) {
        result.status = ClipboardPictureStatus::OutOfMemory;
        return result;
    }
    if (image.hasAlphaChannel())
        image = overWhite(image);
    // The conversion is skipped on a null image so that the next test can tell memory shortage
    // from a bad format.
    if (!image.isNull())
        image = image.convertToFormat(QImage::Format_BGR888);
    // A conversion that fails has run out of memory: every readable format converts.
    if (image.isNull() || image.format() != QImage::Format_BGR888) {
        // Null means the conversion ran out of memory; any other wrong format means it could not
        // become 24-bit.
        result.status = image.isNull() ? ClipboardPictureStatus::OutOfMemory
                                       : ClipboardPictureStatus::NotConvertible;
        return result;
    }
    if (!allocatePixmap(result.picture, image.width(), image.height())) {
        result.status = ClipboardPictureStatus::OutOfMemory;
        return result;
    }
    for (int32_t y = 0; y < result.picture.Height; ++y)
        std::memcpy(result.picture.row(y), image.constScanLine(y), result.picture.rowStride());
    result.status = ClipboardPictureStatus::Ok;
    return result;
}

QString clipboardPictureFailureText(ClipboardPictureStatus status)
{
    // Ok and Empty fall to the default and give an empty text.
    switch (status) {
    case ClipboardPictureStatus::Unreadable:
        return QStringLiteral("クリップボードの画像を変換できませんでした");
    case ClipboardPictureStatus::NotConvertible:
        return QStringLiteral("Not 24bits Color!");
    case ClipboardPictureStatus::OutOfMemory:
        return QStringLiteral("メモリが足りないため貼付けできませんでした");
    default:
        return {};
    }
}

} // namespace korimo
