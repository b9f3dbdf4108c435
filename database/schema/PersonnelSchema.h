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

} // namespace database::schema
