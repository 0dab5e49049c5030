// TSlideShow: shows the JPEG and bitmap pictures of a folder one after the other in a
// window of its own, timed or stepped by hand, with background music, and returns when
// the user stops it or the pictures run out. The owner window is hidden while it runs.
#pragma once

#include "browser/core/file_types.h"
#include "platform/music_player.h"
#include "slideshow/core/music_cycle.h"
#include "slideshow/core/slide_steps.h"
#include "slideshow/slide_renderer.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QEventLoop;
class QWidget;

namespace korimo {

class SlideRenderThread;
class TSlideWindow;

class TSlideShow : public QObject
{
    Q_OBJECT
public:
    // owner: the window hidden and disabled while the show runs (may be none).
    explicit TSlideShow(QWidget *owner = nullptr);
    ~TSlideShow() override;

    // --- published properties
    // The player of the music; cleared when the player is destroyed.
    void SetPlayer(MusicPlayer *player) { m_player = player; }
    MusicPlayer *MediaPlayer() const { return m_player; }
    TDispStyle ShowStyle = dsWindow;
    bool ShowFileName = false;
    int ShowTime = 1000; // milliseconds per slide; 0 or less: no waiting
    QStringList BGM; // music files in play order
    bool BGMEnabled = false;
    QString Directory; // the folder whose pictures are shown
    bool Loop = false;
    TStrechType StrechType = stNone;
    bool ShowManual = false;
    int SortType = fsName;
    QColor BackColor = Qt::black;
    QFont Font;
    QColor FontColor = Qt::white;

    // --- state
    // Full path of the slide shown last.
    QString CurrentFile;
    // How the last show ended.
    TRunStatus RunStatus() const { return m_steps ? m_steps->RunStatus() : rsNone; }
    int MusicIndex() const { return m_musicIndex; }
    // The slide window while a show runs.
    TSlideWindow *slideWindow() const { return m_window.get(); }
    bool running() const { return bool(m_window); }

    // Runs the whole show; returns when it ends.
    void Execute();

    void StartMusic();
    void StopMusic();
    void NextMusic();
    // Plays one music entry; true when it was handed to the player.
    bool PlayAtFileType(const QString &path);

signals:
    // A slide is on the screen.
    void slideShown(int index, const QString &path);
    // A music entry was handed to the player.
    void musicStarted(int index, const QString &path);

private:
    struct Pending
    {
        quint64 Serial = 0;
        QString Path;
        QSize Client;
        std::optional<SlideResult> Result;
    };

    void createWindow(QWidget *owner);
    void finish(QWidget *owner);
    bool showSlide(int index);
    Pending requestSlide(int index);
    void readAhead();
    void slideRendered(const SlideResult &result);
    void windowResized();
    void waitFor(const std::function<bool()> &done);
    void wake();

    void NextSlideIMage();
    void FormKeyPress(int virtualKey);
    void MouseDown(TSlideButton button);
    void FormClose();

    void PlayerNotify();
    void PlayerFailed();
    void playFrom(std::optional<int> index);

    QPointer<MusicPlayer> m_player;
    int m_musicIndex = 0;
    MusicCycle m_cycle;
    bool m_musicOn = false;
    std::vector<QMetaObject::Connection> m_playerLinks;

    QTimer m_timer;
    std::unique_ptr<TSlideWindow> m_window;
    std::vector<SlideEntry> m_slides;
    std::optional<SlideSteps> m_steps;
    std::unique_ptr<SlideRenderThread> m_renderer;
    quint64 m_serial = 0;
    Pending m_current; // the slide shown, or about to be
    // The slides after it, read ahead in show order: a slide that takes long to read
    // (or a moment the worker gets no processor) is made up for by the others.
    std::vector<Pending> m_ahead;
    QEventLoop *m_wait = nullptr;
    QPoint m_ownerPos;
};

} // namespace korimo
