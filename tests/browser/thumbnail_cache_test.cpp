// The shared thumbnail cache: its keys as the desktop computes them, the rules that make a
// cached thumbnail valid, and thumbnails we write read back as another program reads them.
#include "browser/thumbnail_cache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <utime.h>
#include <vector>

using namespace korimo;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

void setMTime(const QString &path, time_t seconds)
{
    const utimbuf times { seconds, seconds };
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// A picture where the corners tell whether it was scaled whole.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 170));
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(230, 180, 60));
    return image;
}

// Where another program following the standard looks for the thumbnail of path: its
// URI as QUrl escapes it (the same as the desktop's for the names used here), MD5 in hex.
QString standardThumbnailPath(const QString &root, const QString &folder, const QString &path)
{
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    return root + u'/' + folder + u'/'
        + QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + QStringLiteral(".png");
}

QByteArray pngWithText(QImage image, const QList<std::pair<QString, QString>> &texts)
{
    for (const auto &[key, value] : texts)
        image.setText(key, value);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "png").write(image));
    return bytes;
}

class ThumbnailCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.filePath(QStringLiteral("cache/thumbnails"));
        m_photo = m_dir.filePath(QStringLiteral("写真 1.jpg"));
        ASSERT_TRUE(picture(800, 600).save(m_photo, "JPEG"));
        setMTime(m_photo, 1700000000);
    }

    void writeThumbnail(const QString &path, const QByteArray &bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_dir;
    QString m_root;
    QString m_photo;
};

} // namespace

TEST(ThumbnailCacheKey, UriAndNameAreTheDesktops)
{
    // The URIs are GLib's g_filename_to_uri() for the same names; the first pair is the
    // standard's own example.
    struct Case
    {
        const char *path;
        const char *uri;
        const char *md5;
    } cases[] = {
        { "/home/jens/photos/me.png", "file:///home/jens/photos/me.png",
            "c6ee772d9e49320e97ec29a7eb5b1697" },
        { "/tmp/写真 1.jpg", "file:///tmp/%E5%86%99%E7%9C%9F%201.jpg",
            "c7f4bc8da4887aa69b88d7dc5621be43" },
        { "/home/user/ピクチャ/夏休み/海 (2).jpeg",
            "file:///home/user/%E3%83%94%E3%82%AF%E3%83%81%E3%83%A3/%E5%A4%8F%E4%BC%91%E3%81%BF/"
            "%E6%B5%B7%20(2).jpeg",
            "87cdd4e6f2fdc446240d3b9faef08f75" },
        { "/tmp/a;b c#[x]{y}^`|\"<>?%+&=@:,$!~'()*写真.jpg",
            "file:///tmp/a%3Bb%20c%23%5Bx%5D%7By%7D%5E%60%7C%22%3C%3E%3F%25+&=@:,$!~'()*"
            "%E5%86%99%E7%9C%9F.jpg",
            "f8c3647c65a89c720d92eeb37b5bdde1" },
    };
    const ThumbnailCache cache(QStringLiteral("/cache/thumbnails"));
    for (const Case &c : cases) {
        const QByteArray uri = ThumbnailCache::fileUri(QString::fromUtf8(c.path));
        EXPECT_EQ(uri, QByteArray(c.uri)) << c.path;
        EXPECT_EQ(cache.thumbnailPath(uri, ThumbnailClass::Normal),
            QStringLiteral("/cache/thumbnails/normal/") + c.md5 + ".png");
        EXPECT_EQ(cache.thumbnailPath(uri, ThumbnailClass::Large),
            QStringLiteral("/cache/thumbnails/large/") + c.md5 + ".png");
    }
}

TEST(ThumbnailCacheKey, CellSizeChoosesTheClass)
{
    for (int cell : { 32, 80, 128 })
        EXPECT_EQ(thumbnailClassFor(cell), ThumbnailClass::Normal) << cell;
    for (int cell : { 129, 160, 256 })
        EXPECT_EQ(thumbnailClassFor(cell), ThumbnailClass::Large) << cell;
    EXPECT_EQ(thumbnailSide(ThumbnailClass::Normal), 128);
    EXPECT_EQ(thumbnailSide(ThumbnailClass::Large), 256);
}

TEST(ThumbnailCacheKey, RootFollowsXdgCacheHome)
{
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", "/var/tmp/my cache");
    EXPECT_EQ(ThumbnailCache::standardRoot(), "/var/tmp/my cache/thumbnails");
    // A relative value is not a valid one: the default stands.
    qputenv("XDG_CACHE_HOME", "relative/cache");
    EXPECT_EQ(ThumbnailCache::standardRoot(), QDir::homePath() + "/.cache/thumbnails");
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(ThumbnailCache::standardRoot(), QDir::homePath() + "/.cache/thumbnails");
    if (wasSet)
        qputenv("XDG_CACHE_HOME", saved);
}

