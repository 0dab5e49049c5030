// TTimerSpeedButton: a tool button that repeats its click while held: first 400 ms after
// the press, then every 100 ms. Releasing it over the button adds the ordinary click.
#pragma once

#include "controls/repeat_timer.h"

#include <QToolButton>

#include <memory>

namespace korimo {

enum TTimeBtnStateFlag { tbFocusRect = 0x1, tbAllowTimer = 0x2 };
using TTimeBtnState = int; // a set of TTimeBtnStateFlag

class TTimerSpeedButton : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    explicit TTimerSpeedButton(QWidget *parent = nullptr);
    ~TTimerSpeedButton() override;

    TTimeBtnState TimeBtnState() const { return m_timeBtnState; }
    void SetTimeBtnState(TTimeBtnState state);
    // Replaces the repeat timer (made on first need otherwise); tests drive their own.
    void SetRepeatTimer(std::unique_ptr<RepeatTimer> timer);
    void TimerExpired();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RepeatTimer &repeatTimer();

    TTimeBtnState m_timeBtnState = 0;
    std::unique_ptr<RepeatTimer> m_repeatTimer;
    bool m_held = false; // the left button went down here and is not released yet
};

} // namespace korimo
