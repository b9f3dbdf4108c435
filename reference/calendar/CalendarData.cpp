/*
 * Reads and changes the calendar rows and the current period through one connection, which the
 * object only refers to and which must outlive it. Month rows pass through readMonth(), whether
 * read singly or as a list. A change of day types reads the stored string, edits it with the
 * daytypes functions and writes it back with fresh counts. The checks are separate from the
 * writes: switchPeriod() does not ask calculatedOpenMonths(), nor createNamedCalendar()
 * calendarExists(), so the caller has to ask first.
 */
#include "reference/calendar/CalendarData.h"

#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>

using platform::Query;

namespace {

// Reads by column name from the current row, so each name used here must stay in monthColumns.
CalendarData::Month readMonth(const Query& q)
{
    CalendarData::Month m;
    m.year = q.field(QStringLiteral("ev")).asInt();
    m.month = q.field(QStringLiteral("ho")).asInt();
    m.monthName = q.field(QStringLiteral("honev")).asString().trimmed();
    m.munkarend = q.field(QStringLiteral("munkarend")).asString();
    // The counts are filled by position: normal, shorter, rest, holiday. The same pairing of
    // columns and counts is used for writing in setDayType().
    m.counts = {q.field(QStringLiteral("napnm")).asInt(), q.field(QStringLiteral("naprm")).asInt(),
                q.field(QStringLiteral("napp")).asInt(), q.field(QStringLiteral("napu")).asInt()};
    m.minber = q.field(QStringLiteral("minber")).asInt64();
    m.garber = q.field(QStringLiteral("garber")).asInt64();
    return m;
}

// Includes the FROM clause, so callers add only a WHERE part that starts with a space.
const QString monthColumns =
    QStringLiteral("ev, ho, honev, munkarend, napnm, naprm, napp, napu, minber, garber FROM zrk_pszak");

} // namespace

CalendarData::CalendarData(platform::Connection& db) : db_(db) {}

QList<CalendarData::Calendar> CalendarData::calendars(int year) const
{
    // A calendar has a row per month; grouping reduces these to one entry, and MAX picks one name
    // from them.
    Query q(db_, QStringLiteral("SELECT azonosito, MAX(azonosito_nev) FROM zrk_pszak WHERE ev = :ev "
                                "GROUP BY azonosito ORDER BY azonosito"));
    q.bind(QStringLiteral("ev"), year).open();
    QList<Calendar> list;
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asInt(), q.field(1).asString().trimmed()});
    return list;
}

QList<CalendarData::Month> CalendarData::months(int calendar, int periodYear) const
{
    Query q(db_, QStringLiteral("SELECT ") + monthColumns +
                     QStringLiteral(" WHERE azonosito = :a AND ev >= :ev ORDER BY ev, ho"));
    // For the period year 2025 the list begins with the first stored month of 2024.
    q.bind(QStringLiteral("a"), calendar).bind(QStringLiteral("ev"), periodYear - 1).open();
    QList<Month> list;
    for (q.first(); !q.eof(); q.next())
        list.append(readMonth(q));
    return list;
}

CalendarData::Month CalendarData::month(int calendar, int year, int month) const
{
    Query q(db_, QStringLiteral("SELECT ") + monthColumns +
                     QStringLiteral(" WHERE azonosito = :a AND ev = :ev AND ho = :ho"));
    q.bind(QStringLiteral("a"), calendar)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .open();
    // Without a row the requested year and month are kept, while the texts are empty and the
    // amounts 0.
    return q.isEmpty() ? Month{year, month, {}, {}, {}, 0, 0} : readMonth(q);
}

void CalendarData::setDayType(int calendar, int year, int monthNumber, const QList<int>& days, QChar letter)
{
    // Limits the counting to real days: in February 2023 the characters from position 29 on do not
    // count.
    const int length = QDate(year, monthNumber, 1).daysInMonth();
    for (int day : days) {
        // The month is read again for each day, so a later day builds on the string just stored.
        // With one string read before the loop, the second update would undo the first.
        const QString munkarend = daytypes::retype(month(calendar, year, monthNumber).munkarend, day, letter);
        const daytypes::DayCounts counts = daytypes::count(munkarend, length);
        database::RowWriter(db_, QStringLiteral("zrk_pszak"))
            .update({{QStringLiteral("ev"), year},
                     {QStringLiteral("ho"), monthNumber},
                     {QStringLiteral("azonosito"), calendar}},
                    {{QStringLiteral("munkarend"), munkarend.left(31)},
                     {QStringLiteral("napnm"), counts.normal},
                     {QStringLiteral("naprm"), counts.shorter},
                     {QStringLiteral("napp"), counts.rest},
                     {QStringLiteral("napu"), counts.holiday}});
    }
}

