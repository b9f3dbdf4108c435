/*
 * Chooses the dialogs instance at each call of current(): an override wins, then the installed
 * instance, and plain Qt dialogs are created on first need.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/QtDialogs.h"

#include <QCoreApplication>

namespace platform {

namespace {
std::unique_ptr<Dialogs>& installed()
{
    static std::unique_ptr<Dialogs> dialogs;
    return dialogs;
}
} // namespace

Dialogs* Dialogs::override_ = nullptr;

Dialogs& Dialogs::current()
{
    if (override_)
        return *override_;
    std::unique_ptr<Dialogs>& dialogs = installed();
    if (!dialogs)
        dialogs = std::make_unique<QtDialogs>();
    return *dialogs;
}

void Dialogs::install(std::unique_ptr<Dialogs> dialogs)
{
    // The former instance is destroyed here, so references from an earlier current() must not be
    // kept.
    installed() = std::move(dialogs);
}

QString Dialogs::applicationTitle()
{
    return QCoreApplication::applicationName();
}

DialogsOverride::DialogsOverride(Dialogs& dialogs) : previous_(Dialogs::override_)
{
    Dialogs::override_ = &dialogs;
}

DialogsOverride::~DialogsOverride()
{
    // Nested overrides must end in reverse order, since each puts back the one it found.
    Dialogs::override_ = previous_;
}

} // namespace platform
