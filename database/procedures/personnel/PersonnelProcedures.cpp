#include "database/procedures/personnel/PersonnelProcedures.h"

namespace database {

void registerPersonnelProcedures(platform::ProcedureRegistry& registry)
{
    registerDependantProcedures(registry);
    registerLeaveProcedures(registry);
}

} // namespace database
