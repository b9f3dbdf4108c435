#include "core/startup/StartupMenuTargets.h"

#include "core/menu/MenuTargets.h"

using namespace Qt::StringLiterals;

void RegisterMenuTargets(mainmenu::MenuTargets& targets)
{
    // The instance switch, set up by the main window itself.
    targets.add(u"TfUjPeldany"_s);
    // Shown without a set-up.
    targets.add(u"TfNevjegy"_s);
}
