#pragma once

namespace platform {
class Connection;
}

namespace database {

// The completion of a released month's correction rows (zrk_tido rows of origin 'K', written by the
// hours dialog after a time-data release with a day range and no day counts): each row whose range
// lies inside the month gets its calendar days (nap1) and, from the month header's schedule, its
// working days (nap2: letters M, R, 1, 2, 3, F). Rows of other origins, rows without a range (tol 0)
// and ranges outside the month stay as they are; without a header the working days are the calendar
// days of the range that are weekdays.
class CorrectionRows {
public:
    explicit CorrectionRows(platform::Connection& instance) : instance_(instance) {}

    void complete(int person, int year, int month) const;

private:
    platform::Connection& instance_;
};

} // namespace database
