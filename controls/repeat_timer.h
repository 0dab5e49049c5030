// The clock behind auto-repeating buttons: a QTimer in the program; tests hand in a timer
// they drive by hand, so no test waits on the wall clock.
#pragma once

#include <QTimer>

#include <functional>

namespace korimo {

class RepeatTimer
{
public:
    virtual ~RepeatTimer() = default;
    // Fires every interval milliseconds from now until stopped.
    virtual void start(int intervalMs) = 0;
    // Restarts a running timer with the new interval, counted from now.
    virtual void setInterval(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    std::function<void()> onTimeout;
};

class QtRepeatTimer : public RepeatTimer
{
public:
    QtRepeatTimer();
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void setInterval(int intervalMs) override { m_timer.setInterval(intervalMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace korimo
