#pragma once

#include "database/SchemaModel.h"

// The settings rows that every new instance holds from its creation: the keys that the settings windows
// only ever update (they never insert a row), so each must exist before its window saves.
namespace database::schema {

// The contribution defaults of the five kinds of new employee, "PW1DEJ_S" .. "PW5ALKMIN2", empty.
SchemaStep settingsInstance1();

} // namespace database::schema
