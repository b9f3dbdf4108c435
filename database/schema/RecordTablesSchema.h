#pragma once

#include "database/SchemaModel.h"

// The person record's table pages: the non-regular income items of the employer certificate's
// supplement, the notes and warnings of a person, the month row's columns the tax information and the
// SZOCHO list read, and the SZOCHO month view.
namespace database::schema {

// existing: the tables as they stand before this version (a column already there is not added again).
SchemaStep personnelRecordTables1(const QList<TableDef>& existing);

} // namespace database::schema
