#include "app/window_section.h"

#include "platform/profile_file.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace korimo {

namespace {

const QString kWindow = QStringLiteral("WINDOW");

// Wayland gives windows no say in where they appear.
bool windowsCanBePlaced()
{
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

QRect availableAreaAround(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QRect fitWindowRect(const QRect &saved, const QRect &available)
{
    if (available.isEmpty())
        return saved;
    QRect r(saved.topLeft(),
        QSize(std::min(saved.width(), available.width()),
            std::min(saved.height(), available.height())));
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() - r.height() + 1));
    return r;
}

void ReadWindowSection(const ProfileFile &ini, QWidget &window)
{
    if (!ini.SectionExists(kWindow))
        return;
    const QSize size(std::max(ini.ReadInteger(kWindow, "WIDTH", window.width()), 1),
        std::max(ini.ReadInteger(kWindow, "HEIGHT", window.height()), 1));
    const bool placed = windowsCanBePlaced() && ini.ValueExists(kWindow, "LEFT")
        && ini.ValueExists(kWindow, "TOP");
    const QPoint topLeft(ini.ReadInteger(kWindow, "LEFT", 0), ini.ReadInteger(kWindow, "TOP", 0));
    // The corner is the frame's, as move() takes it, and the size the client area's, as
    // resize() takes it; the borders in between are the desktop's to add.
    const QRect area = availableAreaAround(placed ? topLeft : QPoint());
    const QRect fitted = fitWindowRect(QRect(topLeft, size), area);
    window.resize(fitted.size().expandedTo(window.minimumSize()));
    if (placed)
        window.move(fitted.topLeft());
    if (ini.ReadBool(kWindow, "MAXIMIZED", false))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void WriteWindowSection(ProfileFile &ini, const QWidget &window)
{
    const bool maximized = window.isMaximized();
    // A maximised or full-screen window is remembered at the size it returns to.
    const QRect normal
        = maximized || window.isFullScreen() ? window.normalGeometry() : window.geometry();
    const QPoint frameOffset = window.geometry().topLeft() - window.frameGeometry().topLeft();
    ini.EraseSection(kWindow);
    if (windowsCanBePlaced()) {
        ini.WriteInteger(kWindow, "LEFT", normal.left() - frameOffset.x());
        ini.WriteInteger(kWindow, "TOP", normal.top() - frameOffset.y());
    }
    ini.WriteInteger(kWindow, "WIDTH", normal.width());
    ini.WriteInteger(kWindow, "HEIGHT", normal.height());
    ini.WriteBool(kWindow, "MAXIMIZED", maximized);
}

} // namespace korimo
