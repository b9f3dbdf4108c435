/*
 * Works out the daily base and percentage of a sick-pay case from stored rows, without writing
 * anything. determine() drives it: it first finds the incapacity's first day, because the rate,
 * the reference period and the calculation period all hang on that date. It then takes income and
 * lost days from the calculation period, or falls back to the contract wage, and divides. The
 * helpers share only the connection and pass their results through SickPayBaseResult, which
 * packed() turns into fixed-width text.
 */
#include "payroll/procedures/sickpay/SickPayBase.h"

#include "core/procedures/CoreProcedures.h"
#include "payroll/time/ScheduleDays.h"
#include "personnel/procedures/RecordTableProcedures.h"
#include "platform/data/Query.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace database::sickpay {

using platform::Query;

namespace {

// Time codes of absences the employer pays nothing for: unpaid leave, benefits, unpaid or unexcused
// absence, military service and detention.
const QSet<int> unpaidTimeCodes{19, 22, 23, 24, 25, 26, 27, 28, 35, 42, 43, 45, 46, 47, 48, 49, 83, 84};

// An empty date still fills its ten characters, because the reader splits the text by position.
QString dateField(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString(10, QLatin1Char(' '));
}

// Cutting and padding to ten keeps the later fields in place; a longer number would lose its last
// characters rather than shift them.
QString numberField(const QString& text)
{
    return text.left(10).leftJustified(10, QLatin1Char(' '));
}

// The days of from..to that the range first..last covers.
void addDays(QSet<qint64>& days, const QDate& first, const QDate& last, const QDate& from, const QDate& to)
{
    const QDate a = std::max(first, from);
    const QDate b = std::min(last, to);
    for (QDate d = a; d.isValid() && d <= b; d = d.addDays(1))
        days.insert(d.toJulianDay());
}

// March 2024 gives 202403, the same form as ev * 100 + honap in the income query, so months
// compare correctly across a year change.
int monthKey(const QDate& d)
{
    return d.year() * 100 + d.month();
}

} // namespace

// The width adds up as 3 for the prefix, 10 times 10 for the fields and 7 closing blanks, 110 in
// all.
QString SickPayBaseResult::packed() const
{
    return QStringLiteral("000") + dateField(referenceFrom) + dateField(referenceTo) +
           dateField(calculationFrom) + dateField(calculationTo) + numberField(QString::number(lostDays)) +
           numberField(QString::number(regularIncome)) + numberField(QString::number(dailyAverage, 'f', 2)) +
           numberField(QString::number(divisorDays)) + numberField(QString::number(rate)) +
           numberField(QString::number(caseId)) + QString(7, QLatin1Char(' '));
}

double SickPayBase::roundTotal(double total)
{
    return static_cast<double>(std::llround(total));
}

