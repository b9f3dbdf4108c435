#pragma once

namespace platform {
class ProcedureRegistry;
}

namespace database {

// Registers the payroll subsystem's stored-procedure stand-ins with the registry (the calculation of
// the month-end and the ad-hoc run, the re-accumulation of the year's totals, the consolidation of a
// month's time rows); registering again replaces them with the same.
void registerPayrollProcedures(platform::ProcedureRegistry& registry);

} // namespace database
