/*
 * Proposes how an incapacity splits into sick leave and benefit, and stores incapacities as case
 * rows. The proposal only reads: propose() checks the dates, fetches the leave balance and hands
 * split() a working-day test, so split() itself works on dates alone. store() checks the dates and
 * scans the person's rows, marks an adjoining earlier part as not final, then inserts one row per
 * calendar month from splitAtMonthEnds(). The I/N flags on the rows tie one incapacity together,
 * and the sick-pay base determination follows v to find its first day.
 */
#include "payroll/procedures/sickpay/IncapacityPeriods.h"

#include "core/procedures/CoreProcedures.h"
#include "core/text/DateRoutines.h"
#include "payroll/sickpay/SickLeaveDays.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

namespace database::sickpay {

using platform::Query;

// Walks calendar days but counts only working days against the allowance. With 3 days left and a
// Monday to Friday week, 6 to 14 June 2024 counts the 6th, 7th and 10th, so leave is 6 to 10 June
// and benefit 11 to 14 June.
SickLeaveProposal SickLeaveProposal::split(const QDate& from, const QDate& to, int remainingDays,
                                           const std::function<bool(const QDate&)>& isWorkingDay)
{
    SickLeaveProposal p;
    // A used-up balance has to be handled first: the count below starts at 1, would never equal
    // zero or a negative number, and the whole period would come out as sick leave.
    if (remainingDays <= 0) {
        p.kind = 3;
        p.benefitFrom = from;
        p.benefitTo = to;
        return p;
    }
    // The day on which the last working day left falls, if the incapacity reaches it.
    QDate lastLeaveDay;
    int counted = 0;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        if (isWorkingDay(day) && ++counted == remainingDays) {
            lastLeaveDay = day;
            break;
        }
    }
    p.leaveFrom = from;
    // An invalid date means the allowance outlasts the period. If it runs out exactly on the last
    // day, kind 2 would give a benefit that starts after `to`, so that case is kind 1 as well.
    if (!lastLeaveDay.isValid() || lastLeaveDay == to) {
        p.kind = 1;
        p.leaveTo = to;
    } else {
        p.kind = 2;
        p.leaveTo = lastLeaveDay;
        p.benefitFrom = lastLeaveDay.addDays(1);
        p.benefitTo = to;
    }
    return p;
}

// From 30 January to 2 March 2024 gives 2 days from 30 January, 29 from 1 February and 2 from 1
// March. An invalid or reversed range gives an empty list.
QList<MonthPart> splitAtMonthEnds(const QDate& from, const QDate& to)
{
    QList<MonthPart> parts;
    for (QDate first = from; first.isValid() && first <= to;) {
        const QDate monthEnd(first.year(), first.month(), first.daysInMonth());
        const QDate last = qMin(monthEnd, to);
        // daysTo() leaves out the starting day, hence the added 1.
        parts.append({first.year(), first.month(), first.day(), static_cast<int>(first.daysTo(last)) + 1});
        first = last.addDays(1);
    }
    return parts;
}

IncapacityPeriods::IncapacityPeriods(platform::Connection& instance) : db_(instance) {}

int IncapacityPeriods::remainingSickLeaveDays(int person, int year) const
{
    const auto balance = payroll::sickpay::SickLeaveDays(db_).balance(person, year);
    return balance ? balance->left() : 0;
}

SickLeaveProposal IncapacityPeriods::propose(int person, const QDate& from, const QDate& to) const
{
    if (!from.isValid() || !to.isValid() || from > to)
        throw platform::DbError(QStringLiteral("A keresőképtelenség első napja nem lehet későbbi az utolsó "
                                               "napjánál. Javítsa a dátumokat."));
    const payroll::sickpay::WorkingDays workingDays(db_, person);
    return SickLeaveProposal::split(
        from, to, remainingSickLeaveDays(person, from.year()),
        [&workingDays](const QDate& day) { return workingDays.isWorkingDay(day); });
}

