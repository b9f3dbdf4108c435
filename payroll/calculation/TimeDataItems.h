#pragma once

#include "payroll/calculation/Money.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace platform {
class Connection;
}

namespace payroll {

struct CalculatedItem;

// A pay element calculated from the time data.
struct TimeDataElement {
    int code = 0;
    int base = 0; // szalap
    int handling = 0;
    int rate = 0;         // szszaz, hundredths of a per cent
    QList<int> timeCodes; // position n of `idoadat` 'I': time code n
};

// What the time data's items of every person of a run are calculated by: the elements on the absence
// fee, the base wage elements (on the base wage, taking the worked time) and, when there are any, the
// time codes that reduce a monthly wage. A run reads them once.
struct TimeDataRules {
    QList<TimeDataElement> absenceFee;
    QList<TimeDataElement> baseWage;
    QSet<int> wageReducingCodes;

    static TimeDataRules read(platform::Connection& instance);
};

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
    TimeDataItems(platform::Connection& instance, const TimeDataRules& rules, Rounding rounding)
        : instance_(instance), rules_(rules), rounding_(rounding)
    {
    }

    void bring(int person, int year, int month) const;

private:
    // Makes the calculation's own open item of the element hold the amount (none for 0), given the
    // id and entry user of the person's first open item of the element, if there is one.
    void follow(CalculatedItem item, Money amount, const std::optional<std::pair<int, QString>>& open) const;

    platform::Connection& instance_;
    const TimeDataRules& rules_;
    Rounding rounding_;
};

} // namespace payroll
