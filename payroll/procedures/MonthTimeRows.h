#pragma once

namespace platform {
class Connection;
}

namespace database {

// The consolidation of a person's time rows of a month (zrk_tido) after time data changed:
// - closed rows (fokifsz > 0), month-level rows (tol 0), hour items (codes 61-80, 91-93) and rows of
//   any origin other than 'A' and 'C' stay as they are; the days of closed and other-origin day rows
//   are taken and get nothing new;
// - the open day rows of origin 'A' and 'C' are rewritten: a day keeps the code a row gave it (the
//   later row wins where rows overlap), except a generated 'A' day that only repeats its schedule;
// - every other day of the person's employment gets the scheduled row of its letter in the header's
//   `munkarend` (10, a holiday 31; other letters none);
// - consecutive days of one code and origin become one row, with its calendar days (nap1), working
//   days (nap2: letters M, R, 1, 2, 3, F) and hours (ora: the daily hours of a normal working day for
//   M, 1, 2, 3, F, U, of a shorter one for R, otherwise the normal ones on sick pay (22) and none);
// - the header's day counts are taken again from its `munkarend`.
// Without a header no scheduled rows are generated; the entered rows are still merged.
class MonthTimeRows {
public:
    explicit MonthTimeRows(platform::Connection& instance) : instance_(instance) {}

    void consolidate(int person, int year, int month) const;

private:
    platform::Connection& instance_;
};

} // namespace database
