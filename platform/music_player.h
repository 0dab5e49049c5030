// MusicPlayer: background music over Qt Multimedia, sound only. Each piece gets a player
// of its own, so a notice from a piece that was stopped never reaches the next one; the
// end of a piece and a piece that turns out unplayable are reported on the GUI thread.
#pragma once

#include <QObject>
#include <QUrl>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace korimo {

class MusicPlayer : public QObject
{
    Q_OBJECT
public:
    explicit MusicPlayer(QObject *parent = nullptr);
    ~MusicPlayer() override;

    // Stops what plays and starts url (a file, or "cdda://N" for a CD track). False when
    // the back end refuses it at once; a piece it cannot decode is reported by failed().
    bool play(const QUrl &url);
    // Stops playing and releases the piece; no notice follows.
    void stop();
    // A piece is open (playing, or about to).
    bool isOpen() const { return bool(m_player); }
    bool isPlaying() const;
    QUrl source() const { return m_source; }
    qint64 positionMs() const;

signals:
    // The piece played to its end.
    void finished();
    // The piece cannot be played (no such track, a format the back end cannot decode).
    void failed();

private:
    void release();
    void reportFailure();

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    QUrl m_source;
    bool m_reported = false; // the piece's end or failure was told
    bool m_starting = false; // inside play()
};

} // namespace korimo
