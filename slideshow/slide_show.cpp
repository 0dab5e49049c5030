#include "slideshow/slide_show.h"

#include "slideshow/slide_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStorageInfo>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace korimo {

TSlideShow::TSlideShow(QWidget *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("SlideShow1"));
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TSlideShow::NextSlideIMage);
}

TSlideShow::~TSlideShow()
{
    StopMusic();
}

void TSlideShow::Execute()
{
    if (m_window)
        return;
    QWidget *owner = qobject_cast<QWidget *>(parent());
    // Whatever way the show ends, also by an exception on the way, the owner comes back
    // and the slide window goes.
    struct Finish
    {
        TSlideShow *show;
        QWidget *owner;
        ~Finish() { show->finish(owner); }
    } finishGuard { this, owner };

    if (owner) {
        m_ownerPos = owner->pos();
        owner->hide();
        owner->setEnabled(false);
    }
    m_timer.setInterval(std::max(ShowTime, 0));
    if (!m_renderer) {
        m_renderer = std::make_unique<SlideRenderThread>();
        connect(m_renderer.get(), &SlideRenderThread::rendered, this, &TSlideShow::slideRendered);
    }
    createWindow(owner);

    m_slides = BuildSlideList(QFile::encodeName(Directory).toStdString(), SortType);
    m_steps.emplace(int(m_slides.size()), Loop, ShowManual, ShowTime);
    if (m_slides.empty())
        return;
    if (BGMEnabled)
        StartMusic();

    while (const std::optional<int> index = m_steps->NextSlide()) {
        CurrentFile = QFile::decodeName(QByteArray::fromStdString(m_slides[size_t(*index)].Path));
        m_timer.stop();
        if (!showSlide(*index))
            break; // closed while the picture was still being read
        m_window->setWindowTitle(CurrentFile);
        if (m_steps->TimerWanted())
            m_timer.start();
        // Only now the worker wakes for the next slides: woken earlier, it takes the
        // processor from this thread before the timer runs, and every interval grows.
        readAhead();
        emit slideShown(*index, CurrentFile);
        if (m_steps->WaitsOnSlide())
            waitFor([this] { return m_steps->RunStatus() != rsNone; });
        // Also a show without a display time takes its keys on every slide, so Esc ends
        // it and the window keeps painting.
        QCoreApplication::processEvents();
        if (m_steps->Ended())
            break;
    }
}

void TSlideShow::createWindow(QWidget *owner)
{
    m_window = std::make_unique<TSlideWindow>();
    QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QSize size(area.width() * 2 / 3, area.height() * 2 / 3);
    m_window->setScreen(screen);
    m_window->setFont(Font);
    m_window->setTextColor(FontColor);
    m_window->setBackColor(BackColor);
    m_window->resize(size);
    m_window->move(area.x() + (area.width() - size.width()) / 2,
        area.y() + (area.height() - size.height()) / 2);
    connect(m_window.get(), &TSlideWindow::keyDown, this, &TSlideShow::FormKeyPress);
    connect(m_window.get(), &TSlideWindow::mouseDown, this, &TSlideShow::MouseDown);
    connect(m_window.get(), &TSlideWindow::closeRequested, this, &TSlideShow::FormClose);
    connect(m_window.get(), &TSlideWindow::resized, this, &TSlideShow::windowResized);
    switch (ShowStyle) {
    case dsScreen:
        m_window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_window->setCursor(Qt::BlankCursor);
        m_window->showFullScreen();
        break;
    case dsWindowCenter:
        m_window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        m_window->show();
        break;
    case dsWindow:
        m_window->show();
        break;
    }
    m_window->raise();
    m_window->activateWindow();
}

void TSlideShow::finish(QWidget *owner)
{
    m_timer.stop();
    StopMusic();
    if (m_renderer)
        m_renderer->dropQueued(m_serial + 1);
    // The owner is back before the slide window goes, so the application never sees its
    // last window close.
    if (owner) {
        owner->setEnabled(true);
        owner->show();
        // Back where it was: a window manager may place a window shown again anew, once
        // it is on the screen.
        if (QWindow *window = owner->windowHandle())
            window->setFramePosition(m_ownerPos);
        owner->raise();
        owner->activateWindow();
    }
    m_window.reset();
    m_slides.clear();
    m_current = Pending();
    m_ahead.clear();
}

TSlideShow::Pending TSlideShow::requestSlide(int index)
{
    Pending pending;
    pending.Serial = ++m_serial;
    pending.Path = QFile::decodeName(QByteArray::fromStdString(m_slides[size_t(index)].Path));
    pending.Client = m_window->size();
    SlideRequest request;
    request.Serial = pending.Serial;
    request.Path = pending.Path;
    request.Type = m_slides[size_t(index)].Type;
    request.Client = pending.Client;
    request.Strech = StrechType;
    m_renderer->request(request);
    return pending;
}

void TSlideShow::readAhead()
{
    constexpr int kReadAhead = 2;
    const QSize client = m_window->size();
    for (const int index : m_steps->Upcoming(kReadAhead)) {
        const QString path
            = QFile::decodeName(QByteArray::fromStdString(m_slides[size_t(index)].Path));
        const bool pending = std::any_of(m_ahead.begin(), m_ahead.end(),
            [&](const Pending &p) { return p.Path == path && p.Client == client; });
        if (!pending)
            m_ahead.push_back(requestSlide(index));
    }
}

