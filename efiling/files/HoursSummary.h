#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

// The yearly hours summary of the group's employers (mode 'o'): worked hours, overtime and absences by
// organisational unit and month, and the average headcount, as semicolon-separated lines.
class HoursSummaryWriter {
public:
    explicit HoursSummaryWriter(platform::Connection& instance) : instance_(instance) {}

    // The summary of the year (the first four characters of the period text).
    QStringList write(const QString& periodText);

    enum class Kind { Hours, Persons };
    // One data row over the persons of the units and the time rows of the year with the codes: the
    // title, each month's value followed by ";", the total and ";". Hours: each month's sum of hours
    // (all twelve empty and the total 0 when the year has no such rows; a month without rows 0), the
    // total the sum of the months each rounded to whole hours. Persons: each month's number of
    // distinct persons. `staffCategory` narrows to persons of that category when not negative.
    QString hoursRow(Kind kind, const QList<int>& codes, const QList<int>& units, const QString& title,
                     int year, int staffCategory = -1);

private:
    platform::Connection& instance_;
};

} // namespace efiling
