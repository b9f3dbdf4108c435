/*
 * Passes one registry to each personnel procedure group's register function in turn, so a caller
 * needs a single call.
 */
#include "personnel/procedures/PersonnelProcedures.h"

#include "personnel/procedures/RecordTableProcedures.h"

namespace database {

void registerPersonnelProcedures(platform::ProcedureRegistry& registry)
{
    registerDependantProcedures(registry);
    registerLeaveProcedures(registry);
    // PersonnelProcedures.h declares neither this function nor the document one, hence the second
    // include.
    registerRecordTableProcedures(registry);
    registerDocumentProcedures(registry);
    registerPersonnelListProcedures(registry);
    registerPresetProcedures(registry);
    registerBankAccountProcedures(registry);
}

} // namespace database
