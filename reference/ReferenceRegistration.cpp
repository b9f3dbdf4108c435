#include "reference/ReferenceRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "database/procedures/reference/ReferenceProcedures.h"
#include "reference/calendar/TfNaptarkarb.h"
#include "reference/calendar/TfPszakFelv.h"
#include "reference/codes/Tfkodok.h"
#include "reference/payelements/TfIdo.h"
#include "reference/payelements/TfJt.h"
#include "reference/payelements/TfJtSzures.h"
#include "reference/payelements/TfJtjogcimek.h"
#include "reference/payelements/TfJtlista.h"
#include "reference/payelements/TuJtFelvitel.h"

void RegisterReference(ProgramRegistry& registry)
{
    // Windows of the start-up list.
    registry.addWindow<TfPszakFelv>();
    registry.addWindow<TfJtSzures>();
    registry.addWindow<TuJtFelvitel>();
    registry.addWindow<TfIdo>();
    registry.addWindow<TfJtjogcimek>();
    registry.addWindow<TfJt>();
    registry.addWindow<TfNaptarkarb>();
    registry.addWindow<Tfkodok>();
    registry.addWindow<TfJtlista>();
    registry.addWindow<TfJtlista_rep>();

    // Menu targets.
    registry.addMenuTarget<Tfkodok>([](Tfkodok& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfJt>([](TfJt& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfJtlista>([](TfJtlista& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfNaptarkarb>(
        [](TfNaptarkarb& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Stored-procedure stand-ins.
    database::registerReferenceProcedures(registry.procedures());
}
