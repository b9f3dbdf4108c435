#pragma once

#include <optional>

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

// The pay element whose time-data marks (`idoadat`, position n for time code n) take a time code: the
// lowest such element, with its handling order and percent; nothing when no element takes the code.
struct TimeCodeElement {
    int code = 0;
    int handling = 0;
    double percent = 0;
};
std::optional<TimeCodeElement> elementTakingTimeCode(platform::Connection& connection, int timeCode);

} // namespace database
