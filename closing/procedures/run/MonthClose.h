#pragma once

#include <QList>

namespace platform {
class Connection;
}

namespace closing {

// The month's close of persons (the body of ZRK_hozar): each person's lock, the year's cumulative
// totals rebuilt from January to the month out of the closed items (so a second close leaves the same
// totals), and both calculated flags back to 'N' for the new month. Several persons go in as many
// statements as one; the caller's transaction makes them closed together or not at all.
class MonthClose {
public:
    explicit MonthClose(platform::Connection& instance) : instance_(instance) {}

    void closePersons(const QList<int>& persons, int year, int month) const;

private:
    platform::Connection& instance_;
};

} // namespace closing
