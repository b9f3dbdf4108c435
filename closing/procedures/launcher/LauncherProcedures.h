#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the stand-ins of the employee-range launcher: the per-person statements (family, personal
// and tax-credit declarations, other incomes, the M29/M30 choice, the employer's certificate of
// contributions), the expected pay rise list, the student M30 file's lines and the one-off corrections;
// registering again replaces them with the same.
void registerLauncherProcedures(platform::ProcedureRegistry& registry);

} // namespace database
