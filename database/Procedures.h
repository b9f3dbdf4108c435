#pragma once

namespace platform {
class Connection;
class ProcedureRegistry;
} // namespace platform

namespace database {

// Registers every stored-procedure stand-in with the program's registry; safe to call repeatedly.
void registerProcedures();

// The stand-ins of the shared data module and the run log.
void registerCoreProcedures(platform::ProcedureRegistry& registry);

// The next id of the instance's one sequence, drawn atomically (two clients never get the same id).
int drawNextId(platform::Connection& connection, int step = 1);

} // namespace database
