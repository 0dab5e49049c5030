#include "slideshow/slide_window.h"

#include "slideshow/core/slide_fit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace korimo {

namespace {

const QString kReadError = QStringLiteral("JPEG読込みエラー");

} // namespace

TSlideWindow::TSlideWindow()
{
    setObjectName(QStringLiteral("SlideWindow"));
    setAccessibleName(QStringLiteral("スライドショウ"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setBackColor(Qt::black);
}

void TSlideWindow::setSlide(const SlideResult &slide)
{
    m_slide = slide;
    update();
}

void TSlideWindow::setBackColor(const QColor &color)
{
    m_backColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

int TSlideWindow::virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    switch (qtKey) {
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_N:
        return 78;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Period:
    case Qt::Key_Comma: // the keypad's decimal key in locales with a decimal comma
        return modifiers & Qt::KeypadModifier ? 110 : 0;
    default:
        return 0;
    }
}

void TSlideWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backColor);
    painter.setFont(font());
    if (m_slide.Failed) {
        painter.setPen(m_textColor);
        painter.drawText(rect(), Qt::AlignCenter, kReadError);
    } else if (!m_slide.Picture.isNull()) {
        painter.drawImage(m_slide.Offset, m_slide.Picture);
    }
    if (m_fileName.isEmpty())
        return;
    // The name is written with the window's colour behind it, so it stays readable over
    // any picture.
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(m_fileName);
    const SlidePoint at = FileNamePosition(width(), height(), textWidth, metrics.height());
    const QRect box(at.X, at.Y, textWidth, metrics.height());
    painter.fillRect(box, m_backColor);
    painter.setPen(m_textColor);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, m_fileName);
}

void TSlideWindow::keyPressEvent(QKeyEvent *event)
{
    const int key = virtualKeyOf(event->key(), event->modifiers());
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit keyDown(key);
}

void TSlideWindow::mousePressEvent(QMouseEvent *event)
{
    const Qt::MouseButton b = event->button();
    emit mouseDown(b == Qt::LeftButton ? sbLeft : b == Qt::RightButton ? sbRight : sbOther);
}

void TSlideWindow::closeEvent(QCloseEvent *event)
{
    // The show takes the window down itself, after it has brought its owner back: a
    // closed last window would otherwise end the application while the owner is hidden.
    event->ignore();
    emit closeRequested();
}

void TSlideWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

bool TSlideWindow::focusNextPrevChild(bool)
{
    return false;
}

} // namespace korimo
