// TJpegGrid: painting the visible cells.
#include "browser/jpeg_grid.h"

#include "browser/grid_icons.h"

#include <QPaintEvent>
#include <QPainter>

namespace korimo {

QColor TJpegGrid::GridColor() const
{
    return viewport()->palette().color(QPalette::Base);
}

void TJpegGrid::paintEvent(QPaintEvent *event)
{
    // m_topRow stays -1 until the grid has a layout.
    if (m_topRow < 0)
        return;
    QPainter painter(viewport());
    const int first = m_topRow * m_columns;
    // One row beyond the page covers a partly shown bottom row: top row 3, 4 columns and 5 page
    // rows give cells 12 to 35, capped at the file count.
    const int end = std::min(GetFileCount(), first + (PageRows() + 1) * m_columns);
    for (int i = first; i < end; ++i) {
        const QRect rect = CellRect(i);
        // Only cells meeting the update rectangle are drawn, so InvalidateCell repaints a single
        // cell.
        if (rect.intersects(event->rect()))
            DrawCell(painter, i, rect);
    }
}

void TJpegGrid::DrawCell(QPainter &painter, int index, QRect rect)
{
    const QPalette &pal = palette();
    QColor brush = GridColor();
    QColor text = pal.color(QPalette::ButtonText);
    const QImage picture = CachedThumbnail(index);
    const bool selected = m_list.GetSelected(index);
    if (selected) {
        brush = pal.color(m_hasFocus ? QPalette::Highlight : QPalette::Dark);
        text = pal.color(QPalette::HighlightedText);
    }
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, brush);

    // A one-pixel sunken frame.
    painter.setPen(pal.color(QPalette::Dark));
    // Dark top and left edges with light bottom and right edges make the frame look sunken.
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    // The content sits 2 pixels inside the frame, 1 more inside the dotted focus rectangle, then
    // BorderWidth more.
    rect.adjust(2, 2, -2, -2);
    if (selected && m_hasFocus) {
        painter.setPen(QPen(text, 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    }
    rect.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);

    // The caption, a JPEG file's without its extension, centred while it fits.
    const std::string path = m_list.GetFullPath(index);
    QString caption = GetFileName(index);
    if (FileExtType(path) == ftJPEG) {
        const int dot = caption.lastIndexOf(u'.');
        if (dot >= 0)
            caption.truncate(dot);
    }
    const QFontMetrics metrics = fontMetrics();
    // Half the spare width: a width of 76 and a caption of 50 give (76 - 50 + 1) / 2 = 13; a wider
    // caption starts at the left edge.
    const int offset = std::max(0, (rect.width() - metrics.horizontalAdvance(caption) + 1) / 2);
    // Caption and picture are clipped to the inner rectangle, not to the frame.
    painter.setClipRect(rect);
    painter.setPen(text);
    painter.drawText(rect.left() + offset, rect.top() + metrics.ascent(), caption);

    const int captionHeight = metrics.height();
    if (!picture.isNull()) {
        // The picture's top-left corner sits just below the caption.
        painter.drawImage(rect.left(), rect.top() + captionHeight, picture);
    } else if (!needsThumbnail(index)) {
        // Nothing to show, or nothing that could be shown: the kind's picture.
        const TFileExtType media = FileMediaType(path);
        // No thumbnail is awaited here: the file is empty, neither JPEG nor BMP, its thumbnail
        // failed, or it lies outside the cache window. Pending cells show only caption and frame.
        const QPixmap &icon = gridIcon(media == ftMOVIE ? GridIcon::Film
                : media == ftAUDIO                      ? GridIcon::Music
                                                        : GridIcon::Caution);
        // Centred in the space below the caption.
        const int x = rect.left() + (rect.width() - icon.width()) / 2;
        const int y
            = rect.top() + captionHeight + (rect.height() - captionHeight - icon.height()) / 2;
        painter.drawPixmap(x, y, icon);
    }
    // The clip and pen go back to what they were, so the next cell starts from the painter's
    // earlier state.
    painter.restore();
}

} // namespace korimo