TEST_F(ThumbnailCacheTest, StoredThumbnailIsReadBackByTheStandardsRules)
{
    const ThumbnailCache cache(m_root);
    const auto source = cache.source(m_photo);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->mtime, 1700000000);
    // A decode at one half: larger than either class's thumbnail.
    ASSERT_TRUE(cache.store(*source, ThumbnailClass::Normal, picture(400, 300), QSize(800, 600)));
    ASSERT_TRUE(cache.store(*source, ThumbnailClass::Large, picture(400, 300), QSize(800, 600)));

    struct Expected
    {
        const char *folder;
        QSize size;
    } expected[] = { { "normal", QSize(128, 96) }, { "large", QSize(256, 192) } };
    for (const Expected &e : expected) {
        const QString path = standardThumbnailPath(m_root, e.folder, m_photo);
        ASSERT_TRUE(QFile::exists(path)) << e.folder;
        EXPECT_EQ(modeOf(path), 0600u) << e.folder;
        // (QImageReader::text() splits keys at their colon; the read image has them whole.)
        const QImage read = QImageReader(path, "png").read();
        EXPECT_EQ(
            read.text("Thumb::URI"), QUrl::fromLocalFile(m_photo).toString(QUrl::FullyEncoded));
        EXPECT_EQ(read.text("Thumb::MTime"), "1700000000");
        EXPECT_EQ(read.text("Thumb::Size"), QString::number(QFileInfo(m_photo).size()));
        EXPECT_EQ(read.text("Thumb::Mimetype"), "image/jpeg");
        EXPECT_EQ(read.text("Thumb::Image::Width"), "800");
        EXPECT_EQ(read.text("Thumb::Image::Height"), "600");
        EXPECT_EQ(read.size(), e.size) << e.folder;
        EXPECT_TRUE(read.hasAlphaChannel()) << e.folder; // 8-bit RGBA, as the standard asks
        EXPECT_EQ(read.pixelColor(4, 4), QColor(230, 180, 60));
        EXPECT_EQ(read.pixelColor(e.size.width() - 4, e.size.height() - 4), QColor(40, 90, 170));
        // And we find it again.
        const QImage found = cache.find(
            *source, e.folder[0] == 'n' ? ThumbnailClass::Normal : ThumbnailClass::Large);
        EXPECT_EQ(found.size(), e.size) << e.folder;
    }
    // The folders are the user's alone; no temporary file is left beside the thumbnails.
    EXPECT_EQ(modeOf(m_dir.filePath("cache")), 0700u);
    EXPECT_EQ(modeOf(m_root + "/normal"), 0700u);
    EXPECT_EQ(QDir(m_root + "/normal").entryList(QDir::Files).size(), 1);
}

TEST_F(ThumbnailCacheTest, ChangedModificationTimeInvalidates)
{
    const ThumbnailCache cache(m_root);
    const auto before = cache.source(m_photo);
    ASSERT_TRUE(before);
    ASSERT_TRUE(cache.store(*before, ThumbnailClass::Normal, picture(800, 600), QSize(800, 600)));
    setMTime(m_photo, 1700000001);
    const auto after = cache.source(m_photo);
    ASSERT_TRUE(after);
    EXPECT_TRUE(cache.find(*after, ThumbnailClass::Normal).isNull());
    // Written again, it is valid for the file as it now stands.
    ASSERT_TRUE(cache.store(*after, ThumbnailClass::Normal, picture(800, 600), QSize(800, 600)));
    EXPECT_FALSE(cache.find(*after, ThumbnailClass::Normal).isNull());
    EXPECT_TRUE(cache.find(*before, ThumbnailClass::Normal).isNull());
}

TEST_F(ThumbnailCacheTest, OnlyAThumbnailMadeForThisFileIsTaken)
{
    const ThumbnailCache cache(m_root);
    const auto source = cache.source(m_photo);
    ASSERT_TRUE(source);
    const QString uri = QString::fromLatin1(source->uri);
    const QString path = standardThumbnailPath(m_root, "normal", m_photo);
    const QString size = QString::number(source->size);
    const QByteArray good = pngWithText(
        picture(128, 96), { { "Thumb::URI", uri }, { "Thumb::MTime", "1700000000" } });
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool taken;
    } cases[] = {
        { "another program's, without the optional fields", good, true },
        { "with a matching size and a fraction of a second",
            pngWithText(picture(128, 96),
                { { "Thumb::URI", uri }, { "Thumb::MTime", "1700000000.25" },
                    { "Thumb::Size", size } }),
            true },
        { "another file's",
            pngWithText(picture(128, 96),
                { { "Thumb::URI", "file:///elsewhere/other.jpg" },
                    { "Thumb::MTime", "1700000000" } }),
            false },
        { "no text fields", pngWithText(picture(128, 96), {}), false },
        { "no modification time", pngWithText(picture(128, 96), { { "Thumb::URI", uri } }), false },
        { "a different file size",
            pngWithText(picture(128, 96),
                { { "Thumb::URI", uri }, { "Thumb::MTime", "1700000000" },
                    { "Thumb::Size", "12" } }),
            false },
        { "too large for its class",
            pngWithText(
                picture(300, 200), { { "Thumb::URI", uri }, { "Thumb::MTime", "1700000000" } }),
            false },
        { "cut short", good.left(good.size() - 20), false },
        { "not a PNG", QByteArray("GIF89a not a thumbnail at all"), false },
        { "empty", QByteArray(), false },
    };
    for (const Case &c : cases) {
        writeThumbnail(path, c.bytes);
        EXPECT_EQ(!cache.find(*source, ThumbnailClass::Normal).isNull(), c.taken) << c.what;
    }
}

