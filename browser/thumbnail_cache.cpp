#include "browser/thumbnail_cache.h"

#include "platform/app_info.h"
#include "platform/atomic_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>

#include <cerrno>
#include <sys/stat.h>

namespace korimo {

namespace {

const QString kUriKey = QStringLiteral("Thumb::URI");
const QString kMTimeKey = QStringLiteral("Thumb::MTime");
const QString kSizeKey = QStringLiteral("Thumb::Size");

// A thumbnail of 256 x 256 pixels is a few hundred kilobytes at most; anything much
// larger in the folder was not written as one.
constexpr qint64 kMaxThumbnailBytes = 4 * 1024 * 1024;

bool isPathSafe(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
    case ':':
    case '=':
    case '@':
    case '_':
    case '~':
        return true;
    default:
        return false;
    }
}

// Creates the folder and any missing parents readable by the owner only, as the
// standard asks of the thumbnail folders; folders that exist are left as they are.
bool makePrivatePath(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(QDir::cleanPath(path));
    for (qsizetype at = 1; at <= encoded.size(); ++at) {
        if (at < encoded.size() && encoded.at(at) != '/')
            continue;
        const QByteArray part = encoded.left(at);
        struct stat st
        {
        };
        if (::stat(part.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        // Another thread or program may make the same folder at the same moment.
        if (::mkdir(part.constData(), S_IRWXU) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(path).isDir();
}

// A PNG file whose writer finished: the signature in front and the IEND chunk last. A
// thumbnail cut short by a crash or a full disk is refused before it is decoded.
bool isCompletePng(const QByteArray &bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return bytes.startsWith(signature) && bytes.endsWith(iend);
}

// "Thumb::MTime" is whole seconds; a fraction some writers add is ignored.
std::optional<qint64> parseSeconds(const QString &text)
{
    bool ok = false;
    const qint64 seconds = text.section(u'.', 0, 0).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(seconds) : std::nullopt;
}

bool describes(const QImage &thumbnail, const ThumbnailFile &source)
{
    if (thumbnail.text(kUriKey).toUtf8() != source.uri)
        return false;
    if (parseSeconds(thumbnail.text(kMTimeKey)) != source.mtime)
        return false;
    // The size is optional; where a writer gave it, it has to agree as well.
    const QString size = thumbnail.text(kSizeKey);
    return size.isEmpty() || size.toLongLong() == source.size;
}

// The thumbnail's own size: the picture's, shrunk to fit the class's square.
QSize thumbnailSize(const QSize &pictureSize, int side)
{
    if (pictureSize.width() <= side && pictureSize.height() <= side)
        return pictureSize;
    return pictureSize.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QByteArray encodePng(QImage thumbnail, const ThumbnailFile &source, const QSize &pictureSize)
{
    // The fields go on the image, not the writer: the writer's own text option splits
    // "Thumb::URI" at its first colon.
    thumbnail.setText(kUriKey, QString::fromLatin1(source.uri));
    thumbnail.setText(kMTimeKey, QString::number(source.mtime));
    thumbnail.setText(kSizeKey, QString::number(source.size));
    const QString mime
        = QMimeDatabase().mimeTypeForFile(source.path, QMimeDatabase::MatchExtension).name();
    if (!mime.isEmpty())
        thumbnail.setText(QStringLiteral("Thumb::Mimetype"), mime);
    thumbnail.setText(QStringLiteral("Thumb::Image::Width"), QString::number(pictureSize.width()));
    thumbnail.setText(
        QStringLiteral("Thumb::Image::Height"), QString::number(pictureSize.height()));
    thumbnail.setText(QStringLiteral("Software"), productName() + u' ' + fileVersion());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(thumbnail) ? bytes : QByteArray();
}

} // namespace

ThumbnailClass thumbnailClassFor(int cellSize)
{
    return cellSize <= 128 ? ThumbnailClass::Normal : ThumbnailClass::Large;
}

int thumbnailSide(ThumbnailClass which)
{
    return which == ThumbnailClass::Normal ? 128 : 256;
}

ThumbnailCache::ThumbnailCache(const QString &root, const QStringList &excludedFolders)
    : m_root(QDir::cleanPath(QDir(root).absolutePath()))
{
    for (const QString &folder : excludedFolders + QStringList { m_root }) {
        if (!folder.isEmpty())
            m_excluded << QDir::cleanPath(QDir(folder).absolutePath()) + u'/';
    }
}

QString ThumbnailCache::standardRoot()
{
    const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString cache = !xdg.isEmpty() && QDir::isAbsolutePath(xdg)
        ? xdg
        : QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(cache + QStringLiteral("/thumbnails"));
}

QByteArray ThumbnailCache::fileUri(const QString &absolutePath)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray uri("file://");
    for (const char byte : QFile::encodeName(absolutePath)) {
        const auto c = static_cast<unsigned char>(byte);
        if (isPathSafe(c)) {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

QString ThumbnailCache::thumbnailPath(const QByteArray &uri, ThumbnailClass which) const
{
    const QByteArray key = QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex();
    const QString folder
        = which == ThumbnailClass::Normal ? QStringLiteral("/normal/") : QStringLiteral("/large/");
    return m_root + folder + QString::fromLatin1(key) + QStringLiteral(".png");
}

bool ThumbnailCache::excluded(const QString &path) const
{
    for (const QString &folder : m_excluded) {
        if (path.startsWith(folder))
            return true;
    }
    return false;
}

std::optional<ThumbnailFile> ThumbnailCache::source(const QString &path) const
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (path.isEmpty() || excluded(absolute))
        return std::nullopt;
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(absolute).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return ThumbnailFile { absolute, fileUri(absolute), qint64(st.st_mtime), qint64(st.st_size) };
}

QImage ThumbnailCache::find(const ThumbnailFile &source, ThumbnailClass which) const
{
    QFile file(thumbnailPath(source.uri, which));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxThumbnailBytes)
        return {};
    QByteArray bytes = file.readAll();
    if (!isCompletePng(bytes))
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    const int side = thumbnailSide(which);
    if (!size.isValid() || size.width() > side || size.height() > side)
        return {};
    QImage thumbnail;
    if (!reader.read(&thumbnail) || !describes(thumbnail, source))
        return {};
    return thumbnail;
}

bool ThumbnailCache::store(const ThumbnailFile &source, ThumbnailClass which,
    const QImage &picture, const QSize &pictureSize) const
{
    if (picture.isNull() || pictureSize.isEmpty() || excluded(source.path))
        return false;
    const QSize size = thumbnailSize(pictureSize, thumbnailSide(which));
    // Scaling a decode up by a pixel is invisible; more would put a blurred thumbnail
    // where every program would take it for a good one.
    if (picture.width() + 1 < size.width() || picture.height() + 1 < size.height())
        return false;
    const QImage thumbnail = (picture.size() == size
            ? picture
            : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                                 .convertToFormat(QImage::Format_ARGB32);
    const QByteArray png = encodePng(thumbnail, source, pictureSize);
    const QString path = thumbnailPath(source.uri, which);
    return !png.isEmpty() && makePrivatePath(QFileInfo(path).path())
        && writeCacheFileAtomically(path, png);
}

} // namespace korimo
