#include "core/CoreRegistration.h"

#include "core/admin/AssignmentWindows.h"
#include "core/admin/NameRegisterWindow.h"
#include "core/admin/TfHelp.h"
#include "core/admin/TfPld.h"
#include "core/admin/TfPldUser.h"
#include "core/admin/TfPldUserKiv.h"
#include "core/admin/TfUser.h"
#include "core/demo/CoreDemoRows.h"
#include "core/filter/Tfksztszures.h"
#include "core/instance/TfUjPeldany.h"
#include "core/picklist/TfAltszur.h"
#include "core/procedures/CoreProcedures.h"
#include "core/registry/ProgramRegistry.h"
#include "core/search/TfrmFullKeres.h"
#include "core/status/TfAllapot.h"
#include "core/status/TfNevjegy.h"
#include "core/status/TfTurelem.h"
#include "core/status/Tfplacebo.h"
#include "core/ui/TfSzovegBe.h"
#include "core/ui/TfrmDialogus.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "core/worklist/TfSzt1_rep.h"
#include "core/worklist/Tfr3megnez.h"

void RegisterCore(ProgramRegistry& registry)
{
    // Windows of the start-up list.
    registry.addWindow<TfrmDialogus>();
    registry.addWindow<TfSzovegBe>();
    registry.addWindow<Tfplacebo>();
    registry.addWindow<TfNevjegy>();
    registry.addWindow<TfTurelem>();
    registry.addWindow<TfAllapot>();
    registry.addWindow<TfUjPeldany>();
    registry.addWindow<TfrmFullKeres>();
    registry.addWindow<Tfksztszures>(); // finds the shared grid search and pick list when first needed
    registry.addWindow<TfAltszur>();
    registry.addWindow<Tfr3megnez>();
    registry.addWindow<TfSzt1_rep>();
    registry.addWindow<TfJcAnal_rep>();

    // The administrators' registers (menu group "Jogok") and the context help ("Segítség" shows it
    // without a set-up, as its last request left it).
    registry.addWindow<TfHelp>();
    registry.addWindow<TfPld>();
    registry.addWindow<TfPldUser>();
    registry.addWindow<TfPldUserKiv>();
    registry.addMenuTarget<TfHelp>();
    registry.addMenuTarget<TfPld>([](TfPld& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfPldUser>([](TfPldUser& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Menu targets.
    registry.addMenuTarget<TfUjPeldany>(); // the instance switch, set up by the main window itself
    registry.addMenuTarget<TfNevjegy>();   // shown without a set-up

    // The registers of users, rights and groups (menu group "Jogok").
    registry.addWindow<TfUser>();
    registry.addWindow<TfEjog>();
    registry.addWindow<TfCsoport>();
    registry.addMenuTarget<TfUser>([](TfUser& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfEjog>([](TfEjog& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfCsoport>([](TfCsoport& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addWindow<TfEjogCsoport>();
    registry.addWindow<TfEjogCsoportKiv>();
    registry.addWindow<TfCsoportUser>();
    registry.addWindow<TfCsoportUserKiv>();
    registry.addMenuTarget<TfEjogCsoport>(
        [](TfEjogCsoport& window, const mainmenu::SetUpCall&) { window.Init(); });
    registry.addMenuTarget<TfCsoportUser>(
        [](TfCsoportUser& window, const mainmenu::SetUpCall&) { window.Init(); });

    // Stored-procedure stand-ins.
    database::registerCoreProcedures(registry.procedures());

    // Demo rows: users, rights and help texts of the common database, before every other part.
    registry.addDemoRows(10, [](const DemoTarget& target) { demo::seeds::seedCoreDemo(target.common); });
}
