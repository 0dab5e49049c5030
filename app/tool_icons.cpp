/*
 * Provides the toolbar's 16-pixel pictures. paint draws each ToolIcon in code, and toolIcon
 * prefers the desktop icon theme for the common commands themeName knows, with the drawing as
 * fallback. applyStandardIcons does the same for actions found by object name under a window.
 * programIcon loads the program's icon from resource PNGs at fixed sizes.
 */
#include "app/tool_icons.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <optional>

namespace korimo {

namespace {

constexpr int kSide = 16;

const QColor kInk(40, 40, 40);
const QColor kPaper(250, 250, 245);
const QColor kBlue(40, 90, 170);
const QColor kFolder(230, 180, 60);

void drawPage(QPainter &p, const QRectF &r)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(r);
}

void drawFolder(QPainter &p, bool open)
{
    p.setPen(kInk);
    p.setBrush(kFolder);
    // Coordinates ending in .5 put 1-pixel outlines on pixel centres, so antialiasing keeps them
    // sharp; the small rectangle is the folder's tab.
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
    if (open) {
        p.setBrush(kFolder.lighter(125));
        // An open folder adds a lighter slanted front over the body.
        p.drawPolygon(QPolygonF({ { 3.5, 7.5 }, { 15.5, 7.5 }, { 13.5, 13.5 }, { 1.5, 13.5 } }));
    }
}

void drawMagnifier(QPainter &p, bool plus)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
    p.setPen(QPen(kBlue, 1.5));
    // The horizontal bar is the minus; the plus adds the vertical one.
    p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
    if (plus)
        p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
}

void drawGrid(QPainter &p, int cells)
{
    // With 3 cells each step is 14/3, about 4.67. Each cell is drawn one unit smaller to leave a
    // gap, and colours alternate by the parity of x + y.
    const qreal step = 14.0 / cells;
    p.setPen(kInk);
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            p.setBrush(((x + y) % 2) ? kBlue.lighter(160) : kFolder.lighter(130));
            p.drawRect(QRectF(1.5 + x * step, 1.5 + y * step, step - 1, step - 1));
        }
    }
}

void paint(QPainter &p, ToolIcon which)
{
    switch (which) {
    case ToolIcon::Exit:
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(QRectF(2.5, 1.5, 8, 13));
        p.setPen(QPen(QColor(190, 40, 40), 2));
        // A red arrow points right out of the page outline.
        p.drawLine(QPointF(7, 8), QPointF(14.5, 8));
        p.drawLine(QPointF(11.5, 5), QPointF(14.5, 8));
        p.drawLine(QPointF(11.5, 11), QPointF(14.5, 8));
        break;
    case ToolIcon::Open:
        drawFolder(p, true);
        break;
    case ToolIcon::Save:
        p.setPen(kInk);
        p.setBrush(kBlue);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        break;
    case ToolIcon::Slideshow:
        drawPage(p, QRectF(1.5, 2.5, 13, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPolygon(QPolygonF({ { 6, 5 }, { 11, 7.5 }, { 6, 10 } }));
        break;
    case ToolIcon::FolderHidden:
        drawFolder(p, false);
        break;
    case ToolIcon::FolderShown:
        drawFolder(p, true);
        break;
    case ToolIcon::Thumbnails:
        drawGrid(p, 3);
        break;
    case ToolIcon::ZoomPanel:
        drawPage(p, QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(QColor(190, 40, 40), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5.5, 5.5, 6, 5));
        break;
    case ToolIcon::EditPanel:
        drawPage(p, QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(9, 2, 5, 12));
        break;
    case ToolIcon::Copy:
        drawPage(p, QRectF(1.5, 1.5, 8, 10));
        drawPage(p, QRectF(6.5, 4.5, 8, 10));
        break;
    case ToolIcon::Paste:
        p.setPen(kInk);
        p.setBrush(kFolder);
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        drawPage(p, QRectF(6.5, 6.5, 8, 8));
        break;
    case ToolIcon::Undo: {
        p.setPen(QPen(kBlue, 2));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(4, 6);
        arc.cubicTo(10, 2, 16, 8, 10, 13);
        p.drawPath(arc);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        // The filled arrowhead at the start of the curve points left.
        p.drawPolygon(QPolygonF({ { 1, 6 }, { 6, 2 }, { 6, 10 } }));
        break;
    }
    case ToolIcon::Restore:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kFolder);
        p.drawEllipse(QRectF(1.5, 1.5, 7, 7));
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(3.5, 3.5, 3, 3));
        p.setPen(QPen(kFolder.darker(140), 2));
        p.drawLine(QPointF(7.5, 7.5), QPointF(14.5, 14.5));
        p.drawLine(QPointF(11.5, 11.5), QPointF(13.5, 9.5));
        // A ring with a hole and a shaft with two teeth, in a darker folder colour.
        p.drawLine(QPointF(13.5, 13.5), QPointF(15, 12));
        break;
    case ToolIcon::ZoomIn:
        drawMagnifier(p, true);
        break;
    case ToolIcon::ZoomOut:
        drawMagnifier(p, false);
        break;
    case ToolIcon::HidePanel:
        p.setPen(QPen(kInk, 1.5));
        // Two strokes meeting at (8, 10) form a downward chevron.
        p.drawLine(QPointF(4, 6), QPointF(8, 10));
        p.drawLine(QPointF(12, 6), QPointF(8, 10));
        break;
    }
}

