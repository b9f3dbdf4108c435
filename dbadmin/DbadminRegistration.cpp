#include "dbadmin/DbadminRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "dbadmin/conversion/Tkonvert.h"
#include "dbadmin/demo/DbadminDemoRows.h"
#include "dbadmin/procedures/DbadminProcedures.h"

// The version run (dbadmin/version: VersionRun over a VersionFile, the program's own schema through
// ownVersionFile) is a plain class that the version tool's window drives; the window registers here.
void RegisterDbadmin(ProgramRegistry& registry)
{
    // The conversion of older data, which the menu sets up with the instance connection of the session.
    registry.addWindow<Tkonvert>();
    registry.addMenuTarget<Tkonvert>([](Tkonvert& window, const mainmenu::SetUpCall&) { window.Init(); });

    database::registerDbadminProcedures(registry.procedures());
    registry.addDemoRows(900, instanceRows(demo::seeds::seedVersionToolDemo));
}
