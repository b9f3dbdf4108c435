#include "queries/procedures/QueriesProcedures.h"

#include "platform/data/StoredProc.h"
#include "queries/procedures/AnalyticsProcedures.h"

namespace database {

void registerQueriesProcedures(platform::ProcedureRegistry& registry)
{
    registerAnalyticsProcedures(registry);
}

} // namespace database
