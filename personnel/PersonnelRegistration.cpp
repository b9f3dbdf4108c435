#include "personnel/PersonnelRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "database/procedures/personnel/PersonnelProcedures.h"
#include "personnel/dependants/TfGyerektorzs.h"
#include "personnel/fields/FieldRules.h"
#include "personnel/presets/PresetPageHooks.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/saves/RecordSaveHooks.h"

void RegisterPersonnel(ProgramRegistry& registry)
{
    // Windows of the start-up list; the person record gets the saves of its pages.
    registry.addWindow<TfSzt1>([](const WindowContext& context) {
        auto* window = new TfSzt1(context);
        ConnectRecordSaves(*window, context);
        ConnectFieldRules(*window, context);
        ConnectPresetPages(*window, context);
        return window;
    });

    // Menu targets: the set-up stops (and the window stays hidden) when a code type is missing.
    registry.addMenuTarget<TfSzt1>([](TfSzt1& window, const mainmenu::SetUpCall&) { window.Init(); });

    // The dependants register, with the procedures of the personnel subsystem.
    registry.addWindow<TfGyerektorzs>();
    registry.addMenuTarget<TfGyerektorzs>(
        [](TfGyerektorzs& window, const mainmenu::SetUpCall&) { window.Init(); });
    database::registerPersonnelProcedures(registry.procedures());
}
