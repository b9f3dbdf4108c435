#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the returns subsystem's stored-procedure stand-ins with the registry: the leaver data
// sheet's collection of each exit year (ZRK_kilap13, ZRK_kilap15, ZRK_kilap17 .. ZRK_kilap24).
void registerReturnsProcedures(platform::ProcedureRegistry& registry);

} // namespace database
