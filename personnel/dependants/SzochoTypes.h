#pragma once

#include <QStringList>

// The social-contribution-tax (SZOCHO) allowance types in list order: the stored value
// (szochotipus) is the position, 0 to 30. The dependants register offers the same list as the
// person record's contribution page, so no stored position falls outside it.
QStringList SzochoAllowanceTypes();
