/*
 * Settles what happens when a part of the context is missing: no data module throws, no dialogs
 * override falls back to the current dialogs, and a missing hand-off is reported to the user.
 */
#include "core/ui/WindowContext.h"

#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"

TDataModule1& WindowContext::requireDataModule(const QString& refusal) const
{
    if (!dataModule)
        throw platform::DbError(refusal);
    return *dataModule;
}

platform::Dialogs& WindowContext::dialogs() const
{
    // Chosen on each call, not stored.
    return dialogsOverride ? *dialogsOverride : platform::Dialogs::current();
}

void WindowContext::tellHandOffMissing(const QString& shownName) const
{
    dialogs().error(shownName + QStringLiteral(" nem érhető el ebben a programban; a művelet nem indult."));
}
