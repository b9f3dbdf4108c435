/*
 * Runs the callback from an event filter, so before the watched object handles the event;
 * runGuarded keeps a throwing callback from stopping the delivery.
 */
#include "platform/ui/EventWatcher.h"

#include "platform/ui/ErrorGuard.h"

namespace platform {

EventWatcher::EventWatcher(QObject* watched, QEvent::Type type, std::function<void()> callback)
    : QObject(watched), type_(type), callback_(std::move(callback))
{
    watched->installEventFilter(this);
}

bool EventWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == type_)
        runGuarded(callback_);
    return QObject::eventFilter(watched, event);
}

} // namespace platform
