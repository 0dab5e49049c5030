// MediaPlayer: movies and sounds for the picture view, over Qt Multimedia. It is created
// on first use (the multimedia back end is slow to start) and plays a movie inside a
// rectangle of a display widget.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;
class QWidget;

namespace korimo {

class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    explicit MediaPlayer(QObject *parent = nullptr);
    ~MediaPlayer() override;

    // Opens a file and waits (at most timeoutMs) until its length is known; false when
    // the back end cannot open it. The movie, if any, is drawn into display.
    bool open(const QString &path, QWidget *display, int timeoutMs = 5000);
    void close();
    bool isOpen() const { return m_open; }
    void play();
    void stop();
    bool isPlaying() const;
    qint64 lengthMs() const;
    qint64 positionMs() const;
    // The movie's natural size (empty for sounds, or until the first frame tells it).
    QSize movieSize() const { return m_movieSize; }
    // Where the movie is drawn, in the display widget's coordinates.
    void setDisplayRect(const QRect &rect);
    QRect displayRect() const { return m_displayRect; }
    bool hasVideo() const;

signals:
    // The movie's size became known after opening (some files tell it with their first
    // frame only).
    void movieSizeChanged(QSize size);
    // Playback reached the end.
    void finished();

private:
    void ensurePlayer();

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    QPointer<QVideoWidget> m_video;
    QSize m_movieSize;
    QRect m_displayRect;
    bool m_open = false;
};

} // namespace korimo
