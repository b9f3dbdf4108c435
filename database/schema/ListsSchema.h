#pragma once

#include "database/SchemaModel.h"

// The parts that the personnel list, the benefit base data and the tax payments add to the instance
// database. SchemaSteps.cpp joins them into the one ordered list of versions.
namespace database::schema {

// The dependants (zrk_csp): a row id for the rows that have none.
SchemaStep personnelListsInstance1(const QList<TableDef>& existing);

// The month's amounts per tax kind that the tax-payment collection leaves in zrk_adonemek: kerek (the
// amount transferred, rounded) and havi (the exact amount).
SchemaStep transferTaxPayments1(const QList<TableDef>& existing);

} // namespace database::schema
