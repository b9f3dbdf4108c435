#pragma once

#include "database/SchemaModel.h"

namespace database::schema {

// Student employment: the monthly performance of a student at a client firm (`zrk_dyx_telj`), and the
// columns by which the local staging table `adok_kapok` can also stand as the outside system's own
// table (its key `unique_id`, the bank account and citizenship as the outside system names them).
SchemaStep studentInstance1();
// The takeover trace: one line per step of a takeover into payroll, numbered from the id sequence.
SchemaStep studentInstance2();

} // namespace database::schema
