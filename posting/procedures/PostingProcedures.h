#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the posting subsystem's stored-procedure stand-ins (the build of a period's posting items,
// ZRK_konyvel) with the registry; registering again replaces them with the same.
void registerPostingProcedures(platform::ProcedureRegistry& registry);

} // namespace database
