#pragma once

#include "database/SchemaModel.h"

// The employee-range launcher's part of the instance schema. SchemaSteps.cpp joins it into the one list
// of versions.
namespace database::schema {

// The per-person values of the annual certificate lines (zrk_ado_tetel: a person is in the student M30
// file when it has a row here) and the work table of the M30 text file's lines (zrk_ww_diak_m30).
SchemaStep launcherInstance1();

} // namespace database::schema
