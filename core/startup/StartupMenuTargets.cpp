#include "core/startup/StartupMenuTargets.h"

#include "core/menu/MenuTargets.h"

void RegisterMenuTargets(mainmenu::MenuTargets& targets)
{
    // The instance switch, set up by the main window itself.
    targets.add(QStringLiteral("TfUjPeldany"));
    // Shown without a set-up.
    targets.add(QStringLiteral("TfNevjegy"));
}
