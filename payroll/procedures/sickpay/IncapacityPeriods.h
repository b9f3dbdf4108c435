#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace database::sickpay {

// How an incapacity splits into sick leave paid by the employer and the benefit after it.
struct SickLeaveProposal {
    // 1: the whole incapacity is sick leave; 2: sick leave, then benefit; 3: benefit only.
    int kind = 3;
    QDate leaveFrom, leaveTo;     // empty unless kind 1 or 2
    QDate benefitFrom, benefitTo; // empty unless kind 2 or 3

    // The split of the incapacity from..to when `remainingDays` working days of sick leave are left in
    // the year: the sick leave runs from the first day through the last of those working days, the
    // benefit from the calendar day after it.
    static SickLeaveProposal split(const QDate& from, const QDate& to, int remainingDays,
                                   const std::function<bool(const QDate&)>& isWorkingDay);
};

// One stored part of a period: the days of one month.
struct MonthPart {
    int year = 0;
    int month = 0;
    int day = 0;  // first day of the part
    int days = 0; // calendar days
    bool operator==(const MonthPart&) const = default;
};

// The period from..to cut at every month end.
QList<MonthPart> splitAtMonthEnds(const QDate& from, const QDate& to);

// The case rows of `zrk_tp_kiido` on the caller's connection.
class IncapacityPeriods {
public:
    explicit IncapacityPeriods(platform::Connection& instance);

    // The sick-leave working days still left to the person in the year: the leave row's `maxbetn` less
    // the days taken (payroll::sickpay::SickLeaveDays). No leave row: none left.
    int remainingSickLeaveDays(int person, int year) const;

    // The proposal for the incapacity from..to (sick-leave days of the first day's year, counted on the
    // person's working days).
    SickLeaveProposal propose(int person, const QDate& from, const QDate& to) const;

    struct Period {
        int person = 0;
        QDate from, to;
        int code = 0;            // 21 sick leave, otherwise the benefit kind
        bool continuing = false; // entered as the continuation of an earlier incapacity
        bool closing = false;    // the incapacity ends with this period
    };
    // Stores the period as rows split at month ends and returns the id of its first row. Refuses a
    // reversed or incomplete period and one that overlaps a stored row of the person.
    int store(const Period& period) const;

private:
    platform::Connection& db_;
};

} // namespace database::sickpay
