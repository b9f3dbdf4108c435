#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the closing subsystem's stored-procedure stand-ins with the registry; registering again
// replaces them with the same.
void registerClosingProcedures(platform::ProcedureRegistry& registry);

} // namespace database
