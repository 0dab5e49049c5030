// The thumbnail cache the desktop's programs share (freedesktop.org's thumbnail managing
// standard): PNG files under $XDG_CACHE_HOME/thumbnails/normal (128 pixels) and large
// (256), named by the MD5 of the picture's file:// URI and valid while the URI and the
// modification time written into them match the file. Pictures decoded once are found
// there by the next start and by file managers, and theirs are found by us.
//
// Every member is const and touches nothing but its arguments and the files, so worker
// threads call one cache object at once: source() before decoding, find() to skip the
// decode, store() after it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace korimo {

enum class ThumbnailClass { Normal, Large };

// The class a grid cell of this many pixels reads: normal up to 128, large above.
ThumbnailClass thumbnailClassFor(int cellSize);
// The longest side of a thumbnail of the class: 128 or 256.
int thumbnailSide(ThumbnailClass which);

// A picture file as its thumbnail names it, with the state it had when it was read.
struct ThumbnailFile
{
    QString path; // absolute and clean
    QByteArray uri; // "file:///...", escaped
    qint64 mtime = 0; // modification time, whole seconds since the epoch
    qint64 size = 0; // bytes
};

class ThumbnailCache
{
public:
    // root holds the normal/ and large/ folders; files inside excludedFolders (the
    // archive extraction folder) and inside root itself are never cached.
    explicit ThumbnailCache(const QString &root, const QStringList &excludedFolders = {});

    // $XDG_CACHE_HOME/thumbnails, or ~/.cache/thumbnails where the variable is unset or
    // not an absolute path.
    static QString standardRoot();
    // The file's URI as the desktop writes it: every byte of the file name's encoding
    // outside A-Z a-z 0-9 and !$&'()*+,-./:=@_~ as %XX.
    static QByteArray fileUri(const QString &absolutePath);
    // Where the thumbnail of uri lives in the class's folder.
    QString thumbnailPath(const QByteArray &uri, ThumbnailClass which) const;

    const QString &root() const { return m_root; }

    // The file as it stands now, to be taken before decoding it; none where the file is
    // not a regular file or must not be cached.
    std::optional<ThumbnailFile> source(const QString &path) const;

    // The cached thumbnail when one is valid for source; a null image when it is
    // missing, out of date, made for another file, too large for its class or broken.
    QImage find(const ThumbnailFile &source, ThumbnailClass which) const;

    // Writes the class's thumbnail of the decoded picture (pictureSize: the file's own
    // size; picture: the decode, at any scale that still covers the thumbnail), with the
    // standard's text fields, atomically and readable by the owner only. False when
    // nothing was written: the decode is smaller than the thumbnail would be, the source
    // must not be cached, or the folder cannot be written.
    bool store(const ThumbnailFile &source, ThumbnailClass which, const QImage &picture,
        const QSize &pictureSize) const;

private:
    bool excluded(const QString &path) const;

    QString m_root;
    QStringList m_excluded; // each ending in "/"
};

} // namespace korimo