int CalendarData::calculatedOpenMonths() const
{
    // DISTINCT works on year and month, so ten open items in one month count as 1, as do several
    // matches of the join.
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT j.ev, j.honap FROM zrk_jogc j "
                                "JOIN zrk_kszt k ON k.szem_id = j.szem_id WHERE j.fokifsz = 0 "
                                "AND (k.szamfa = 'I' OR k.szamfb = 'I')) m"));
    q.open();
    // COUNT gives a row even when nothing matches, so the field can be read without testing for an
    // empty result.
    return q.field(0).asInt();
}

QString CalendarData::periodLogText(int oldYear, int oldMonth, int year, int month)
{
    // Months are not padded: a change from December 2024 to January 2025 begins "2024.12 -- >>
    // 2025.1".
    return QStringLiteral("%1.%2 -- >> %3.%4 Beavatkozás. Időszakváltás a kezelő részéről")
        .arg(oldYear)
        .arg(oldMonth)
        .arg(year)
        .arg(month);
}

void CalendarData::switchPeriod(int oldYear, int oldMonth, int year, int month, const QString& sqlLogin)
{
    // One statement serves both settings; it is bound again with the month after the year has been
    // written. The name is compared in upper case, so the constants bound to :nev must be in
    // capitals.
    Query q(db_, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE UPPER(nev) = :nev"));
    q.bind(QStringLiteral("kod"), QString::number(year))
        .bind(QStringLiteral("nev"), QStringLiteral("PWNAPEV"));
    q.execSql();
    q.bind(QStringLiteral("kod"), QString::number(month))
        .bind(QStringLiteral("nev"), QStringLiteral("PWNAPHO"));
    q.execSql();
    platform::StoredProc log(db_, QStringLiteral("ZRK_naplo_monitor"));
    log.declareParameters();
    log.param(QStringLiteral("@xt")).setValue(QStringLiteral("HV"));
    log.param(QStringLiteral("@nev")).setValue(periodLogText(oldYear, oldMonth, year, month));
    log.param(QStringLiteral("@cru")).setValue(sqlLogin);
    log.execProc();
}

QString CalendarData::calendarName(int year, int calendar) const
{
    Query q(db_, QStringLiteral("SELECT azonosito_nev FROM zrk_pszak WHERE ev = :ev AND azonosito = :a"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("a"), calendar).open();
    // An empty result can mean a missing calendar or a blank name; calendarExists() tells the two
    // apart.
    return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
}

bool CalendarData::calendarExists(int year, int calendar) const
{
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_pszak WHERE ev = :ev AND azonosito = :a"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("a"), calendar).open();
    return q.field(0).asInt() > 0;
}

void CalendarData::createNamedCalendar(int year, int calendar, const QString& name,
                                       const std::function<int()>& nextId)
{
    // All twelve ids are drawn before the transaction starts, so a failure in nextId() comes
    // before the first row is inserted.
    QList<int> ids;
    for (int m = 1; m <= 12; ++m)
        ids.append(nextId());
    platform::TransactionGuard transaction(db_);
    Query source(db_,
                 QStringLiteral("SELECT ho, honev, rov, munkarend, napnm, naprm, napu, napp FROM zrk_pszak "
                                "WHERE azonosito = 0 AND ev = :ev AND ho = :ho"));
    const database::RowWriter months(db_, QStringLiteral("zrk_pszak"));
    for (int m = 1; m <= 12; ++m) {
        source.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), m).open();
        const bool found = !source.isEmpty();
        const auto value = [&](const char* column) {
            // A null value stands in for each copied column when the general calendar lacks the
            // month, so twelve rows are created in either case.
            return found ? source.field(QString::fromLatin1(column)).value() : QVariant();
        };
        months.insert({{QStringLiteral("ev"), year},
                       {QStringLiteral("ho"), m},
                       {QStringLiteral("azonosito"), calendar},
                       {QStringLiteral("azonosito_nev"), name},
                       {QStringLiteral("honev"), value("honev")},
                       {QStringLiteral("rov"), value("rov")},
                       {QStringLiteral("munkarend"), value("munkarend")},
                       {QStringLiteral("napnm"), value("napnm")},
                       {QStringLiteral("naprm"), value("naprm")},
                       {QStringLiteral("napu"), value("napu")},
                       {QStringLiteral("napp"), value("napp")},
                       {QStringLiteral("hohatar"), 0},
                       {QStringLiteral("feladva"), QStringLiteral("N")},
                       {QStringLiteral("lezarva"), QStringLiteral("N")},
                       {QStringLiteral("id"), ids.at(m - 1)},
                       {QStringLiteral("ver"), 10140},
                       {QStringLiteral("kezelo"), QStringLiteral("00")}});
        // Ends this month's result before the query is bound and opened for the next one.
        source.close();
    }
    // Leaving the function earlier, for instance by an exception in the loop, leaves the inserts
    // uncommitted.
    transaction.commit();
}
