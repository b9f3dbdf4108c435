#pragma once

#include "database/SchemaModel.h"

// The person record's preset pay elements and entry data sheet: the part these pages add to the
// instance database. SchemaSteps.cpp joins it into the one ordered list of versions.
namespace database::schema {

// Preset pay elements of a person (zrk_kjt) with their twelve month flags; the entry data sheet's
// template per year (zrk_belap0, seeded for the years the program knows) and the person rows of the
// entry and leaver sheets (zrk_belap).
SchemaStep personnelPresets1();

// The years whose entry-sheet template the schema seeds.
QList<int> entrySheetYears();

} // namespace database::schema
