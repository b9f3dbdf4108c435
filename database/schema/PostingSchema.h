#pragma once

#include "database/SchemaModel.h"

// The accounting posting subsystem's tables: the part it adds at each version of the instance
// database. SchemaSteps.cpp joins it into the one ordered list of versions.
namespace database::schema {

// The posting items of a period (one row per posting line), which the database side builds from a
// closed month's payroll; the period picker lists their years.
SchemaStep postingItems1();

} // namespace database::schema
