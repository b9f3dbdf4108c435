#pragma once

#include "database/SchemaModel.h"

// The parts that the personnel list, the benefit base data and the tax payments add to the instance
// database. SchemaSteps.cpp joins them into the one ordered list of versions.
namespace database::schema {

// The yearly leave row zrk_pszab (key szem_id, ev) that the personnel list prints from: entitled, used
// and initially available days per leave kind, sick-leave days and leave redemption. A table that an
// earlier version already made (existing) keeps its columns and gets the missing ones. The dependants
// (zrk_csp): a row id for the rows that have none.
SchemaStep personnelListsInstance1(const QList<TableDef>& existing);

// The month's amounts per tax kind that the tax-payment collection leaves in zrk_adonemek: kerek (the
// amount transferred, rounded) and havi (the exact amount).
SchemaStep transferTaxPayments1(const QList<TableDef>& existing);

} // namespace database::schema
