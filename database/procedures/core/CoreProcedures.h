#pragma once

namespace platform {
class Connection;
class ProcedureRegistry;
} // namespace platform

namespace database {

// Registers the core's stored-procedure stand-ins (the shared data module's and the run log's) with
// the registry; registering again replaces them with the same.
void registerCoreProcedures(platform::ProcedureRegistry& registry);

// The next id of the instance's one sequence, drawn atomically (two clients never get the same id).
int drawNextId(platform::Connection& connection, int step = 1);

} // namespace database
