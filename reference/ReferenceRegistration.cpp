#include "reference/ReferenceRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "reference/codes/Tfkodok.h"

void RegisterReference(ProgramRegistry& registry)
{
    // Windows of the start-up list.
    registry.addWindow<Tfkodok>();

    // Menu targets.
    registry.addMenuTarget<Tfkodok>([](Tfkodok& window, const mainmenu::SetUpCall&) { window.Init(); });
}
