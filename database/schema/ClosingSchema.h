#pragma once

#include "database/SchemaModel.h"

// The closing subsystem's tables: the part it adds at each version of the instance database.
// SchemaSteps.cpp joins it into the one ordered list of versions.
namespace database::schema {

// The private pension fund return: its head per fund and period (zrk_ptar2) and its member lines
// (zrk_ptar3).
SchemaStep closingPensionReturn1();

// The work-list columns of the payment documents: the pay element of a payslip line (jogcim) and the
// year's total of a pay card line (n99).
SchemaStep closingPaymentLists1();

} // namespace database::schema
