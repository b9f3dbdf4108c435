#include "reference/ReferenceRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "database/procedures/reference/ReferenceProcedures.h"
#include "reference/calendar/TfNaptarkarb.h"
#include "reference/calendar/TfPszakFelv.h"
#include "reference/codes/Tfkodok.h"
#include "reference/payelements/TuJtFelvitel.h"
#include "reference/settings/TfParam.h"
#include "reference/settings/TfTelepit.h"
#include "reference/settings/TfTelepitJarSzaz.h"

void RegisterReference(ProgramRegistry& registry)
{
    // Windows of the start-up list.
    registry.addWindow<TfPszakFelv>();
    registry.addWindow<TuJtFelvitel>();
    registry.addWindow<TfNaptarkarb>();
    registry.addWindow<Tfkodok>();

    // Settings windows.
    registry.addWindow<TfTelepit>();
    registry.addWindow<TfTelepitJarSzaz>();
    registry.addWindow<TfParam>();
    registry.addMenuTarget<TfTelepit>([](TfTelepit& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfParam>([](TfParam& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfTelepitJarSzaz>(
        [](TfTelepitJarSzaz& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Menu targets.
    registry.addMenuTarget<Tfkodok>([](Tfkodok& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfNaptarkarb>(
        [](TfNaptarkarb& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Stored-procedure stand-ins.
    database::registerReferenceProcedures(registry.procedures());
}
