#pragma once

#include "database/SchemaModel.h"

// The e-filing subsystem's tables and columns: the part it adds at each version of the instance
// database. SchemaSteps.cpp joins it into the one ordered list of versions.
namespace database::schema {

// The monthly return's sheet rows, row catalogue and field map, and the month's tax-kind differences.
SchemaStep efilingInstance1();

// Person, person-month and payroll-month columns that the return's writers read and whose own
// subsystems (personnel, payroll) have not declared them yet. Kept apart so that the part can shrink
// as those subsystems add their tables.
SchemaStep efilingReadColumns1();

} // namespace database::schema
