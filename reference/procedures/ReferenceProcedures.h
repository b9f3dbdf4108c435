#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the reference-data subsystem's stored-procedure stand-ins with the registry; registering
// again replaces them with the same.
void registerReferenceProcedures(platform::ProcedureRegistry& registry);

} // namespace database
