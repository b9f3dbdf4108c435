#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Connection;
}

namespace payroll {

// The person's leave entitlement of a year (zrk_pszab), as the leave panel shows it; a group whose
// values are missing is empty.
struct LeaveEntitlement {
    std::optional<int> basicMax, basicTaken; // max11, edk11
    std::optional<int> sickMax, sickTaken;   // maxbetn, edkbetn
    std::optional<int> paidMax, paidTaken;   // max11 + .. + max18, edkfisz
    std::optional<double> paidOff;           // szabmegv: days of leave to pay off

    static std::optional<int> left(const std::optional<int>& max, const std::optional<int>& taken);
};

// Reads the entitlement row of a person and year; a database without the table, or a person without
// the row, gives an empty entitlement.
class LeaveEntitlementReader {
public:
    explicit LeaveEntitlementReader(platform::Connection& instance) : db_(instance) {}
    LeaveEntitlement read(int personId, int year) const;

private:
    platform::Connection& db_;
};

// The sums of the yearly checks over the person's time rows of the year that carry an origin other
// than 'T'.
struct YearlySums {
    double overtimeBefore = 0; // codes 61-68, months before the open one
    double overtimeUpTo = 0;   // the same up to and including it
    int leaveDays = 0;         // nap2 of codes 11-18 in the open month
    int sickDays = 0;          // nap2 of code 21 in the open month

    static YearlySums read(platform::Connection& instance, int personId, int year, int month);
    // The hours with a decimal point ("12.5", "400").
    static QString hoursText(double hours);
};

// The warnings of the yearly checks: the 400 overtime hours always, the leave limits only while the
// "Időadatok" page is active and only when the remaining days are known.
QStringList yearlyWarnings(const YearlySums& sums, const std::optional<int>& paidLeft,
                           const std::optional<int>& sickLeft, bool timePageActive);

// Lets each warning through once per person: the checks run again whenever the current time row
// changes, and the same text for the same person is not shown again until another person is chosen.
class WarningOnce {
public:
    QStringList filter(int personId, const QStringList& warnings);

private:
    int person_ = 0;
    QSet<QString> shown_;
};

} // namespace payroll
