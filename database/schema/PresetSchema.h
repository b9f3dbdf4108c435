#pragma once

#include "database/SchemaModel.h"

// The person record's preset pay elements and entry data sheet: the part these pages add to the
// instance database. SchemaSteps.cpp joins it into the one ordered list of versions.
namespace database::schema {

// Preset pay elements of a person (zrk_kjt) with their twelve month flags; the entry data sheet's
// template per year (zrk_belap0, whose rows the sheet writes for a year when it first reads one without
// them) and the person rows of the entry and leaver sheets (zrk_belap). The value sets of the
// contribution rates and two base amounts as settings rows.
SchemaStep personnelPresets1();

} // namespace database::schema