bool TSlideShow::showSlide(int index)
{
    // A slide read ahead is used when it was read for this window size.
    const QSize client = m_window->size();
    const auto ahead = std::find_if(m_ahead.begin(), m_ahead.end(),
        [&](const Pending &p) { return p.Path == CurrentFile && p.Client == client; });
    if (ahead != m_ahead.end()) {
        m_current = std::move(*ahead);
        m_ahead.erase(m_ahead.begin(), ahead + 1);
    } else {
        m_current = requestSlide(index);
    }
    waitFor([this] { return m_current.Result || m_steps->RunStatus() == rsStop; });
    if (!m_current.Result)
        return false;
    m_window->setFileName(ShowFileName ? QFileInfo(CurrentFile).fileName() : QString());
    m_window->setSlide(*m_current.Result);
    m_window->repaint();
    return true;
}

void TSlideShow::slideRendered(const SlideResult &result)
{
    if (result.Serial == m_current.Serial) {
        // The first picture of a slide, or the slide fitted again to a resized window.
        const bool refit = m_current.Result.has_value();
        m_current.Result = result;
        if (refit && m_window)
            m_window->setSlide(result);
        wake();
        return;
    }
    for (Pending &p : m_ahead)
        if (p.Serial == result.Serial)
            p.Result = result;
}

void TSlideShow::windowResized()
{
    if (!m_steps || !m_current.Serial || m_window->size() == m_current.Client)
        return;
    // Slides made for the old size are dropped and the current one is read again for
    // the new size (a window manager may size a full-screen window only after the first
    // slide was asked for); the old picture, if any, shows until its successor arrives.
    m_renderer->dropQueued(m_serial + 1);
    Pending refit = requestSlide(m_steps->Index());
    refit.Result = m_current.Result;
    m_current = std::move(refit);
    m_ahead.clear();
    if (m_current.Result)
        readAhead();
}

void TSlideShow::waitFor(const std::function<bool()> &done)
{
    while (!done()) {
        QEventLoop loop;
        m_wait = &loop;
        loop.exec();
        m_wait = nullptr;
    }
}

void TSlideShow::wake()
{
    if (m_wait)
        m_wait->quit();
}

void TSlideShow::NextSlideIMage()
{
    if (!m_steps)
        return;
    m_steps->TimerFired();
    wake();
}

void TSlideShow::FormKeyPress(int virtualKey)
{
    if (!m_steps)
        return;
    if (m_steps->KeyDown(virtualKey) == scNextMusic)
        NextMusic();
    wake();
}

void TSlideShow::MouseDown(TSlideButton button)
{
    m_timer.stop();
    if (!m_steps)
        return;
    m_steps->MouseDown(button);
    wake();
}

void TSlideShow::FormClose()
{
    m_timer.stop();
    if (!m_steps)
        return;
    m_steps->Closed();
    wake();
}

// --- background music

void TSlideShow::StartMusic()
{
    if (!m_player || BGM.isEmpty())
        return;
    StopMusic();
    m_playerLinks.push_back(
        connect(m_player, &MusicPlayer::finished, this, &TSlideShow::PlayerNotify));
    m_playerLinks.push_back(
        connect(m_player, &MusicPlayer::failed, this, &TSlideShow::PlayerFailed));
    m_musicOn = true;
    m_cycle.Reset(int(BGM.size()));
    playFrom(m_cycle.Start());
}

void TSlideShow::StopMusic()
{
    for (const QMetaObject::Connection &link : m_playerLinks)
        disconnect(link);
    m_playerLinks.clear();
    m_musicOn = false;
    m_musicIndex = 0;
    if (m_player && m_player->isOpen())
        m_player->stop();
}

void TSlideShow::NextMusic()
{
    if (!m_player || !m_player->isOpen() || !m_musicOn)
        return;
    m_player->stop();
    // A stopped piece reports its end as a finished one does: after this key is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_musicOn)
                PlayerNotify();
        },
        Qt::QueuedConnection);
}

void TSlideShow::PlayerNotify()
{
    if (m_musicOn)
        playFrom(m_cycle.Completed());
}

void TSlideShow::PlayerFailed()
{
    if (m_musicOn)
        playFrom(m_cycle.Failed());
}

void TSlideShow::playFrom(std::optional<int> index)
{
    // Entries that cannot even be handed over are skipped here; one that fails later
    // comes back through PlayerFailed. A round in which none plays ends the music.
    while (index && m_musicOn) {
        m_musicIndex = *index;
        if (PlayAtFileType(BGM[*index])) {
            emit musicStarted(*index, BGM[*index]);
            return;
        }
        index = m_cycle.Failed();
    }
}

bool TSlideShow::PlayAtFileType(const QString &path)
{
    if (!m_player)
        return false;
    m_player->stop();
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    const QString label = QStorageInfo(info.absolutePath()).name();
    const std::optional<MusicSource> source = MusicSourceFor(
        QFile::encodeName(info.absoluteFilePath()).toStdString(), label.toStdString());
    if (!source)
        return false;
    const QUrl url = source->CdTrack ? QUrl(QStringLiteral("cdda://%1").arg(source->Track))
                                     : QUrl::fromLocalFile(info.absoluteFilePath());
    return m_player->play(url);
}

} // namespace korimo
