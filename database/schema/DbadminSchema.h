#pragma once

#include "database/SchemaModel.h"

namespace database::schema {

// The version tool's tables of an instance: the objects of a loaded version file (`zrk_obj_fej` the
// scripts, tables, indexes and procedures; `zrk_obj_gyerek` the columns of tables and indexes;
// `zrk_obj_szoveg` the scripts' text in pieces) and the record of the run's target (`zrk_sys_sa`).
SchemaStep dbadminInstance1();
// The received time and travel items of the time-data exchange (`zrk_fogad_kvd`).
SchemaStep dbadminInstance2();
// The staged lines of a received pay-item file (`zrk_kalk_fogad1`, with the mark of the lines already
// turned into pay items), the processed mark of the received time items, the settings of the backup.
SchemaStep dbadminExchange1();

// The stamps that a converted leave entitlement carries: year and month stamp, version, operator.
SchemaStep dbadminConversion1();
// What the later passes of the conversion write beside the person tables' own columns: the id of an
// address, the version of a dependant, a standing element and a sheet row, the handling code and
// operator of a standing element, and the personnel number, kind code and order of a fund membership.
SchemaStep dbadminConversion2();

} // namespace database::schema
