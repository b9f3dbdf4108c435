#include "queries/procedures/QueriesProcedures.h"

#include "platform/data/StoredProc.h"
#include "queries/procedures/AnalyticsProcedures.h"
#include "queries/procedures/SummaryProcedures.h"

namespace database {

void registerQueriesProcedures(platform::ProcedureRegistry& registry)
{
    // The analytics, summary and reconciliation procedures join here with their windows.
    registerSummaryProcedures(registry);
    registerAnalyticsProcedures(registry);
}

} // namespace database
