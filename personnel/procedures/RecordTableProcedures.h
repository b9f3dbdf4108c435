#pragma once

#include <QString>

namespace platform {
class Connection;
class ProcedureRegistry;
} // namespace platform

namespace database {

// The person record's table-page procedures: the absence fee per hour, the income certificate and
// its supplement of non-regular income, the collection of that income (RecordTableProcedures.cpp).
void registerRecordTableProcedures(platform::ProcedureRegistry& registry);

// The person printer's documents: the family tax-credit and first-marriage declarations and the leave
// notice (DocumentProcedures.cpp).
void registerDocumentProcedures(platform::ProcedureRegistry& registry);

namespace recordtables {

// The monthly income of a person for the income certificate: per month of the year's general
// calendar (zrk_pszak, azonosito 0) `ho`, `honev` and four sums of the person's pay items whose pay
// element has tipus 1: rend1 / rend2 the previous year / the year for elements with 'I' at position 2
// of dio and admod 1 (regular income), nrend1 / nrend2 for 'I' at position 1 of dio2 (non-regular).
// Months without items give zeros. Binds :ev (calendar year), :prev, :cur (the two years of the sums)
// and :szem (the person). Ordered by month.
QString monthlyIncomeSql();

// The condition on a pay element (alias t) that makes its items regular, and non-regular, income.
QString regularIncomeCondition();
QString nonRegularIncomeCondition();

// The person's absence fee per hour in whole forints (half away from zero), as ZRK_bf_Tavdij_2013
// gives it: from the month rows of the latest year that has absence-fee hours and of the year before
// it, per month the user's average (atloszu, atlidou) where set, else the computed base (tavbao,
// tavbai); the amounts' sum over the hours' sum, times the person's multiplier (tavtelj; 1 when not
// set). Without hours the base wage (torzsber) over 174, the monthly hours of full-time work.
int absenceFeePerHour(platform::Connection& db, int person);

} // namespace recordtables

} // namespace database
