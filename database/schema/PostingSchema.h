#pragma once

#include "database/SchemaModel.h"

// The posting subsystem's tables, columns and seed rows: the part it adds at each version of the
// instance database. SchemaSteps.cpp joins it into the one ordered list of versions.
namespace database::schema {

// The posting items of a period, the allocated items and the wage-cost allocation templates; the date
// of a month's closing in the calendar; the rows of the posting settings that the settings window only
// updates, seeded empty where a database lacks them.
SchemaStep postingInstance1();
// The setting of the cost-centre rule of a person's SBO items, on where the firm's name had it on.
SchemaStep postingInstance2();

// The keys of the posting settings that are written by update only: they must have a row.
const QStringList& postingUpdateOnlyKeys();

} // namespace database::schema