// With parts of 5 to 31 January and 1 to 10 February, neither final, a sick-pay start of 11
// February moves to 1 February and then to 5 January. A gap of even one day, or a part with v =
// 'I', ends the walk.
QDate SickPayBase::incapacityFirstDay(int person, const QDate& sickPayFirstDay) const
{
    struct Part {
        QDate first, last;
        bool final = false;
    };
    Query q(db_, QStringLiteral("SELECT ev, honap, nap, x, v FROM zrk_tp_kiido WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), person).open();
    QList<Part> parts;
    for (q.first(); !q.eof(); q.next()) {
        // A day of 0 is read as the first of the month; without this the date would be invalid and
        // the part would drop out of the chain.
        const QDate first(q.field(0).asInt(), q.field(1).asInt(), std::max(1, q.field(2).asInt()));
        if (!first.isValid() || q.field(3).asInt() < 1)
            continue;
        parts.append({first, first.addDays(q.field(3).asInt() - 1),
                      q.field(4).asString().trimmed() == QLatin1String("I")});
    }
    QDate day = sickPayFirstDay;
    // Each step moves to an earlier day, so the walk ends after at most one step per part.
    for (qsizetype step = 0; step < parts.size(); ++step) {
        const auto before = std::find_if(parts.cbegin(), parts.cend(), [&day](const Part& p) {
            return p.last == day.addDays(-1) && !p.final;
        });
        if (before == parts.cend())
            break;
        day = before->first;
    }
    return day;
}

SickPayBaseResult SickPayBase::determine(int person, const QDate& sickPayFirstDay, int caseId) const
{
    SickPayBaseResult r;
    r.caseId = caseId;
    r.incapacityFirstDay = incapacityFirstDay(person, sickPayFirstDay);
    Query who(db_, QStringLiteral("SELECT belep FROM zrk_kszt WHERE szem_id = :p"));
    who.bind(QStringLiteral("p"), person).open();
    const QDate entry = who.isEmpty() ? QDate() : who.field(0).asDate();
    r.rate = rate(caseId, person, entry, r.incapacityFirstDay);
    QDate referenceFrom(r.incapacityFirstDay.year() - 1, 1, 1);
    if (entry.isValid() && entry > referenceFrom)
        referenceFrom = entry;
    const QDate referenceTo = r.incapacityFirstDay.addDays(-1);
    // Someone who entered on or after the incapacity's first day has no day to refer to, so the
    // period stays empty and counts as 0 days below.
    if (referenceFrom <= referenceTo) {
        r.referenceFrom = referenceFrom;
        r.referenceTo = referenceTo;
    }
    const qint64 referenceDays = r.referenceFrom.isValid() ? r.referenceFrom.daysTo(r.referenceTo) + 1 : 0;
    if (referenceDays >= shortPeriodDays) {
        // Only two lengths are used: 150 reference days give a period of 120, not 150.
        const int length = referenceDays >= fullPeriodDays ? fullPeriodDays : shortPeriodDays;
        // Both ends belong to the period, hence 1 - length: 180 days ending on 30 June 2024 start
        // on 3 January.
        const QDate from = r.referenceTo.addDays(1 - length);
        r.regularIncome = regularIncome(person, from, r.referenceTo);
        if (r.regularIncome > 0) {
            r.calculationFrom = from;
            r.calculationTo = r.referenceTo;
            r.lostDays = lostDays(person, from, r.referenceTo);
            r.divisorDays = length - r.lostDays;
        }
    }
    // This also catches a period in which every day was lost, which would otherwise divide by
    // zero. The dates and lost days are cleared so that the result doesn't mix a calculation
    // period with the contract wage.
    if (r.regularIncome <= 0 || r.divisorDays <= 0) {
        r.calculationFrom = r.calculationTo = QDate();
        r.lostDays = 0;
        r.regularIncome = contractWage(person);
        r.divisorDays = contractWageDivisor;
    }
    // An income of 1,800,000 with 12 of 180 days lost is divided by 168 and gives 10714.29.
    r.dailyAverage = std::round(static_cast<double>(r.regularIncome) / r.divisorDays * 100.0) / 100.0;
    return r;
}

// Days are gathered in a set, so a day found in both a case row and a time row, or in two
// overlapping rows, is counted once.
int SickPayBase::lostDays(int person, const QDate& from, const QDate& to) const
{
    QSet<qint64> days;
    Query cases(db_, QStringLiteral("SELECT ev, honap, nap, x FROM zrk_tp_kiido WHERE szem_id = :p "
                                    "AND kod <> 21 AND ev BETWEEN :y1 AND :y2"));
    cases.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("y1"), from.year())
        .bind(QStringLiteral("y2"), to.year())
        .open();
    for (cases.first(); !cases.eof(); cases.next()) {
        const QDate first(cases.field(0).asInt(), cases.field(1).asInt(),
                          std::max(1, cases.field(2).asInt()));
        if (first.isValid() && cases.field(3).asInt() > 0)
            addDays(days, first, first.addDays(cases.field(3).asInt() - 1), from, to);
    }
    Query time(db_, QStringLiteral("SELECT ev, honap, kod, tol, ig FROM zrk_tido WHERE szem_id = :p "
                                   "AND ev BETWEEN :y1 AND :y2 AND tol > 0"));
    time.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("y1"), from.year())
        .bind(QStringLiteral("y2"), to.year())
        .open();
    for (time.first(); !time.eof(); time.next()) {
        if (!unpaidTimeCodes.contains(time.field(2).asInt()))
            continue;
        const QDate month(time.field(0).asInt(), time.field(1).asInt(), 1);
        if (!month.isValid())
            continue;
        // An end day past the month's end is cut back to its last day; a range that is then empty
        // or reversed is skipped.
        const int last = std::min(time.field(4).asInt(), month.daysInMonth());
        if (last >= time.field(3).asInt())
            addDays(days, month.addDays(time.field(3).asInt() - 1), month.addDays(last - 1), from, to);
    }
    return static_cast<int>(days.size());
}

