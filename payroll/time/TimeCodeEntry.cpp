/*
 * Keeps a person's month of working time in the database: the schedule letters and day counts in
 * the month's header (zrk_ido), and the time rows (zrk_tido) that are built from the day cells or
 * entered for one day. applyDayType changes both the cells and the stored letters, whereas
 * regenerateScheduleRows reads only the cells, so these must carry the wanted day types and codes
 * before it is called. The two calendar methods copy a month of zrk_pszak into the header. Changes
 * that belong together share one transaction, and results calculated from the old data are cleared
 * inside it.
 */
#include "payroll/time/TimeCodeEntry.h"

#include "payroll/time/ScheduleDays.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <cmath>

namespace payroll {

using platform::Query;

namespace {

// What the calculation reads of the month's rows, in a stable order, without the row ids.
QStringList rowContents(const QList<TimeRow>& rows)
{
    // Regenerated rows get new ids, and their order may differ, so the lists are compared by
    // content and sorted.
    QStringList out;
    for (const TimeRow& r : rows)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                   .arg(r.code)
                   .arg(r.from)
                   .arg(r.to)
                   .arg(r.days)
                   .arg(r.workingDays)
                   .arg(r.hours)
                   .arg(r.origin)
                   .arg(r.closing);
    out.sort();
    return out;
}

} // namespace

// Selected cells outside the month are passed over: the grid also shows days of the neighbouring
// months, and the stored letters are addressed by day number alone.
bool TimeCodeEntry::applyDayType(DayCells& cells, const TimePerson& who, int year, int month, int code) const
{
    QList<int> days;
    for (int k : cells.selectedCells()) {
        if (!cells.inMonth(k))
            continue;
        cells.cell(k).dayType = code;
        days << cells.cell(k).date.day();
    }
    return applyDayTypeToDays(days, who, year, month, code);
}

// Changes all letters in memory and writes them once. Returns false, with nothing written, if the
// month has no header or no day was given.
bool TimeCodeEntry::applyDayTypeToDays(const QList<int>& days, const TimePerson& who, int year, int month,
                                       int code) const
{
    const std::optional<TimeHeader> header = store_.header(who.id, year, month);
    if (!header || days.isEmpty())
        return false;
    QString letters = header->munkarend;
    for (int d : days)
        letters = schedule::withLetter(letters, d, schedule::letterOfDayType(code));
    store_.writeSchedule(header->id, letters);
    return true;
}

// Finds only rows that start on this day; a run that began earlier and covers the day is not
// counted. Of several such rows, the one with the lowest id supplies the hours, and 0 means none
// was found.
double TimeCodeEntry::dayHours(int personId, int year, int month, int day, int code) const
{
    Query q = store_.monthQuery(QStringLiteral("SELECT ora FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND "
                                               "honap = :ho AND tol = :d AND kod = :kod ORDER BY id"),
                                personId, year, month);
    q.bind(QStringLiteral("d"), day).bind(QStringLiteral("kod"), code).open();
    return q.isEmpty() ? 0 : q.field(QStringLiteral("ora")).asFloat();
}

// Sets the hours of one code on one day: zero or less deletes every matching row, a positive value
// adds a row or changes the existing one with the lowest id, the same row that dayHours reads.
void TimeCodeEntry::setDayHours(const TimePerson& who, int year, int month, int day, int code,
                                double value) const
{
    platform::TransactionGuard transaction(store_.connection());
    Query find =
        store_.monthQuery(QStringLiteral("SELECT id FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND "
                                         "honap = :ho AND tol = :d AND kod = :kod ORDER BY id"),
                          who.id, year, month);
    find.bind(QStringLiteral("d"), day).bind(QStringLiteral("kod"), code).open();
    if (value <= 0) {
        Query drop =
            store_.monthQuery(QStringLiteral("DELETE FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND "
                                             "honap = :ho AND tol = :d AND kod = :kod"),
                              who.id, year, month);
        drop.bind(QStringLiteral("d"), day).bind(QStringLiteral("kod"), code).execSql();
    } else if (find.isEmpty()) {
        TimeRow row;
        row.code = code;
        row.from = row.to = day;
        row.hours = value;
        row.origin = QStringLiteral("B");
        store_.insertRow(who, year, month, row);
    } else {
        store_.setQuantity(find.field(QStringLiteral("id")).asInt(), code, value);
    }
    // Cleared within the same transaction, so changed hours are not committed while the old
    // results remain.
    store_.clearCalculated(who.id);
    transaction.commit();
}

// Replaces the open day rows by runs of consecutive days with the same code and returns the
// working days under code 10. The cells must show the same month as year and month: the days come
// from the cells, but the rows are deleted and stored under the arguments.
int TimeCodeEntry::regenerateScheduleRows(const DayCells& cells, const TimePerson& who, int year,
                                          int month) const
{
    platform::TransactionGuard transaction(store_.connection());
    // Has to be read before the delete, as it is the state the new rows are compared with at the
    // end.
    const QStringList before = rowContents(store_.rows(who.id, year, month));
    // Kept are rows without a start day, codes 61 to 80 and 91 to 93, rows with a nonzero fokifsz
    // and those marked 'D'. COALESCE lets rows with a NULL in fokifsz or ab be deleted too, since
    // a plain comparison with NULL would never be true.
    store_
        .monthQuery(
            QStringLiteral(
                "DELETE FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND honap = :ho AND tol > 0 AND "
                "(kod < 61 OR kod > 80) AND kod NOT IN (91, 92, 93) AND COALESCE(fokifsz, 0) = 0 AND "
                "COALESCE(ab, ' ') <> 'D'"),
            who.id, year, month)
        .execSql();

    QList<TimeRow> runs;
    const int days = cells.firstDay().daysInMonth();
    for (int d = 1; d <= days; ++d) {
        const DayCell& c = cells.cell(cells.cellOfDay(d));
        // A skipped day also breaks the run. With code 10 on days 1 to 3 and on day 5 and state
        // 'I' on day 4, day 5 finds a last run ending on 3, not 4, and starts a new one.
        if (c.state == QLatin1Char('I'))
            continue;
        double hours = 0;
        switch (c.dayType) {
        case 1:
        case 4: // a holiday counts the hours of a normal working day
        case 5:
        case 6:
        case 7:
        case 8:
            hours = who.normalHours;
            break;
        case 2:
            hours = who.shorterHours;
            break;
        default:
            // Other day types count no hours, except under code 22, which counts a normal day
            // whatever the day type.
            hours = c.code == 22 ? who.normalHours : 0;
            break;
        }
        if (runs.isEmpty() || runs.last().to != d - 1 || runs.last().code != c.code) {
            TimeRow run;
            run.code = c.code;
            run.from = d;
            run.origin = QStringLiteral("A");
            runs << run;
        }
        TimeRow& run = runs.last();
        run.to = d;
        // days counts every day of the run, workingDays just those with hours. Five days of 8
        // hours and two without make 7 days, 5 working days and 40 hours.
        ++run.days;
        if (hours > 0)
            ++run.workingDays;
        run.hours += hours;
    }
    int worked = 0;
    for (TimeRow& run : runs) {
        // Days without any code (outside the person's days) get no row.
        if (run.code == 0)
            continue;
        // Rounded once for the whole run, not day by day: three days of 7.6 hours make 22.8 and
        // are stored as 23, where rounding each day would give 24.
        run.hours = std::round(run.hours);
        store_.insertRowKeepingMark(who, year, month, run);
        if (run.code == 10)
            worked += run.workingDays;
    }
    // The rows are written anew on every choice; only different rows make the result stale.
    if (rowContents(store_.rows(who.id, year, month)) != before)
        store_.clearCalculated(who.id);
    transaction.commit();
    return worked;
}

int TimeCodeEntry::resetDayRows(const DayCells& cells, const TimePerson& who, int year, int month) const
{
    // The regeneration removes exactly the open day rows of the workbench's own kinds.
    return regenerateScheduleRows(cells, who, year, month);
}

// Inserts without looking for an existing row of that day and code, unlike setDayHours. The origin
// depends on the code: "B" for hour codes, as setDayHours also writes, and "C" for the rest.
void TimeCodeEntry::insertDayCode(const TimePerson& who, int year, int month, int day, int code,
                                  double hours) const
{
    TimeRow row;
    row.code = code;
    row.from = row.to = day;
    row.hours = hours;
    row.origin = timecode::isHourCode(code) ? QStringLiteral("B") : QStringLiteral("C");
    store_.insertRow(who, year, month, row);
}

// Reads the letters and the day counts of one calendar month; no value means that the calendar has
// no such month, and both callers then stop before changing anything.
std::optional<TimeCodeEntry::CalendarMonth> TimeCodeEntry::calendarMonth(int calendar, int year,
                                                                         int month) const
{
    Query q(store_.connection(),
            QStringLiteral("SELECT munkarend, napnm, naprm, napp, napu FROM zrk_pszak WHERE "
                           "azonosito = :c AND ev = :ev AND ho = :ho"));
    q.bind(QStringLiteral("c"), calendar)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .open();
    if (q.isEmpty())
        return std::nullopt;
    CalendarMonth m;
    m.munkarend = q.field(QStringLiteral("munkarend")).asString();
    m.working = q.field(QStringLiteral("napnm")).asInt();
    m.shorter = q.field(QStringLiteral("naprm")).asInt();
    m.rest = q.field(QStringLiteral("napp")).asInt();
    m.holiday = q.field(QStringLiteral("napu")).asInt();
    return m;
}

// Updates the existing header in place, so its id stays valid and the time rows are not touched.
// It needs both a calendar month and a header, and returns false if either is absent.
bool TimeCodeEntry::takeOverCalendar(const TimePerson& who, int year, int month) const
{
    const std::optional<CalendarMonth> m = calendarMonth(who.calendar, year, month);
    const std::optional<TimeHeader> header = store_.header(who.id, year, month);
    if (!m || !header)
        return false;
    platform::TransactionGuard transaction(store_.connection());
    store_.clearCalculated(who.id);
    // Letters and counts are written together, because the counts describe the same month's
    // letters.
    Query q(store_.connection(),
            QStringLiteral("UPDATE zrk_ido SET munkarend = :m, napnm = :nm, naprm = :rm, "
                           "napu = :u, napp = :pp, lmd = :lmd, lmu = :lmu WHERE id = :id"));
    q.bind(QStringLiteral("m"), m->munkarend)
        .bind(QStringLiteral("nm"), m->working)
        .bind(QStringLiteral("rm"), m->shorter)
        .bind(QStringLiteral("u"), m->holiday)
        .bind(QStringLiteral("pp"), m->rest)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), store_.user())
        .bind(QStringLiteral("id"), header->id)
        .execSql();
    transaction.commit();
    return true;
}

