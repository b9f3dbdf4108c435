/*
 * Fills the program registry with the reference-data subsystem: window types, set-up handlers for
 * menu calls, database procedures and demo rows. RegisterReference does this in one pass and keeps
 * no state of its own, so all later effects run through the registry. A window type that the menu
 * opens has two entries, one that makes the type known and one whose handler calls Init() on the
 * window. A type with only the first entry has no Init() call arranged here.
 */
#include "reference/ReferenceRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "reference/baseamounts/TfTelepitAlapokSzamok.h"
#include "reference/baseamounts/TfTelepitSzazalekok.h"
#include "reference/calendar/TfNaptarkarb.h"
#include "reference/calendar/TfPszakFelv.h"
#include "reference/codelists/TfKodlista.h"
#include "reference/codelists/TfKodtarlista.h"
#include "reference/codes/Tfkodok.h"
#include "reference/demo/ReferenceDemoRows.h"
#include "reference/payelements/TfIdo.h"
#include "reference/payelements/TfJt.h"
#include "reference/payelements/TfJtSzures.h"
#include "reference/payelements/TfJtjogcimek.h"
#include "reference/payelements/TfJtlista.h"
#include "reference/payelements/TuJtFelvitel.h"
#include "reference/payelements/Txjogcim.h"
#include "reference/payrollsettings/TfTelepitSzAlapok.h"
#include "reference/payrollsettings/TfTelepitTulora.h"
#include "reference/payrollsettings/TfTelepmnyp.h"
#include "reference/procedures/ReferenceProcedures.h"
#include "reference/schedules/TfIdokeret.h"
#include "reference/schedules/TfIdokeret_sor.h"
#include "reference/schedules/TfIdokeret_uj.h"
#include "reference/schedules/TfMunkarend.h"
#include "reference/schedules/TfMunkarend_uj.h"
#include "reference/schedules/TfMunkarend_upd.h"
#include "reference/settings/TfParam.h"
#include "reference/settings/TfTelepit.h"
#include "reference/settings/TfTelepitJarSzaz.h"

// A new window needs its header above, an addWindow line here and, if the menu is to open it, an
// addMenuTarget line for the same type.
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
    // No header above bears the name TfJtlista_rep; its declaration arrives through one of the
    // others, so an include that seems unneeded may still be required.
    registry.addWindow<TfJtlista_rep>();

    // Settings windows.
    registry.addWindow<TfTelepit>();
    registry.addWindow<TfTelepitJarSzaz>();
    registry.addWindow<TfParam>();
    // The handler is typed on the window class, so a class without an Init() that can be called
    // with no arguments would not build. The SetUpCall parameter stays unnamed because nothing
    // from it is passed on.
    registry.addMenuTarget<TfTelepit>([](TfTelepit& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfParam>([](TfParam& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfTelepitJarSzaz>(
        [](TfTelepitJarSzaz& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Menu targets.
    registry.addMenuTarget<Tfkodok>([](Tfkodok& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfJt>([](TfJt& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfJtlista>([](TfJtlista& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfNaptarkarb>(
        [](TfNaptarkarb& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Payroll settings, schedules, frames and code lists.
    registry.addWindow<TfTelepitTulora>();
    registry.addWindow<TfTelepitSzAlapok>();
    registry.addWindow<TfTelepmnyp>();
    registry.addMenuTarget<TfTelepitTulora>(
        [](TfTelepitTulora& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfTelepitSzAlapok>(
        [](TfTelepitSzAlapok& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfTelepmnyp>(
        [](TfTelepmnyp& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addWindow<TfMunkarend>();
    // Of the three TfMunkarend types only TfMunkarend itself gets a menu handler below; the other
    // two are registered as types alone.
    registry.addWindow<TfMunkarend_uj>();
    registry.addWindow<TfMunkarend_upd>();
    registry.addWindow<TfIdokeret>();
    // The same split as above: only TfIdokeret has a menu handler.
    registry.addWindow<TfIdokeret_uj>();
    registry.addWindow<TfIdokeret_sor>();
    registry.addMenuTarget<TfMunkarend>(
        [](TfMunkarend& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfIdokeret>([](TfIdokeret& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addWindow<TfTelepitSzazalekok>();
    registry.addWindow<TfTelepitAlapokSzamok>();
    registry.addMenuTarget<TfTelepitSzazalekok>(
        [](TfTelepitSzazalekok& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfTelepitAlapokSzamok>(
        [](TfTelepitAlapokSzamok& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addWindow<TfKodlista>();
    // Registered without a menu handler, like TfKodlista; of this last group only TfKodtarlista
    // has one.
    registry.addWindow<Txjogcim>();
    registry.addWindow<TfKodtarlista>();
    registry.addMenuTarget<TfKodtarlista>(
        [](TfKodtarlista& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Stored-procedure stand-ins.
    database::registerReferenceProcedures(registry.procedures());

    // Demo rows, with their places among the other subsystems' parts.
    using namespace demo::seeds;
    // The gaps between the places 100, 110, 130, 140 and 170 let another part be put between two
    // of these without renumbering. instanceRows turns a seed function into the callable that
    // addDemoRows takes.
    registry.addDemoRows(100, instanceRows(seedCompanyDemo));
    registry.addDemoRows(110, instanceRows(seedCodesDemo));
    registry.addDemoRows(130, instanceRows(seedPayElements));
    // A lambda takes the place of instanceRows because seedCalendar also needs a year and a
    // number. Both calls form one entry, so the two years share place 140: for target.year 2025
    // they pass 2025 with 400 and 2026 with 420.
    registry.addDemoRows(140, [](const DemoTarget& target) {
        // The general calendar of the current and the next year.
        seedCalendar(target.instance, target.year, 400);
        seedCalendar(target.instance, target.year + 1, 420);
    });
    registry.addDemoRows(170, instanceRows(seedSchedulesDemo));
}
