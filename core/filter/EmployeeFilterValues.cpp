/*
 * Sets filter values to their starting state or switches all their rows off.
 */
#include "core/filter/EmployeeFilterValues.h"

EmployeeFilterValues EmployeeFilterValues::initial(const QDate& today)
{
    EmployeeFilterValues values;
    values.exitDateChecked = true;
    values.exitDate = today;
    return values;
}

void EmployeeFilterValues::clearChecks()
{
    // Only the switches and the calculation choice are reset; typed bounds, firm name and date
    // stay for when a row is checked again.
    person.checked = false;
    name.checked = false;
    payPlace.checked = false;
    unit.checked = false;
    companyChecked = false;
    calcStateChecked = false;
    calcState = CalcStateChoice::All;
    exitDateChecked = false;
}
