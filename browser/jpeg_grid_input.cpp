// TJpegGrid: keyboard, wheel, mouse, scroll bar and focus.
#include "browser/jpeg_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace korimo {

QChar keyPressCharacter(const QKeyEvent *event)
{
    const int key = event->key();
    // Qt's letter keys are consecutive codes, so with Ctrl held Key_A becomes 1 and Key_Z becomes
    // 26, whatever text the event carries.
    if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    switch (key) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    default:
        // Other keys give the first character of their text; keys without text, such as arrows or
        // F-keys, give a null QChar, which keyPressEvent does not emit.
        return event->text().isEmpty() ? QChar() : event->text().at(0);
    }
}

namespace {

// Division rounding down, so that a point left of or above the grid is no cell.
int floorDiv(int a, int b)
{
    // Truncating division would put x = -1 in column 0; here -1 with b = 80 gives -((1 + 79) / 80)
    // = -1. b must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

void TJpegGrid::keyPressEvent(QKeyEvent *event)
{
    // With no selection (-1), Home and Right both give 0, and Down gives m_columns - 1.
    int s = m_selIndex;
    switch (event->key()) {
    case Qt::Key_PageUp:
        s -= PageRows() * m_columns;
        break;
    case Qt::Key_PageDown:
        s += PageRows() * m_columns;
        break;
    case Qt::Key_End:
        s = GetFileCount() - 1;
        break;
    case Qt::Key_Home:
        s = 0;
        break;
    case Qt::Key_Left:
        s -= 1;
        break;
    case Qt::Key_Up:
        s -= m_columns;
        break;
    case Qt::Key_Right:
        s += 1;
        break;
    case Qt::Key_Down:
        s += m_columns;
        break;
    default:
        break;
    }
    // A move past either end is dropped, not clamped: with 10 files and 4 columns, Down from 7
    // gives 11 and changes nothing. The key's character is still emitted.
    if (s != m_selIndex && s >= 0 && s < GetFileCount())
        SetSelected(s);
    const QChar c = keyPressCharacter(event);
    if (!c.isNull())
        emit OnKeyPress(this, c);
    event->accept();
}

void TJpegGrid::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    // One row per wheel event, whatever the size of the delta; a positive delta moves the view up.
    SetTopRow(m_topRow - (delta > 0 ? 1 : -1));
    event->accept();
}

void TJpegGrid::scrollBarAction(int action)
{
    // The scroll bar's "bottom" shows the last page rather than the last row alone.
    if (action == QAbstractSlider::SliderToMaximum)
        verticalScrollBar()->setSliderPosition(m_rowCount - PageRows() + 1);
}

void TJpegGrid::mousePressEvent(QMouseEvent *event)
{
    // Only the middle button takes focus on press; a left click takes it on release.
    if (event->button() == Qt::MiddleButton)
        setFocus(Qt::MouseFocusReason);
    m_downButton = event->button();
    m_downPoint = event->position().toPoint();
    event->accept();
}

void TJpegGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must also fall inside the viewport, but the cell is taken from the press point.
    const bool click = m_downButton == Qt::LeftButton && event->button() == Qt::LeftButton
        && viewport()->rect().contains(event->position().toPoint());
    m_downButton = Qt::NoButton;
    if (!click)
        return;
    const int column = floorDiv(m_downPoint.x(), m_cellWidth);
    const int row = floorDiv(m_downPoint.y(), m_cellHeight) + m_topRow;
    // m_topRow turns the viewport row into a grid row; a point left or right of the columns
    // selects -1.
    SetSelected(column >= 0 && column < m_columns && row >= 0 ? column + row * m_columns : -1);
    setFocus(Qt::MouseFocusReason);
    emit OnClick(this);
}

void TJpegGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The selection comes from the press and release that precede the double click.
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit OnDblClick(this);
}

int TJpegGrid::FileIndexOnMouse() const
{
    // Before any layout m_columns is -1, and zero cell sizes would divide by zero in floorDiv.
    if (m_columns <= 0 || m_cellWidth <= 0 || m_cellHeight <= 0)
        return -1;
    // The cursor's current position is read, so this works outside mouse events.
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    const int column = floorDiv(at.x(), m_cellWidth);
    const int row = floorDiv(at.y(), m_cellHeight);
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rowCount)
        return -1;
    const int index = column + (row + m_topRow) * m_columns;
    return index < GetFileCount() ? index : -1;
}

void TJpegGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    m_hasFocus = true;
    // The selected cell's colour and dotted frame depend on m_hasFocus.
    InvalidateCell(m_selIndex);
}

void TJpegGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // A pop-up menu over the grid does not take the selection's colour away.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    m_hasFocus = false;
    InvalidateCell(m_selIndex);
}

} // namespace korimo
