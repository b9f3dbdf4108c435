#include "dbadmin/DbadminRegistration.h"

#include "core/registry/ProgramRegistry.h"
#include "dbadmin/demo/DbadminDemoRows.h"

// The version run (dbadmin/version: VersionRun over a VersionFile, the program's own schema through
// ownVersionFile) is a plain class that the version tool's window drives; the window registers here.
void RegisterDbadmin(ProgramRegistry& registry)
{
    registry.addDemoRows(900, instanceRows(demo::seeds::seedVersionToolDemo));
}
