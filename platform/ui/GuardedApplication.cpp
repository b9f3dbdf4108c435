/*
 * Sends each event delivery through deliverGuarded, so an exception from a handler becomes an
 * error box and a false result.
 */
#include "platform/ui/GuardedApplication.h"

#include "platform/ui/ErrorGuard.h"

namespace platform {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

} // namespace platform
