#include "app/startup_probe.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace korimo {

namespace {

class FirstPaintWatcher : public QObject
{
public:
    FirstPaintWatcher(QMainWindow &window, std::function<void()> onFirstPaint)
        : QObject(&window)
        , m_onFirstPaint(std::move(onFirstPaint))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            watched->removeEventFilter(this);
            // Runs once the paint has finished and reached the screen.
            QTimer::singleShot(0, this, m_onFirstPaint);
        }
        return false;
    }

private:
    std::function<void()> m_onFirstPaint;
    bool m_seen = false;
};

void takeScreenshot(QMainWindow &window, const QString &file, int menuIndex)
{
    const QList<QAction *> menus = window.menuBar()->actions();
    if (menuIndex >= 0 && menuIndex < menus.size()) {
        window.activateWindow();
        window.menuBar()->setActiveAction(menus[menuIndex]);
    }
    // KORIMO_SCREENSHOT_DELAY (ms) leaves time for what needs it, a movie starting to play.
    bool ok = false;
    int delay = qEnvironmentVariableIntValue("KORIMO_SCREENSHOT_DELAY", &ok);
    if (!ok || delay < 0)
        delay = 400;
    QTimer::singleShot(delay, &window, [file] {
        QScreen *screen = QGuiApplication::primaryScreen();
        screen->grabWindow(0).save(file);
        QApplication::quit();
    });
}

} // namespace

void installStartupProbe(QMainWindow &window)
{
    const QString screenshot = qEnvironmentVariable("KORIMO_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        bool ok = false;
        int menu = qEnvironmentVariableIntValue("KORIMO_SCREENSHOT_MENU", &ok);
        if (!ok)
            menu = -1;
        new FirstPaintWatcher(window, [&window, screenshot, menu] {
            // Gives the window manager and the fonts a moment before the picture.
            QTimer::singleShot(300, &window,
                [&window, screenshot, menu] { takeScreenshot(window, screenshot, menu); });
        });
    } else if (qEnvironmentVariableIntValue("KORIMO_QUIT_AFTER_PAINT") != 0) {
        // Ends at once, without closing the window: what is timed is the way up only.
        new FirstPaintWatcher(window, [] {
            std::fflush(nullptr);
            std::_Exit(0);
        });
    }
}

} // namespace korimo