// Unlike takeOverCalendar, this needs no header: it deletes any header of the month and inserts a
// new one from the calendar. The new header has a new id, so an id read earlier must not be used
// afterwards.
bool TimeCodeEntry::resetFromCalendar(const TimePerson& who, int year, int month) const
{
    const std::optional<CalendarMonth> m = calendarMonth(who.calendar, year, month);
    if (!m)
        return false;
    platform::TransactionGuard transaction(store_.connection());
    store_.clearCalculated(who.id);
    // Only rows marked 'A' with a zero or NULL fokifsz go; rows with other marks survive the
    // reset.
    store_
        .monthQuery(QStringLiteral("DELETE FROM zrk_tido WHERE szem_id = :p AND ev = :ev AND "
                                   "honap = :ho AND ab = 'A' AND COALESCE(fokifsz, 0) = 0"),
                    who.id, year, month)
        .execSql();
    store_
        .monthQuery(QStringLiteral("DELETE FROM zrk_ido WHERE szem_id = :p AND ev = :ev AND honap = :ho"),
                    who.id, year, month)
        .execSql();
    const QDate first(year, month, 1);
    Query insert(
        store_.connection(),
        QStringLiteral("INSERT INTO zrk_ido (id, szem_id, szemely, ev, honap, kifsz, fokifsz, datt, dati, "
                       "munkarend, napnm, naprm, napp, napu, crd, cru) VALUES (:id, :p, :n, :ev, :ho, 0, 0, "
                       ":datt, :dati, :m, :nm, :rm, :pp, :u, :crd, :cru)"));
    insert.bind(QStringLiteral("id"), store_.nextId())
        .bind(QStringLiteral("p"), who.id)
        .bind(QStringLiteral("n"), who.number)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("datt"), first)
        .bind(QStringLiteral("dati"), QDate(year, month, first.daysInMonth()))
        .bind(QStringLiteral("m"), m->munkarend)
        .bind(QStringLiteral("nm"), m->working)
        .bind(QStringLiteral("rm"), m->shorter)
        .bind(QStringLiteral("pp"), m->rest)
        .bind(QStringLiteral("u"), m->holiday)
        .bind(QStringLiteral("crd"), platform::Clock::now())
        .bind(QStringLiteral("cru"), store_.user())
        .execSql();
    transaction.commit();
    return true;
}

} // namespace payroll
