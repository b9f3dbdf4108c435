#pragma once

#include "database/SchemaModel.h"

// The e-filing subsystem's tables and columns: the part it adds at each version of the instance
// database. SchemaSteps.cpp joins it into the one ordered list of versions.
namespace database::schema {

// The monthly return's sheet rows, row catalogue and field map, and the month's tax-kind differences.
SchemaStep efilingInstance1();

// Payroll-month columns and the dependants' table that the return's writers read and whose own
// subsystems have not declared them yet; a column already among `existing` tables is left as it is.
SchemaStep efilingReadColumns1(const QList<TableDef>& existing);

// The tables that the NYENYI, attendance and rehabilitation files read: the yearly NYENYI data of a
// person, the attendance rows of a month's list and the rehabilitation statistic of a year.
SchemaStep efilingInstance2();

// The setting of the employer whose allowance-base pay items keep their amount on the return's rows
// 301, 305 and 306: an 11-digit tax number, empty by default; the index of the linked records.
SchemaStep efilingInstance3();

// The NYENYI rows' id, employment-quality code, sex and fund leaving date (rows written before the id
// came get ids below zero); the rehabilitation rows' personnel number and a row type of text.
SchemaStep efilingInstance4(const QList<TableDef>& existing);

} // namespace database::schema
