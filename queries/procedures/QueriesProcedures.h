#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// The stand-ins of the queries subsystem's procedures: the analytics, the reconciliation list and the
// pay-card selection. The list generator calls none.
void registerQueriesProcedures(platform::ProcedureRegistry& registry);

} // namespace database
