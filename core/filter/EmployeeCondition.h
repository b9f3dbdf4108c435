#pragma once

#include "core/filter/EmployeeFilterValues.h"
#include "core/query/Condition.h"

#include <QString>

#include <optional>

namespace platform {
class Connection;
}

// The condition of an employee filter over the person table `zrk_kszt`: every person column is a
// person column of the condition, so it renders with the alias that the caller's query gives the
// person table. The parts, in this order, each only when its row is checked:
// - personnel number, organisational unit and paying place ranges: each bound only when it is a
//   whole number;
// - name range: Hungarian alphabet order (COLLATE hu), so a range from the first name to the last
//   one holds every person;
// - company (only in company mode, and only when the firm exists): the students of that firm;
// - calculation state: calculated, not calculated, or not calculated with open pay items;
// - exit date: persons whose exit date is on or after it.
// With nothing checked the condition is always true.
query::Condition BuildEmployeeCondition(const EmployeeFilterValues& values, std::optional<int> companyId);

// The same, looking the firm up by its name when the company row counts (company mode and checked).
query::Condition BuildEmployeeCondition(const EmployeeFilterValues& values, bool companyMode,
                                        platform::Connection& instance);

// The whole number of a range bound, or nothing (blank, or not a whole number).
std::optional<int> WholeNumber(const QString& text);
