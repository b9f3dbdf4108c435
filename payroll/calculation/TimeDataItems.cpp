/*
 * Turns a month's time data into pay items of the month-end run. The rules sort the pay elements
 * into absence-fee and base-wage lists; bring works out an amount for each listed element, looks
 * up the open items in one query and lets follow enter, update or delete. Amounts of 0 go down the
 * same path, because they are what removes an item that has lost its basis. The rules are held by
 * reference and must outlive the object that uses them.
 */
#include "payroll/calculation/TimeDataItems.h"

#include "payroll/calculation/CalculatedItem.h"
#include "payroll/calculation/MonthlyWage.h"
#include "personnel/procedures/RecordTableProcedures.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <optional>

namespace payroll {

using platform::Query;

namespace {

// Codes count from 1 while the text is indexed from 0: "NINI" gives the codes 2 and 4.
QList<int> takenCodes(const QString& idoadat)
{
    QList<int> codes;
    for (int i = 0; i < idoadat.size(); ++i) {
        if (idoadat.at(i) == QLatin1Char('I'))
            codes << i + 1;
    }
    return codes;
}

// The elements calculated from the time data on the base wage or the absence fee, each with the time
// codes it takes.
QList<TimeDataElement> timeDataElements(platform::Connection& db)
{
    Query q(db, QStringLiteral(
                    "SELECT jogcim, szalap, kezeles, szszaz, idoadat FROM zrk_jt WHERE szmod = :method "
                    "AND szalap IN (:wage, :fee) AND idoadat IS NOT NULL ORDER BY jogcim"));
    q.bind(QStringLiteral("method"), TimeDataItems::timeDataMethod)
        .bind(QStringLiteral("wage"), TimeDataItems::baseWageBase)
        .bind(QStringLiteral("fee"), TimeDataItems::absenceFeeBase)
        .open();
    QList<TimeDataElement> elements;
    for (q.first(); !q.eof(); q.next()) {
        TimeDataElement e{q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt(),
                          parseRate(platform::PlainNumberText(q.field(3).value())),
                          takenCodes(q.field(4).asString())};
        // An element that takes no code has no hours to be calculated from, so it is left out
        // here.
        if (!e.timeCodes.isEmpty())
            elements << e;
    }
    return elements;
}

// The time codes that reduce a monthly wage: those the rule table marks, and those an element pays at
// the absence fee instead of the wage.
QSet<int> readWageReducingCodes(platform::Connection& db)
{
    // Each row fills one of the two columns: the first half brings a single code, the second an
    // element's whole code text. The second half does not ask for szmod, so absence-fee elements
    // of other calculation methods count as well.
    Query q(db, QStringLiteral("SELECT kod, NULL FROM zrk_kod WHERE tipus = :type AND kodch = 'I' "
                               "UNION ALL SELECT NULL, idoadat FROM zrk_jt WHERE szalap = :fee "
                               "AND idoadat IS NOT NULL"));
    q.bind(QStringLiteral("type"), QString::fromLatin1(TimeDataItems::wageReducingCodeType))
        .bind(QStringLiteral("fee"), TimeDataItems::absenceFeeBase)
        .open();
    // A set, because a code can be both marked in the rule table and taken by several elements,
    // and must count once.
    QSet<int> codes;
    for (q.first(); !q.eof(); q.next()) {
        if (!q.field(0).isNull())
            codes.insert(q.field(0).asInt());
        for (int code : takenCodes(q.field(1).asString()))
            codes.insert(code);
    }
    return codes;
}

// The person's open day rows of the month.
QList<TimeDataRow> openDayRows(platform::Connection& db, int person, int year, int month)
{
    Query q(db, QStringLiteral("SELECT kod, tol, ig, ora FROM zrk_tido WHERE szem_id = :p AND ev = :ev "
                               "AND honap = :ho AND tol > 0 AND COALESCE(fokifsz, 0) = 0"));
    q.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    q.open();
    QList<TimeDataRow> rows;
    for (q.first(); !q.eof(); q.next())
        rows << TimeDataRow{q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt(),
                            platform::PlainNumberText(q.field(3).value()).toDouble()};
    return rows;
}

// The monthly wage of the person's month (zrk_kszt2 with the wage unit 'H') and the schedule of its
// time header; none for an hourly wage or a month without a header.
struct WageMonth {
    Money monthlyWage = 0;
    MonthSchedule schedule;
};

// The inner joins need both the month's wage row and its time header, so a missing one gives no
// row and therefore no wage. When several headers match, the one with the lowest id counts.
std::optional<WageMonth> wageMonth(platform::Connection& db, int person, int year, int month)
{
    Query q(db, QStringLiteral("SELECT m.besbero, m.besberj, k.mrendn, k.mrendr, i.munkarend FROM zrk_kszt k "
                               "JOIN zrk_kszt2 m ON m.szem_id = k.szem_id AND m.ev = :ev AND m.honap = :ho "
                               "JOIN zrk_ido i ON i.szem_id = k.szem_id AND i.ev = :ev2 AND i.honap = :ho2 "
                               "WHERE k.szem_id = :p ORDER BY i.id"));
    q.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ev2"), year)
        .bind(QStringLiteral("ho2"), month)
        .bind(QStringLiteral("p"), person)
        .open();
    if (q.isEmpty() || q.field(1).asString().trimmed() != QLatin1String("H"))
        return std::nullopt;
    return WageMonth{moneyFromValue(q.field(0).value()),
                     MonthSchedule{q.field(4).asString(), QDate(year, month, 1).daysInMonth(),
                                   q.field(2).asFloat(), q.field(3).asFloat()}};
}

// The ids and entry users of the person's first open item of each of the elements in the month-end run.
QHash<int, std::pair<int, QString>> openItems(platform::Connection& db, int person, int year, int month,
                                              const QList<int>& elements)
{
    // One placeholder for each element, so three elements give ":j0, :j1, :j2". The list must not
    // be empty, since IN () is not valid SQL; bring returns early when there are no elements.
    QStringList marks;
    for (qsizetype i = 0; i < elements.size(); ++i)
        marks << QStringLiteral(":j%1").arg(i);
    Query q(db, QStringLiteral("SELECT jogcim, id, cru FROM zrk_jogc WHERE szem_id = :p AND ev = :ev "
                               "AND honap = :ho AND ab = 'A' AND fokifsz = 0 AND jogcim IN (%1) "
                               "ORDER BY id")
                    .arg(marks.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    for (qsizetype i = 0; i < elements.size(); ++i)
        q.bind(QStringLiteral("j%1").arg(i), elements.at(i));
    q.open();
    QHash<int, std::pair<int, QString>> first;
    for (q.first(); !q.eof(); q.next()) {
        const int element = q.field(0).asInt();
        // The rows come in id order, so the item with the lowest id stands for its element and
        // later ones are passed over.
        if (!first.contains(element))
            first.insert(element, {q.field(1).asInt(), q.field(2).asString()});
    }
    return first;
}

} // namespace

TimeDataRules TimeDataRules::read(platform::Connection& instance)
{
    TimeDataRules rules;
    for (const TimeDataElement& e : timeDataElements(instance)) {
        // An element on the base wage that does not take the worked time code falls into neither
        // list and gets no item from the time data.
        if (e.base == TimeDataItems::absenceFeeBase)
            rules.absenceFee << e;
        else if (e.timeCodes.contains(TimeDataItems::workedTimeCode))
            rules.baseWage << e;
    }
    // Only the base wage calculation uses these codes, so the query is spared when there is no
    // such element.
    if (!rules.baseWage.isEmpty())
        rules.wageReducingCodes = readWageReducingCodes(instance);
    return rules;
}

void TimeDataItems::bring(int person, int year, int month) const
{
    if (rules_.absenceFee.isEmpty() && rules_.baseWage.isEmpty())
        return;
    // The day rows are read once, for the absence fee and the base wage alike, and only when wanted.
    std::optional<QList<TimeDataRow>> days;
    // Filled on the first call and not changed afterwards, so the references it returns stay valid
    // until bring ends.
    const auto dayRows = [&]() -> const QList<TimeDataRow>& {
        if (!days)
            days = openDayRows(instance_, person, year, month);
        return *days;
    };
    // The pointers lead into the lists of rules_, which bring does not change, so they hold until
    // the last loop.
    QList<std::pair<const TimeDataElement*, Money>> amounts;

    // An element on the absence fee gets the hours of the codes it takes at the person's fee per hour,
    // which is read once, and only for a month with hours.
    if (!rules_.absenceFee.isEmpty()) {
        // Hours are summed by code first, because an element may take several codes and a code may
        // have several rows. Rows of 8 and 4 hours on one code and 8 on another give 20 hours to
        // an element that takes both.
        QHash<int, double> hoursByCode;
        for (const TimeDataRow& row : dayRows())
            hoursByCode[row.code] += row.hours;
        std::optional<Money> feePerHour;
        for (const TimeDataElement& e : rules_.absenceFee) {
            double hours = 0;
            for (int code : e.timeCodes)
                hours += hoursByCode.value(code);
            // The fee is read for the first element with hours and kept for the rest. The amount
            // below uses it only under the same condition, hours other than 0, so it is set by
            // then.
            if (hours != 0 && !feePerHour)
                feePerHour = database::recordtables::absenceFeePerHour(instance_, person);
            amounts.append(
                {&e, hours == 0 ? 0
                                : std::llround(hours * static_cast<double>(*feePerHour) * e.rate / 10000.0) *
                                      forint});
        }
    }
    if (!rules_.baseWage.isEmpty()) {
        const std::optional<WageMonth> wage = wageMonth(instance_, person, year, month);
        qint64 scheduled = 0;
        qint64 absent = 0;
        // Both figures depend on the person and month alone, so they are worked out once for the
        // base wage elements. Without a monthly wage each element gets 0, which removes an item
        // left from an earlier calculation.
        if (wage) {
            scheduled = MonthlyWage::scheduledHours(wage->schedule);
            absent = MonthlyWage::absentHours(wage->schedule, dayRows(), rules_.wageReducingCodes);
        }
        for (const TimeDataElement& e : rules_.baseWage)
            amounts.append(
                {&e,
                 wage ? MonthlyWage::paidFor(wage->monthlyWage, e.rate, scheduled, absent, rounding_) : 0});
    }

    QList<int> codes;
    for (const auto& [element, amount] : amounts)
        codes << element->code;
    const QHash<int, std::pair<int, QString>> open = openItems(instance_, person, year, month, codes);
    for (const auto& [element, amount] : amounts) {
        const auto found = open.constFind(element->code);
        follow(CalculatedItem{person, year, month, element->code, element->handling, {}}, amount,
               found == open.cend() ? std::nullopt : std::optional(*found));
    }
}

// With no open item, a positive amount enters one and 0 does nothing. With an open item, its entry
// user decides: one of another user stays untouched, the calculation's own takes the new amount or
// is deleted when nothing is left to pay.
void TimeDataItems::follow(CalculatedItem item, Money amount,
                           const std::optional<std::pair<int, QString>>& open) const
{
    item.amount = moneyText(amount);
    if (!open) {
        if (amount > 0)
            enterCalculatedItem(instance_, item);
        return;
    }
    if (open->second.trimmed() != calculationUser)
        return; // entered by the clerk
    const int id = open->first;
    if (amount > 0) {
        setOpenItemAmount(instance_, id, item.amount);
    } else {
        // The id alone is enough here: openItems returned only open items, and those of other
        // users have already left the method.
        Query(instance_, QStringLiteral("DELETE FROM zrk_jogc WHERE id = :id"))
            .bind(QStringLiteral("id"), id)
            .execSql();
    }
}

} // namespace payroll