// The date check and the overlap scan finish before the first write, so a refused period leaves
// the stored rows as they were.
int IncapacityPeriods::store(const Period& period) const
{
    if (!period.from.isValid() || !period.to.isValid() || period.from > period.to)
        throw platform::DbError(QStringLiteral("Az időszak első napja nem lehet későbbi az utolsó napjánál. "
                                               "Javítsa a dátumokat."));
    // Stored rows of the person, as first and last day, to find overlaps and the part just before.
    Query rows(db_,
               QStringLiteral("SELECT id, ev, honap, nap, x, kifsz, v FROM zrk_tp_kiido WHERE szem_id = :p"));
    rows.bind(QStringLiteral("p"), period.person).open();
    int adjacentId = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QDate first(rows.field(1).asInt(), rows.field(2).asInt(), rows.field(3).asInt());
        const QDate last = first.addDays(rows.field(4).asInt() - 1);
        // Two ranges share a day exactly when each starts no later than the other ends; both ends
        // are inclusive.
        if (first <= period.to && last >= period.from)
            throw platform::DbError(
                QStringLiteral("A(z) %1 - %2 időszak átfedi a már rögzített %3 - %4 keresőképtelenségi "
                               "részt. Módosítsa az időszakot, vagy törölje a rögzített részt.")
                    .arg(DateText(period.from), DateText(period.to), DateText(first), DateText(last)));
        if (last.addDays(1) == period.from)
            adjacentId = rows.field(0).asInt();
    }
    // A period right after a stored part continues that incapacity, which then did not end there.
    const bool continues = period.continuing || adjacentId != 0;
    // With v left at 'I', SickPayBase::incapacityFirstDay() would stop at the earlier part and
    // take this period for a new incapacity.
    if (adjacentId != 0) {
        Query reopen(db_, QStringLiteral("UPDATE zrk_tp_kiido SET v = 'N', lmd = :lmd, lmu = 'ZRK_tp_1' "
                                         "WHERE id = :id"));
        reopen.bind(QStringLiteral("lmd"), platform::Clock::now())
            .bind(QStringLiteral("id"), adjacentId)
            .execSql();
    }

    Query payment(db_, QStringLiteral("SELECT COALESCE(aktkif, 0) FROM zrk_kszt WHERE szem_id = :p"));
    payment.bind(QStringLiteral("p"), period.person).open();
    const int kifsz = payment.isEmpty() ? 0 : payment.field(0).asInt();

    // The part count also sets how many ids are drawn at once. For three parts and a returned 12,
    // the rows get 10, 11 and 12.
    const QList<MonthPart> parts = splitAtMonthEnds(period.from, period.to);
    // The sequence gives the last of the drawn ids.
    const int firstId = drawNextId(db_, static_cast<int>(parts.size())) - static_cast<int>(parts.size()) + 1;
    Query insert(db_,
                 QStringLiteral(
                     "INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, ora, kod, kifsz, fokifsz, k, "
                     "f, v, osszeg, dio, megallapitott, csp_id, jogc_id, crd, cru) VALUES (:id, :p, :ev, "
                     ":ho, :nap, :x, 0, :kod, :kifsz, 0, :k, :f, :v, 0, '', 'N', 0, 0, :crd, 'ZRK_tp_1')"));
    const QDateTime now = platform::Clock::now();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const MonthPart& part = parts.at(i);
        const bool first = i == 0;
        const bool last = i == parts.size() - 1;
        auto flag = [](bool on) { return on ? QStringLiteral("I") : QStringLiteral("N"); };
        insert.bind(QStringLiteral("id"), firstId + static_cast<int>(i))
            .bind(QStringLiteral("p"), period.person)
            .bind(QStringLiteral("ev"), part.year)
            .bind(QStringLiteral("ho"), part.month)
            .bind(QStringLiteral("nap"), part.day)
            .bind(QStringLiteral("x"), part.days)
            .bind(QStringLiteral("kod"), period.code)
            .bind(QStringLiteral("kifsz"), kifsz)
            .bind(QStringLiteral("k"), flag(first && !continues))
            .bind(QStringLiteral("f"), flag(!first || continues))
            .bind(QStringLiteral("v"), flag(last && period.closing))
            .bind(QStringLiteral("crd"), now)
            .execSql();
    }
    return firstId;
}

} // namespace database::sickpay
