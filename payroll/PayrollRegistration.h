#pragma once

class ProgramRegistry;

// Registers the payroll subsystem with the program: the stand-ins of the calculation and
// re-accumulation procedures. Its tables are database/schema/PayrollSchema.cpp.
void RegisterPayroll(ProgramRegistry& registry);
