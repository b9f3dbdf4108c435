#pragma once

#include "payroll/calculation/Money.h"

#include <QList>

namespace platform {
class Connection;
}

namespace payroll {

struct CalculatedItem;
struct TimeDataElement;

// The items of the month-end run that the time data gives, from the pay elements calculated from time
// data ("Időadatos", `szmod` 2):
// - an element on the absence fee (`szalap` 5), such as sick leave at 70 %, gets the hours of the
//   month's open day rows of the codes it takes, times the person's absence fee per hour, times its
//   percent, in whole forints;
// - an element on the base wage (`szalap` 4) that takes the worked time (code 10) is the base wage:
//   for a monthly wage (the month's wage unit 'H') it gets the month's monthly wage at its percent, for
//   the time worked (MonthlyWage): the hours of the codes that reduce the wage are taken off the
//   scheduled hours of the month's time header. A code reduces the wage when the rule table (code type
//   'IA' of zrk_kod: `kodch` 'I' reduces, 'N' does not) says so, or when an element pays it at the
//   absence fee instead; the absence is paid by its own element, if at all.
// Each item is the calculation's own (`cru` SZAMFEJT): it follows the time data and goes when nothing
// is left to pay (for the base wage: no monthly wage or no time header). An open item of the element
// that the clerk entered keeps its amount, and the calculation adds none beside it.
class TimeDataItems {
public:
    static constexpr int timeDataMethod = 2;  // szmod "Időadatos"
    static constexpr int baseWageBase = 4;    // szalap "Besorolási bér"
    static constexpr int absenceFeeBase = 5;  // szalap "Távolléti díj"
    static constexpr int workedTimeCode = 10; // "Ledolgozott"
    // The rule table of the time codes that reduce a monthly wage.
    static constexpr const char* wageReducingCodeType = "IA";

    // `rounding` brings the base wage to whole forints (the payroll's rounding setting).
    TimeDataItems(platform::Connection& instance, Rounding rounding)
        : instance_(instance), rounding_(rounding)
    {
    }

    void bring(int person, int year, int month) const;

private:
    void bringAbsenceFeeItems(const QList<TimeDataElement>& elements, int person, int year, int month) const;
    void bringBaseWageItems(const QList<TimeDataElement>& elements, int person, int year, int month) const;
    // Makes the calculation's own open item of the element hold the amount (none for 0).
    void follow(CalculatedItem item, Money amount) const;

    platform::Connection& instance_;
    Rounding rounding_;
};

} // namespace payroll
