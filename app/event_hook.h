// A function called for every event an object receives, before the object sees it: the
// window's small key and mouse rules for its controls, without a subclass each.
#pragma once

#include <QObject>

#include <functional>

namespace korimo {

class EventHook : public QObject
{
public:
    // Lives as long as watched; hook returns true to eat the event.
    EventHook(QObject *watched, std::function<bool(QEvent *)> hook)
        : QObject(watched)
        , m_hook(std::move(hook))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override { return m_hook(event); }

private:
    std::function<bool(QEvent *)> m_hook;
};

} // namespace korimo
