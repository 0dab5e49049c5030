// A repeat timer driven by hand: the test moves the clock and the timer fires for every
// period that ends on the way.
#pragma once

#include "controls/repeat_timer.h"

namespace korimo::test {

class ManualTimer : public RepeatTimer
{
public:
    void start(int intervalMs) override
    {
        m_active = true;
        m_interval = intervalMs;
        m_due = m_now + intervalMs;
    }
    void setInterval(int intervalMs) override
    {
        m_interval = intervalMs;
        if (m_active)
            m_due = m_now + intervalMs;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    int now() const { return m_now; }
    void advanceTo(int ms)
    {
        while (m_active && m_due <= ms) {
            m_now = m_due;
            m_due = m_now + m_interval;
            if (onTimeout)
                onTimeout();
        }
        m_now = ms;
    }

private:
    bool m_active = false;
    int m_interval = 0;
    int m_now = 0;
    int m_due = 0;
};

} // namespace korimo::test
