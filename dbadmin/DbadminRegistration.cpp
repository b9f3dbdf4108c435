#include "dbadmin/DbadminRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "dbadmin/conversion/Tkonvert.h"
#include "dbadmin/demo/DbadminDemoRows.h"
#include "dbadmin/exchange/TfFogadas.h"
#include "dbadmin/procedures/DbadminProcedures.h"
#include "dbadmin/version/TfrmFo.h"
#include "dbadmin/version/TfrmMasol.h"

// The version tool's window drives the version run (dbadmin/version: VersionRun over the program's own
// schema through ownVersionFile); no menu entry opens it.
void RegisterDbadmin(ProgramRegistry& registry)
{
    // The conversion of older data, which the menu sets up with the instance connection of the session.
    registry.addWindow<Tkonvert>();
    registry.addMenuTarget<Tkonvert>([](Tkonvert& window, const mainmenu::SetUpCall&) { window.Init(); });

    database::registerDbadminProcedures(registry.procedures());
    registry.addWindow<TfrmFo>();
    registry.addWindow<TfrmMasol>();
    // The data exchange window: pay items received by name ('F') and the backup of the instance ('M').
    registry.addWindow<TfFogadas>();
    registry.addMenuTarget<TfFogadas>(
        [](TfFogadas& window, const mainmenu::SetUpCall& call) { window.Init(call.letter()); });
    registry.addDemoRows(900, instanceRows(demo::seeds::seedVersionToolDemo));
}
