/*
 * Tool button that repeats its click while held. With tbAllowTimer set, a press starts the repeat
 * timer at the first delay; every timeout switches to the shorter interval and emits clicked while
 * the left button is held and the button is still down. Release stops the timer. The timer is made
 * on first use unless one was supplied, and SetRepeatTimer routes its timeout to TimerExpired.
 * tbFocusRect adds a focus frame over the normal look.
 */
#include "controls/timer_speed_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace korimo {

TTimerSpeedButton::TTimerSpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

TTimerSpeedButton::~TTimerSpeedButton() = default;

void TTimerSpeedButton::SetTimeBtnState(TTimeBtnState state)
{
    if (state == m_timeBtnState)
        return;
    m_timeBtnState = state;
    update();
}

void TTimerSpeedButton::SetRepeatTimer(std::unique_ptr<RepeatTimer> timer)
{
    m_repeatTimer = std::move(timer);
    if (m_repeatTimer)
        m_repeatTimer->onTimeout = [this] { TimerExpired(); };
}

RepeatTimer &TTimerSpeedButton::repeatTimer()
{
    if (!m_repeatTimer)
        SetRepeatTimer(std::make_unique<QtRepeatTimer>());
    return *m_repeatTimer;
}

void TTimerSpeedButton::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_held = true;
    // Any mouse button starts the timer, but only a left press sets m_held, so other buttons
    // produce no repeats.
    if (m_timeBtnState & tbAllowTimer)
        repeatTimer().start(kFirstRepeatMs);
}

void TTimerSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_held = false;
    QToolButton::mouseReleaseEvent(event);
    if (m_repeatTimer)
        m_repeatTimer->stop();
}

void TTimerSpeedButton::TimerExpired()
{
    RepeatTimer &timer = repeatTimer();
    // The shorter interval is set even while repeats are paused.
    timer.setInterval(kRepeatMs);
    // Dragged off the button, it is no longer down and the repeat pauses.
    if (!isDown() || !m_held)
        return;
    try {
        emit clicked(false);
    } catch (...) {
        // An exception from a connected slot stops the repeat before it propagates.
        timer.stop();
        throw;
    }
}

void TTimerSpeedButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!(m_timeBtnState & tbFocusRect))
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The focus frame sits 3 pixels inside the button and shifts by one while it is pressed.
    option.rect = rect().adjusted(3, 3, -3, -3);
    if (isDown())
        option.rect.translate(1, 1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

} // namespace korimo