TEST_F(ThumbnailCacheTest, SmallPicturesKeepTheirSizeAndShortDecodesAreNotStored)
{
    const ThumbnailCache cache(m_root);
    const auto source = cache.source(m_photo);
    ASSERT_TRUE(source);
    // A picture smaller than the class is stored at its own size, not blown up.
    ASSERT_TRUE(cache.store(*source, ThumbnailClass::Large, picture(100, 50), QSize(100, 50)));
    EXPECT_EQ(cache.find(*source, ThumbnailClass::Large).size(), QSize(100, 50));
    // A decode at one eighth of 800 x 600 is too small for a normal thumbnail: nothing is
    // written, so no program is handed a blurred one.
    EXPECT_FALSE(cache.store(*source, ThumbnailClass::Normal, picture(100, 75), QSize(800, 600)));
    EXPECT_FALSE(QFile::exists(standardThumbnailPath(m_root, "normal", m_photo)));
}

TEST_F(ThumbnailCacheTest, OlderThumbnailIsReplacedOwnerOnly)
{
    const ThumbnailCache cache(m_root);
    const auto source = cache.source(m_photo);
    ASSERT_TRUE(source);
    const QString path = standardThumbnailPath(m_root, "normal", m_photo);
    writeThumbnail(path, "stale");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_TRUE(cache.store(*source, ThumbnailClass::Normal, picture(800, 600), QSize(800, 600)));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_FALSE(cache.find(*source, ThumbnailClass::Normal).isNull());
}

TEST_F(ThumbnailCacheTest, FilesOfExcludedFoldersAndTheCacheAreNeverCached)
{
    const QString extraction = m_dir.filePath(QStringLiteral("~TEMPARCH-1000"));
    ASSERT_TRUE(QDir().mkpath(extraction));
    const QString inArchive = extraction + QStringLiteral("/中の写真.jpg");
    ASSERT_TRUE(QFile::copy(m_photo, inArchive));
    const ThumbnailCache cache(m_root, { extraction });
    EXPECT_FALSE(cache.source(inArchive));
    // Even a source taken elsewhere is refused for such a file.
    const ThumbnailCache unaware(m_root);
    const auto source = unaware.source(inArchive);
    ASSERT_TRUE(source);
    EXPECT_FALSE(cache.store(*source, ThumbnailClass::Normal, picture(800, 600), QSize(800, 600)));
    EXPECT_FALSE(QDir(m_root).exists());

    // A thumbnail is not a picture to make a thumbnail of; a folder is no file at all.
    ASSERT_TRUE(cache.store(
        *cache.source(m_photo), ThumbnailClass::Normal, picture(800, 600), QSize(800, 600)));
    EXPECT_FALSE(cache.source(standardThumbnailPath(m_root, "normal", m_photo)));
    EXPECT_FALSE(cache.source(m_dir.path()));
    EXPECT_FALSE(cache.source(m_dir.filePath("missing.jpg")));
    // A relative name is taken from the working folder, like any other.
    EXPECT_EQ(cache.source(QDir::current().relativeFilePath(m_photo))->path, m_photo);
}

TEST_F(ThumbnailCacheTest, WorkerThreadsShareOneCache)
{
    const ThumbnailCache cache(m_root);
    std::vector<QString> photos;
    for (int i = 0; i < 8; ++i) {
        photos.push_back(m_dir.filePath(QStringLiteral("photo %1.jpg").arg(i)));
        ASSERT_TRUE(QFile::copy(m_photo, photos.back()));
    }
    // Every thread makes the folders and writes the same and different thumbnails at once.
    std::vector<int> found(photos.size() * 4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            const QImage decoded = picture(200, 150);
            for (size_t i = 0; i < photos.size(); ++i) {
                const auto source = cache.source(photos[i]);
                if (source
                    && cache.store(*source, ThumbnailClass::Normal, decoded, QSize(800, 600)))
                    found[t * photos.size() + i]
                        = !cache.find(*source, ThumbnailClass::Normal).isNull();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i], 1) << i;
    EXPECT_EQ(QDir(m_root + "/normal").entryList(QDir::Files).size(), int(photos.size()));
}
