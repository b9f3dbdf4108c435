#include "core/startup/StartupMenuTargets.h"

#include "core/menu/MenuTargets.h"

using namespace Qt::StringLiterals;

void RegisterMenuTargets(mainmenu::MenuTargets& targets)
{
    // Shown without a set-up.
    targets.add(u"TfNevjegy"_s);
}
