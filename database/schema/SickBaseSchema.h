#pragma once

#include "database/SchemaModel.h"

namespace database::schema {

// The sick-pay base's earlier employments: per person the employers before joining the company
// (`zrk_tp_emh`) and, per earlier employment, its time rows by month (`zrk_tp_tido`, origin 'E'), which
// the base determination reads.
SchemaStep payrollSickBase1();

} // namespace database::schema
