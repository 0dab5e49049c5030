/*
 * Forwards each QTimer timeout to onTimeout when one is set.
 */
#include "controls/repeat_timer.h"

namespace korimo {

QtRepeatTimer::QtRepeatTimer()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (onTimeout)
            onTimeout();
    });
}

} // namespace korimo
