#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the database administration subsystem's stored-procedure stand-ins with the registry;
// registering again replaces them with the same.
void registerDbadminProcedures(platform::ProcedureRegistry& registry);

} // namespace database
