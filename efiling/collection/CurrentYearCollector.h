#pragma once

#include "efiling/collection/YearCollector.h"

#include <QString>

namespace efiling {

// What sets one year of the current years' collection apart from the others. The collector walks
// the same steps for every year; the table gives the year's thresholds, rows and rates.
struct CollectorYear {
    int year = 0;
    // The wage thresholds of the low-wage flag: the year's minimum wage and that divided by 174,
    // rounded up. Zero: read from the year's settings (PWBR<year>_MINBER).
    qint64 monthlyWageThreshold = 0;
    qint64 hourlyWageThreshold = 0;
    // The row of the low-wage flag and the row of the leave date.
    int lowWageRow = 540;
    int leaveRow = 541;
    // The rows of the family allowance and of the newlywed allowance.
    int familyRow = 322;
    int newlywedRow = 321;
    // 2020: the disability base is `testi` and gives row 333; no entering mark, no under-25 step, no
    // rows 640/643; the other-relationship test reads tbjalapn with the flag inverted; months 1-6
    // collect the pension and health rows; the allowance kinds follow the 2020 pattern and rates,
    // and the months marked 'X' in PWCOVID20 add their own rows.
    bool year2020 = false;

    static CollectorYear of2024() { return {2024}; }
    static CollectorYear of2023() { return {2023}; }
    static CollectorYear of2020();
};

// The collector of the years 2020, 2023 and 2024, driven by the year's table. For one person it
// reads the person's master data and month totals, files the occupation and working-time rows, the
// contribution and allowance rows and every pay item of the person and of its linked records
// (szemely08_apa) through the row stores, and asks the run window to close when the run ends.
class CurrentYearCollector : public YearCollector {
public:
    explicit CurrentYearCollector(CollectorYear year) : year_(year) {}
    void collect(PersonCollection& c) const override;
    bool closesRunWindow() const override { return true; }

    // The hourly threshold of a monthly minimum wage: divided by 174, rounded up.
    static qint64 HourlyThreshold(qint64 monthlyMinimumWage);
    // The newlywed allowance's base: k_frisshazas / 0.15, rounded, plus 2.
    static qint64 NewlywedBase(qint64 allowance);

private:
    CollectorYear year_;
};

} // namespace efiling
