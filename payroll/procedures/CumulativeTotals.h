#pragma once

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace database {

// The re-accumulation of a person's cumulative totals of a year, in three steps that the caller runs
// as: reset the year, then for each month from January: remove the month, accumulate the month.
// - the year's totals row (zrk_havih) is created when missing and its accumulated columns set to 0;
// - a month's per-element totals (zrk_halm) hold the month's closed items and the sum from January;
// - accumulating a month adds the month row's bases (zrk_havi) to the year's totals.
class CumulativeTotals {
public:
    explicit CumulativeTotals(platform::Connection& instance) : instance_(instance) {}

    void resetYear(int person, int year) const;
    void removeMonth(int person, int year, int month) const;
    void accumulateMonth(int person, int year, int month) const;
    // The three steps for every month from January to the month (0-12), in three statements: the same
    // rows and totals as running them month by month.
    void rebuildYear(int person, int year, int month) const;
    // The same for several persons at once, in as many statements as for one.
    void rebuildYear(const QList<int>& persons, int year, int month) const;
    // The check of the person's records of the year: a missing totals row is created with its totals
    // at 0, and totals left empty in an existing row are set to 0; totals that hold a value stay.
    void checkYear(int person, int year) const;

private:
    void addYearRow(int person, int year) const;
    void removeMonths(const QList<int>& persons, int year, int first, int last) const;
    void insertMonthTotals(const QList<int>& persons, int year, int first, int last) const;
    // Sets the persons' year totals to their month rows' sums of the months, or adds the sums to what
    // the rows hold; the number of rows changed (fewer than the persons: some have no totals row).
    int setYearTotals(const QList<int>& persons, int year, int first, int last, bool addToHeld) const;

    platform::Connection& instance_;
};

} // namespace database
