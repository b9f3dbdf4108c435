#pragma once

#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// The one place where an error that no handler caught is shown: a message box with the engine's
// message of a database error (platform::DbError) or the text of any other exception. The window
// that ran the failing action stays open and usable.
void showUncaughtError(std::exception_ptr error);
// The text shown for an uncaught error.
QString uncaughtErrorText(std::exception_ptr error);

// Runs the action; an exception it throws is shown by showUncaughtError and goes no further.
// True when the action finished without an exception.
bool runGuarded(const std::function<void()>& action);

// The same for an event delivery (the application's notify): false (not handled) after an error.
bool deliverGuarded(const std::function<bool()>& delivery);

// Wraps a slot so that no exception leaves it into the event loop:
//   connect(button, &QPushButton::clicked, this, guarded([this] { save(); }));
// The wrapper takes the signal's arguments that the slot accepts.
template <class F> auto guarded(F slot)
{
    return [slot = std::move(slot)]<class... Args>(
               Args && ... args) -> void requires std::invocable<const F&, Args...>
    {
        runGuarded([&] { std::invoke(slot, std::forward<Args>(args)...); });
    };
}

} // namespace platform
