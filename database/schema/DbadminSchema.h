#pragma once

#include "database/SchemaModel.h"

namespace database::schema {

// The version tool's tables of an instance: the objects of a loaded version file (`zrk_obj_fej` the
// scripts, tables, indexes and procedures; `zrk_obj_gyerek` the columns of tables and indexes;
// `zrk_obj_szoveg` the scripts' text in pieces) and the record of the run's target (`zrk_sys_sa`).
SchemaStep dbadminInstance1();
// The received time and travel items of the time-data exchange (`zrk_fogad_kvd`).
SchemaStep dbadminInstance2();

// The stamps that a converted leave entitlement carries: year and month stamp, version, operator.
SchemaStep dbadminConversion1();

} // namespace database::schema
