#pragma once

#include "core/query/Select.h"
#include "core/ui/HandOffs.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace platform {
class Connection;
} // namespace platform

namespace queries {

// A row of the run list: by closing m1 the closing number, m2 and m3 the remark, m4 the year, m5 the
// month, m6 the closing number; by month m1 the year, m2 the month as text, m3 the month's name, m4
// the year, m5 and m6 the month.
struct RunRow {
    int m1 = 0;
    QString m2;
    QString m3;
    int m4 = 0;
    int m5 = 0;
    int m6 = 0;
};

// The eight range bounds: personnel number, name, organisation unit, pay point; from and to each.
using RangeTexts = std::array<QString, 8>;

// What the analytics dialog's person list follows.
struct AnalyticsFilter {
    QChar mode;
    bool byClosing = true;
    RunRow run;
    RangeTexts ranges; // a blank bound counts as its default
    RangeTexts defaults;
    std::optional<QDate> cutOff; // the exit cut-off when it is on
    bool exitedBy = false;       // direction 'I': exit on or before the date; 'N': on or after it
    bool byName = false;         // the order: by name, else by personnel number
};

// The typed values of one run of a list procedure.
struct AnalyticsRun {
    int listId = 0;
    bool byClosing = true;
    RunRow run;
    std::array<int, 6> bounds{}; // personnel number, unit, pay point; from and to each
    QString codes;               // as sent: ",," for a blank field
    bool byName = false;
};

// What the analytics dialog reads and runs, without widgets. Every value is bound.
class AnalyticsData {
public:
    explicit AnalyticsData(platform::Connection& instance) : instance_(instance) {}

    // The closings of the journal, or the months of the general calendar that have had a closing,
    // newest first.
    QList<RunRow> runList(bool byClosing) const;
    // The defaults of the ranges: smallest and largest personnel number and name, smallest and
    // largest code of the code tables 'S' and 'K'.
    RangeTexts defaults() const;

    // The persons (szem_id, szemely, nev of zrk_kszt k) of the filter. By closing a person has an item
    // of the closing number in the run's year (closing numbers start again every year); by month one
    // of the run's year and month. A person without an exit date passes no cut-off.
    static query::Select persons(const AnalyticsFilter& filter);

    // The bounds of a run: each range's text or its default, as whole numbers; a bound that is no
    // whole number throws std::invalid_argument naming its field in Hungarian.
    static std::array<int, 6> bounds(const RangeTexts& ranges, const RangeTexts& defaults);

    // Runs the mode's list procedure for the run ('J', 'A', 'N', 'E'); the rows go under its list id.
    void runList(QChar mode, const AnalyticsRun& run) const;

    // The choices that the batch runner's time-data job reads: the run kind, the year, the closing
    // number (by closing) or the month (by month) and the code list.
    static TimeAnalyticsChoices timeAnalyticsChoices(bool byClosing, const RunRow& run, const QString& codes);

private:
    platform::Connection& instance_;
};

} // namespace queries