// The icon theme's name for the commands every desktop program has; none for the
// program's own commands.
const char *themeName(ToolIcon which)
{
    switch (which) {
    case ToolIcon::Exit:
        return "application-exit";
    case ToolIcon::Open:
        return "document-open";
    case ToolIcon::Save:
        return "document-save";
    case ToolIcon::Copy:
        return "edit-copy";
    case ToolIcon::Paste:
        return "edit-paste";
    case ToolIcon::Undo:
        return "edit-undo";
    case ToolIcon::ZoomIn:
        return "zoom-in";
    case ToolIcon::ZoomOut:
        return "zoom-out";
    // Every other ToolIcon has no theme name and is always drawn.
    default:
        return nullptr;
    }
}

QIcon drawnIcon(ToolIcon which)
{
    // Only one 16-pixel bitmap, cleared first because a new pixmap's contents are undefined.
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, which);
    p.end();
    return QIcon(pixmap);
}

} // namespace

QIcon toolIcon(ToolIcon which)
{
    const char *name = themeName(which);
    // QIcon::fromTheme returns the fallback when the theme has no icon of that name, so the
    // drawing shows on desktops without one.
    return name ? QIcon::fromTheme(QString::fromLatin1(name), drawnIcon(which)) : drawnIcon(which);
}

void applyStandardIcons(QObject &window)
{
    struct Standard
    {
        const char *action;
        const char *theme;
        std::optional<ToolIcon> drawn; // where the theme has none
    };
    // Save and save-as are the save buttons' pictures too, after either has been chosen.
    static const Standard standards[] = { { "M_Open", "document-open", ToolIcon::Open },
        { "A_Save", "document-save", ToolIcon::Save },
        { "A_SaveAs", "document-save-as", ToolIcon::Save },
        { "M_Exit", "application-exit", ToolIcon::Exit },
        { "N_RealSize", "zoom-original", std::nullopt },
        { "ARotRight", "object-rotate-right", std::nullopt },
        { "ARotLeft", "object-rotate-left", std::nullopt },
        { "ARLSwap", "object-flip-horizontal", std::nullopt },
        { "AUDSwap", "object-flip-vertical", std::nullopt },
        { "M_Setup", "preferences-system", std::nullopt },
        { "M_Contents", "help-contents", std::nullopt },
        { "M_About", "help-about", std::nullopt } };
    for (const Standard &s : standards) {
        // findChild searches all descendants by object name; an action the window lacks is
        // skipped.
        auto *action = window.findChild<QAction *>(QString::fromLatin1(s.action));
        if (!action)
            continue;
        // Without a drawing, the action's current icon becomes the fallback, so the action keeps
        // what it had when the theme lacks the name.
        const QIcon fallback = s.drawn ? drawnIcon(*s.drawn) : action->icon();
        action->setIcon(QIcon::fromTheme(QString::fromLatin1(s.theme), fallback));
    }
}

QIcon programIcon()
{
    // The drawing the desktop shows for the program, rendered at the build into the
    // resources at every size the icon theme has.
    QIcon icon;
    for (int side : { 16, 22, 24, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/program/%1.png").arg(side), QSize(side, side));
    return icon;
}

} // namespace korimo
