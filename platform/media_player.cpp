#include "platform/media_player.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

namespace korimo {

MediaPlayer::MediaPlayer(QObject *parent)
    : QObject(parent)
{
}

MediaPlayer::~MediaPlayer()
{
    close();
}

void MediaPlayer::ensurePlayer()
{
    if (m_player)
        return;
    m_player = std::make_unique<QMediaPlayer>();
    // The back end reports internal stream errors unless an audio output is attached;
    // without a sound device it plays silently.
    m_audio = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_audio.get());
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this,
        [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                emit finished();
        });
}

bool MediaPlayer::open(const QString &path, QWidget *display, int timeoutMs)
{
    close();
    if (!QFileInfo(path).isFile())
        return false;
    ensurePlayer();
    if (display) {
        m_video = new QVideoWidget(display);
        m_video->setAspectRatioMode(Qt::IgnoreAspectRatio);
        m_video->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_video->setGeometry(m_displayRect);
        m_player->setVideoOutput(m_video.data());
        // Many files tell their picture size only with the first frame. The sink raises
        // its signal while it holds its own lock, so the size is asked for afterwards.
        // The sink is the call's context: closing deletes the sink (and closing itself
        // makes it report a size change), and a queued call to a deleted context is
        // dropped instead of running on freed memory.
        QPointer<QVideoSink> sink = m_video->videoSink();
        connect(
            sink, &QVideoSink::videoSizeChanged, sink,
            [this, sink] {
                if (!sink)
                    return;
                const QSize size = sink->videoSize();
                if (m_open && size.isValid() && size != m_movieSize) {
                    m_movieSize = size;
                    emit movieSizeChanged(size);
                }
            },
            Qt::QueuedConnection);
    }
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto watch = connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, &loop,
        [&loop](QMediaPlayer::MediaStatus status) {
            if (status != QMediaPlayer::LoadingMedia)
                loop.quit();
        });
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia) {
        timeout.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(watch);
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    if (status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::NoMedia
        || status == QMediaPlayer::LoadingMedia || m_player->error() != QMediaPlayer::NoError) {
        close();
        return false;
    }
    m_open = true;
    const QVariant resolution = m_player->metaData().value(QMediaMetaData::Resolution);
    m_movieSize
        = m_player->hasVideo() && resolution.toSize().isValid() ? resolution.toSize() : QSize();
    if (m_video)
        m_video->setVisible(m_player->hasVideo());
    return true;
}

void MediaPlayer::close()
{
    m_open = false;
    m_movieSize = QSize();
    if (m_player) {
        m_player->stop();
        m_player->setVideoOutput(static_cast<QObject *>(nullptr));
        m_player->setSource(QUrl());
    }
    delete m_video.data();
}

void MediaPlayer::play()
{
    if (m_open)
        m_player->play();
}

void MediaPlayer::stop()
{
    // Stopping keeps the position, as a pause would: a click plays on from there.
    if (m_open)
        m_player->pause();
}

bool MediaPlayer::isPlaying() const
{
    return m_open && m_player->playbackState() == QMediaPlayer::PlayingState;
}

qint64 MediaPlayer::lengthMs() const
{
    return m_open ? m_player->duration() : 0;
}

qint64 MediaPlayer::positionMs() const
{
    return m_open ? m_player->position() : 0;
}

void MediaPlayer::setDisplayRect(const QRect &rect)
{
    m_displayRect = rect;
    if (m_video)
        m_video->setGeometry(rect);
}

bool MediaPlayer::hasVideo() const
{
    return m_open && m_player->hasVideo();
}

} // namespace korimo
