#pragma once

#include <QApplication>

namespace platform {

// The program's application object. Slots and window hooks catch their own errors (guarded,
// runGuarded); this catches whatever still reaches the event delivery, so that no exception crosses
// the event loop.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace platform
