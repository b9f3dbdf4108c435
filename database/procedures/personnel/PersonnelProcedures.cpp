/*
 * Passes the one registry to the registrars of the subsystem's areas in turn, so an area becomes
 * callable through this entry point when its registrar is called here.
 */
#include "database/procedures/personnel/PersonnelProcedures.h"

#include "database/procedures/personnel/RecordTableProcedures.h"

namespace database {

void registerPersonnelProcedures(platform::ProcedureRegistry& registry)
{
    registerDependantProcedures(registry);
    registerLeaveProcedures(registry);
    registerRecordTableProcedures(registry);
    registerDocumentProcedures(registry);
    registerPersonnelListProcedures(registry);
    registerPresetProcedures(registry);
    registerBankAccountProcedures(registry);
}

} // namespace database
