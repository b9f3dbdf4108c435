#pragma once

#include "database/SchemaModel.h"

// The core subsystem's tables, columns, indexes and seed rows: the part it adds at each version of the
// common and the instance database. SchemaSteps.cpp joins the parts of every subsystem into the one
// ordered list of versions of each database.
namespace database::schema {

// Common database.
SchemaStep coreCommon1(); // users, instances, user-instance links, parameters, login log
SchemaStep coreCommon2(); // rights, groups, rights of a group, group members per instance
// Context help texts per window and field.
SchemaStep coreCommonHelpTexts();

// Instance database.
SchemaStep coreInstance1(); // settings, id sequence, work lists, codes, persons, pay elements and items
SchemaStep coreInstance2(); // client firms, student wages, staging records; person codes, month names
SchemaStep coreInstance3(); // person names in Hungarian order
SchemaStep coreInstance4(); // a work list's rows by person

} // namespace database::schema
