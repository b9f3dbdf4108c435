#pragma once

#include <QDate>
#include <QString>

namespace platform {
class Connection;
}

namespace database::sickpay {

// The base of a sick-pay case row as the determination finds it.
struct SickPayBaseResult {
    QDate incapacityFirstDay;
    QDate referenceFrom, referenceTo;     // empty when the person joined on the incapacity's first day
    QDate calculationFrom, calculationTo; // empty when the base is the contract wage
    int lostDays = 0;
    qint64 regularIncome = 0;
    double dailyAverage = 0; // to two decimals
    int divisorDays = 0;
    int rate = 0; // percent
    int caseId = 0;

    // The packed text the sick-pay window splits (110 characters): "000", then ten fields of ten
    // characters each (the reference and the calculation period, the lost days, the regular income, the
    // daily average, the divisor days, the rate and the case row id), dates as yyyy.mm.dd, numbers with a
    // decimal point, each padded with blanks on the right; an empty date is ten blanks.
    QString packed() const;
};

// The determination of a sick-pay base from the person's case rows, time rows and pay items:
// - the incapacity's first day: the sick-pay first day, moved back over every case row of the person
//   that ends the day before it (sick leave of the same incapacity, or an earlier part of a continuing
//   one) unless that row closed its incapacity;
// - the reference period: from January 1 of the year before that first day (not before the person's
//   entry) to the day before it;
// - the calculation period: the last 180 days of the reference period, or the last 120 when it is
//   shorter; shorter than 120 days, or without regular income in it, the base is the contract wage
//   (`torzsber`) over 30 divisor days and there is no calculation period;
// - the lost days: the days of the calculation period on benefit (case rows other than sick leave) or
//   on unpaid absence in the time data; the divisor days are the period's days less the lost ones;
// - the regular income: the person's regular-income pay items closed under a payment in the months the
//   period touches, each month's sum taken for its days inside the period, in whole forints;
// - the rate: the percent of the pay element whose time data takes the case's code (60 when none, or
//   when that element has no percent); sick pay (táppénz) is at most 50 % for days of hospital care
//   and when the person's continuous insurance before the incapacity is shorter than two years. The
//   insurance runs from the entry back over the earlier employers (zrk_tp_emh) that each end at most
//   30 days before the next employment begins; without an entry date it counts as long enough.
class SickPayBase {
public:
    static constexpr int fullPeriodDays = 180;
    static constexpr int shortPeriodDays = 120;
    static constexpr int contractWageDivisor = 30;
    static constexpr int defaultRate = 60;
    static constexpr int reducedRate = 50;
    static constexpr int longestInsuranceGap = 30;   // days between two employments
    static constexpr int fullRateInsuranceYears = 2; // of continuous insurance for the full rate

    explicit SickPayBase(platform::Connection& instance) : db_(instance) {}

    QDate incapacityFirstDay(int person, const QDate& sickPayFirstDay) const;
    // The base of the case row `caseId` whose sick pay starts on `sickPayFirstDay`.
    SickPayBaseResult determine(int person, const QDate& sickPayFirstDay, int caseId) const;

    // The benefit total in whole forints, half away from zero.
    static double roundTotal(double total);

private:
    platform::Connection& db_;

    int lostDays(int person, const QDate& from, const QDate& to) const;
    qint64 regularIncome(int person, const QDate& from, const QDate& to) const;
    qint64 contractWage(int person) const;
    int rate(int caseId, int person, const QDate& entry, const QDate& incapacityFirstDay) const;
    // The first day of the continuous insurance that reaches the entry `entry`.
    QDate insuranceStart(int person, const QDate& entry) const;
};

} // namespace database::sickpay
