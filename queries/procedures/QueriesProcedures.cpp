#include "queries/procedures/QueriesProcedures.h"

#include "platform/data/StoredProc.h"

namespace database {

void registerQueriesProcedures(platform::ProcedureRegistry& registry)
{
    // The analytics, summary and reconciliation procedures join here with their windows.
    (void)registry;
}

} // namespace database
