#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

namespace platform {

// Calls a function each time the watched object receives an event of one type (a field is left, a
// label is clicked); the event still goes on to the object. An error of the function is shown
// (runGuarded) and goes no further. The watcher is a child of the watched object and goes with it.
class EventWatcher : public QObject {
public:
    EventWatcher(QObject* watched, QEvent::Type type, std::function<void()> callback);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QEvent::Type type_;
    std::function<void()> callback_;
};

} // namespace platform
