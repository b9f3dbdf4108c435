#include "database/procedures/personnel/PersonnelProcedures.h"

namespace database {

void registerPersonnelProcedures(platform::ProcedureRegistry& registry)
{
    registerDependantProcedures(registry);
    registerPresetProcedures(registry);
}

} // namespace database
