#pragma once

#include "database/SchemaModel.h"

// The personnel subsystem's tables, columns and indexes: the part it adds at each version of the
// instance database. SchemaSteps.cpp joins it into the one ordered list of versions.
namespace database::schema {

// The person tables: every column of the person row, the month rows, the typed and dated attributes,
// the month and year bases, the history of the identity columns, the structured addresses, the
// transfer targets and the court orders; the personnel number unique per instance. A table or column
// that an earlier version already made (existing: the tables as they stand before this version) is
// kept as it is there; such a table gets its missing columns and its key as a unique index.
SchemaStep personnelInstance1(const QList<TableDef>& existing);

// The person's pension-fund memberships (zrk_ptag): fund, kind, member code, start and end, the
// contribution as a percentage or an amount, with the audit stamps.
SchemaStep personnelFundMemberships1();

// The dependants register's columns of zrk_csp: the row id, identifiers, birth data, parents, the
// address, the hidden disability flag and the audit moments; the id unique.
SchemaStep personnelDependants1();

// The leave entitlement of a person and year (zrk_pszab): entitled, used and initially available days
// per leave kind, additional days, the whole year's days, sick leave, redemption and the paid totals.
SchemaStep personnelLeave1();

// The person row's save number (`verzio` of zrk_kszt), which every save of the record raises, so that
// a save from a record loaded before another clerk's save is refused; dependants' names and their
// other parent's name of 50 characters.
SchemaStep personnelRecordSaves1();

} // namespace database::schema
