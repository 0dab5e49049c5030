#include "platform/music_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace korimo {

namespace {

// A player is released from inside its own signals (a piece that ends hands over to the
// next): it goes once control is back in the event loop.
void releaseLater(std::unique_ptr<QObject> object)
{
    if (object) {
        object->disconnect();
        object.release()->deleteLater();
    }
}

} // namespace

MusicPlayer::MusicPlayer(QObject *parent)
    : QObject(parent)
{
}

MusicPlayer::~MusicPlayer()
{
    // Not inside a signal of the player here: it can go at once, before its output.
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
    m_player.reset();
    m_audio.reset();
}

bool MusicPlayer::play(const QUrl &url)
{
    release();
    if (!url.isValid() || url.isEmpty())
        return false;
    m_player = std::make_unique<QMediaPlayer>();
    // Without an audio output the back end reports internal stream errors; without a
    // sound device it plays silently in real time.
    m_audio = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_audio.get());
    m_source = url;
    m_reported = false;
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this,
        [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::InvalidMedia)
                reportFailure();
            else if (status == QMediaPlayer::EndOfMedia && !m_reported && !m_starting) {
                m_reported = true;
                emit finished();
            }
        });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            reportFailure();
    });
    // The back end may tell of a failure while the piece is handed over; that is the
    // answer of this call, not a notice for later.
    m_starting = true;
    m_player->setSource(url);
    if (m_player->error() == QMediaPlayer::NoError)
        m_player->play();
    m_starting = false;
    if (m_reported || m_player->error() != QMediaPlayer::NoError
        || m_player->mediaStatus() == QMediaPlayer::InvalidMedia) {
        release();
        return false;
    }
    return true;
}

void MusicPlayer::reportFailure()
{
    // Both the status and the error tell of one failure; the owner hears it once.
    if (m_reported)
        return;
    m_reported = true;
    if (m_starting)
        return;
    // The failed piece is let go before anyone hears of it, so the player reads as
    // closed when nothing else is tried.
    release();
    emit failed();
}

void MusicPlayer::stop()
{
    release();
}

void MusicPlayer::release()
{
    if (m_player)
        m_player->stop();
    releaseLater(std::move(m_player));
    releaseLater(std::move(m_audio));
    m_source = QUrl();
}

bool MusicPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

qint64 MusicPlayer::positionMs() const
{
    return m_player ? m_player->position() : 0;
}

} // namespace korimo
