/*
 * Reads a BMP file through Qt's image reader into a DecodedImage of three-byte blue-green-red
 * pixels. It returns 0 on success and -1 on any failure.
 */
#include "jpegio/bitmap_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace korimo {

int loadBitmapFile(const std::string &path, DecodedImage &out)
{
    // out is reset first, so every failing return leaves it empty.
    out = DecodedImage();
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    const QFileInfo info(name);
    if (!info.isFile() || info.size() == 0)
        return -1;
    QImageReader reader(name, "bmp");
    const QSize size = reader.size();
    // When the reader can tell the size from the header, a size that isSupportedPictureSize
    // refuses is rejected before any pixel is decoded. Otherwise the check is skipped here.
    if (size.isValid() && !isSupportedPictureSize(size.width(), size.height()))
        return -1;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return -1;
    // The conversion gives each pixel three bytes in B, G, R order. The check below catches a
    // conversion that failed or produced another format.
    image = image.convertToFormat(QImage::Format_BGR888);
    if (image.isNull() || image.width() == 0 || image.height() == 0
        || image.format() != QImage::Format_BGR888)
        return -1;
    if (!allocatePixmap(out.Pixels, image.width(), image.height()))
        return -1;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(out.Pixels.row(y), image.constScanLine(y), out.Pixels.rowStride());
    out.Width = image.width();
    out.Height = image.height();
    // FileSize is the size on disk, not the size of the decoded pixels.
    out.FileSize = info.size();
    return 0;
}

} // namespace korimo
