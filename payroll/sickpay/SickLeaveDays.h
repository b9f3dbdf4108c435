#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

namespace platform {
class Connection;
}

namespace payroll::sickpay {

// The working days of one person: the day letters of the person's month header (zrk_ido), else of the
// general calendar's month (zrk_pszak, calendar 0), else Monday to Friday.
class WorkingDays {
public:
    WorkingDays(platform::Connection& instance, int person);

    bool isWorkingDay(const QDate& day) const;
    // The working days from..to, both included; 0 for an empty or reversed range.
    int count(const QDate& from, const QDate& to) const;

private:
    // The month's letters; empty when neither the person nor the general calendar has the month.
    QString letters(int year, int month) const;

    platform::Connection& db_;
    int person_;
    mutable QHash<int, QString> months_;
};

// A person's sick leave (betegszabadság) of a year, in working days.
struct SickLeaveBalance {
    int entitled = 0; // maxbetn of the leave row
    int taken = 0;
    int left() const { return entitled - taken; }
};

// Counts the sick-leave days (time code 21) a person has taken in a year: the working days of the
// code's rows in the time data (their nap2, or the working days of their range where that is empty),
// and of the sick-leave case rows not yet taken over into the time data. The leave row's used days
// (edkbetn, entered by hand or by the leaver sheet) count where they are more.
class SickLeaveDays {
public:
    static constexpr int sickLeaveCode = 21;

    explicit SickLeaveDays(platform::Connection& instance);

    // The working days counted from the time data and the case rows of the year.
    int counted(int person, int year) const;
    // The leave row's entitlement and the days taken; none without a leave row of the year.
    std::optional<SickLeaveBalance> balance(int person, int year) const;

private:
    platform::Connection& db_;
};

} // namespace payroll::sickpay
