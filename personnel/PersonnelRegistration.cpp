#include "personnel/PersonnelRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "personnel/benefits/TfTbszt1.h"
#include "personnel/demo/PersonnelDemoRows.h"
#include "personnel/dependants/TfGyerektorzs.h"
#include "personnel/fields/FieldRules.h"
#include "personnel/lists/TfSztlista.h"
#include "personnel/newperson/IdentityMarks.h"
#include "personnel/newperson/NewPersonEntry.h"
#include "personnel/newperson/TFSztfelveSZ.h"
#include "personnel/presets/PresetPageHooks.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/record/dialogs/TfSztnevmod.h"
#include "personnel/record/dialogs/TfSztszures.h"
#include "personnel/saves/RecordSaveHooks.h"
#include "personnel/saves/TfCimkarb.h"

void RegisterPersonnel(ProgramRegistry& registry)
{
    // Windows of the start-up list; the person record gets the saves of its pages.
    registry.addWindow<TfSzt1>([](const WindowContext& context) {
        auto* window = new TfSzt1(context);
        ConnectRecordSaves(*window, context);
        ConnectFieldRules(*window, context);
        ConnectPresetPages(*window, context);
        ConnectNewPersonEntry(*window, context);
        ConnectIdentityMarks(*window, context);
        return window;
    });

    // The name change dialog and the range filter of the record (nothing in the program shows the filter).
    registry.addWindow<TfSztnevmod>();
    registry.addWindow<TfSztszures>();
    // The new employee dialog of the record's "Felvitel".
    registry.addWindow<TFSztfelveSZ>();

    // Menu targets: the set-up stops (and the window stays hidden) when a code type is missing.
    registry.addMenuTarget<TfSzt1>([](TfSzt1& window, const mainmenu::SetUpCall&) { window.Init(); });

    // The address dialog of the person record's address page.
    registry.addWindow<TfCimkarb>();

    // The dependants register, with the procedures of the personnel subsystem.
    registry.addWindow<TfGyerektorzs>();
    registry.addMenuTarget<TfGyerektorzs>(
        [](TfGyerektorzs& window, const mainmenu::SetUpCall&) { window.Init(); });
    database::registerPersonnelProcedures(registry.procedures());

    // The personnel list and its printer (created at start-up; the printer is never shown).
    registry.addWindow<TfSztlista>();
    registry.addWindow<TfSztlista_rep>();
    registry.addMenuTarget<TfSztlista>([](TfSztlista& window, const mainmenu::SetUpCall&) { window.Init(); });

    // The benefit base data, and the layout-only benefit rights window of the start-up list.
    registry.addWindow<TfTbszt1>();
    registry.addMenuTarget<TfTbszt1>([](TfTbszt1& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addWindow<TfTbjogok>();

    // Demo rows, with their places among the other subsystems' parts.
    using namespace demo::seeds;
    registry.addDemoRows(120, instanceRows(seedPersonsDemo));
    registry.addDemoRows(150, instanceRows(seedStudentEmployment));
    registry.addDemoRows(180, instanceRows(seedPersonnelDemo));
    registry.addDemoRows(190, instanceRows(seedPersonRecordDemo));
    registry.addDemoRows(200, instanceRows(seedContactsDemo));
    registry.addDemoRows(220, instanceRows(seedDependantsDemo));
    registry.addDemoRows(230, instanceRows(seedLeaveDemo));
    registry.addDemoRows(310, instanceRows(seedRecordTablesDemo));
    registry.addDemoRows(320, instanceRows(seedPresetDemo));
    registry.addDemoRows(370, instanceRows(seedPayeeDemo));
}
