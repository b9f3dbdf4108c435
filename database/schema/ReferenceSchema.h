#pragma once

#include "database/SchemaModel.h"

// The reference-data subsystem's tables, columns and seed rows: the part it adds at each version of the
// instance database. SchemaSteps.cpp joins it into the one ordered list of versions.
namespace database::schema {

// Code catalogue and its value lists, pension-fund register, calendar columns, pay-element history and
// the event log.
SchemaStep referenceInstance1();
// Work schedules and working-time frames with the frames' links, month rows and day rows, the payroll
// time rows they are posted into, the kinds of schedule day, and the settings rows that the settings
// windows only update.
SchemaStep referenceInstance2();
// The chart of ledger accounts, whose names the pay-element master shows beside its posting accounts.
SchemaStep referenceInstance3();
// The rule table of the time codes that reduce a monthly base wage (code type 'IA').
SchemaStep referenceInstance4();

} // namespace database::schema
