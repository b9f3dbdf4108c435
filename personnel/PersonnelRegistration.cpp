#include "personnel/PersonnelRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "database/procedures/personnel/PersonnelProcedures.h"
#include "personnel/dependants/TfGyerektorzs.h"
#include "personnel/record/TfSzt1.h"

void RegisterPersonnel(ProgramRegistry& registry)
{
    // Windows of the start-up list.
    registry.addWindow<TfSzt1>();

    // Menu targets: the set-up stops (and the window stays hidden) when a code type is missing.
    registry.addMenuTarget<TfSzt1>([](TfSzt1& window, const mainmenu::SetUpCall&) { window.Init(); });

    // The dependants register, the benefit base data and the personnel list, with their procedures.
    registry.addWindow<TfGyerektorzs>();
    registry.addMenuTarget<TfGyerektorzs>(
        [](TfGyerektorzs& window, const mainmenu::SetUpCall&) { window.Init(); });
    database::registerPersonnelProcedures(registry.procedures());
}
