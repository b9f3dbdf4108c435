/*
 * Serves the main menu's jobs: counts are read through a StateCounts made for each call over the
 * data module's two connections, and messages go to the dialogs given.
 */
#include "core/mainwindow/MenuJobContext.h"

#include "core/session/DataModule.h"
#include "core/session/StateCounts.h"
#include "platform/ui/Dialogs.h"

int MenuJobContext::count(const QString& key) const
{
    return StateCounts(dm.adoPeldany, dm.adoKozos).menuCount(key);
}

void MenuJobContext::positionedMessage(const QString& text) const
{
    dialogs.informationAt(text, messagePoint);
}

void MenuJobContext::message(const QString& text) const
{
    dialogs.information(text);
}

bool MenuJobContext::ask(const QString& question) const
{
    return dialogs.question(question);
}
