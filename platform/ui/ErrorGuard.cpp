/*
 * Turns exceptions into an error box at the border of the event loop. The run and deliver wrappers
 * catch everything and pass the current exception on as a pointer, from which the text is worked
 * out.
 */
#include "platform/ui/ErrorGuard.h"

#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"

namespace platform {

QString uncaughtErrorText(std::exception_ptr error)
{
    try {
        // Rethrowing lets the catch clauses sort the error by type; the pointer must not be null.
        // The DbError clause stands first so that its own message is preferred to what().
        std::rethrow_exception(error);
    } catch (const DbError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Ismeretlen hiba.");
    }
}

void showUncaughtError(std::exception_ptr error)
{
    const QString text = uncaughtErrorText(error);
    try {
        Dialogs::current().error(text);
    } catch (...) {
        // The message box itself failed: nothing more can be shown, and nothing may escape.
    }
}

bool runGuarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (...) {
        showUncaughtError(std::current_exception());
        return false;
    }
}

bool deliverGuarded(const std::function<bool()>& delivery)
{
    try {
        return delivery();
    } catch (...) {
        showUncaughtError(std::current_exception());
        return false;
    }
}

} // namespace platform