// Months are selected whole and then cut to the period by calendar days. If the period starts on 3
// January, 29 of 31 days count, so a January sum of 310,000 adds 290,000.
qint64 SickPayBase::regularIncome(int person, const QDate& from, const QDate& to) const
{
    Query q(db_,
            QStringLiteral("SELECT j.ev, j.honap, SUM(j.osszeg) FROM zrk_jogc j JOIN zrk_jt t "
                           "ON t.jogcim = j.jogcim AND t.tipus = 1 WHERE j.szem_id = :p AND j.fokifsz > 0 "
                           "AND j.ev * 100 + j.honap BETWEEN :m1 AND :m2 AND ") +
                recordtables::regularIncomeCondition() + QStringLiteral(" GROUP BY j.ev, j.honap"));
    q.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("m1"), monthKey(from))
        .bind(QStringLiteral("m2"), monthKey(to))
        .open();
    double income = 0;
    for (q.first(); !q.eof(); q.next()) {
        const QDate first(q.field(0).asInt(), q.field(1).asInt(), 1);
        if (!first.isValid())
            continue;
        const QDate last(first.year(), first.month(), first.daysInMonth());
        const qint64 inside = std::min(last, to).toJulianDay() - std::max(first, from).toJulianDay() + 1;
        income += q.field(2).asFloat() * static_cast<double>(inside) / first.daysInMonth();
    }
    // Rounding once, after adding up, keeps the fractions of the partly covered months from being
    // rounded separately.
    return std::llround(income);
}

qint64 SickPayBase::contractWage(int person) const
{
    Query q(db_, QStringLiteral("SELECT torzsber FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), person).open();
    return q.isEmpty() ? 0 : std::llround(q.field(0).asFloat());
}

// The element's percent is the starting point, and the lower ceiling applies only to sick-pay
// codes. Other benefit codes return before the insurance is looked at.
int SickPayBase::rate(int caseId, int person, const QDate& entry, const QDate& incapacityFirstDay) const
{
    Query kind(db_, QStringLiteral("SELECT kod FROM zrk_tp_kiido WHERE id = :id"));
    kind.bind(QStringLiteral("id"), caseId).open();
    if (kind.isEmpty())
        return defaultRate;
    const int code = kind.field(0).asInt();
    const std::optional<TimeCodeElement> element = elementTakingTimeCode(db_, code);
    const int rate =
        element && element->percent > 0 ? static_cast<int>(std::lround(element->percent)) : defaultRate;
    if (!payroll::timecode::isSickPay(code))
        return rate;
    // Exactly two years is long enough: insurance from 10 March 2022 gives the full rate for an
    // incapacity starting on 10 March 2024, but not for one starting a day earlier.
    const bool shortInsurance =
        entry.isValid() &&
        insuranceStart(person, entry).addYears(fullRateInsuranceYears) > incapacityFirstDay;
    // The minimum only ever lowers the rate, so an element percent already below the ceiling is
    // kept.
    return payroll::timecode::isHospitalSickPay(code) || shortInsurance ? std::min(rate, reducedRate) : rate;
}

QDate SickPayBase::insuranceStart(int person, const QDate& entry) const
{
    Query q(db_,
            QStringLiteral("SELECT belep, kilep FROM zrk_tp_emh WHERE szem_id = :p AND belep IS NOT NULL "
                           "AND kilep IS NOT NULL ORDER BY kilep DESC, belep"));
    q.bind(QStringLiteral("p"), person).open();
    QDate start = entry;
    // Latest end first: each employment that reaches the start within the gap moves it back.
    for (q.first(); !q.eof(); q.next()) {
        const QDate from = q.field(0).asDate();
        const QDate to = q.field(1).asDate();
        if (!from.isValid() || !to.isValid() || from > to)
            continue;
        // The difference less 1 is the number of days between the two: an end on 31 March before a
        // start on 1 May leaves 30 and still connects, while 30 March leaves 31. Stopping here is
        // right because the remaining rows end no later.
        if (to.daysTo(start) - 1 > longestInsuranceGap)
            break;
        // An employment lying inside the span already covered must not move the start forward,
        // hence the minimum.
        start = std::min(start, from);
    }
    return start;
}

} // namespace database::sickpay
