/*
 * Reads one person's month from the time tables and writes changes back with bound SQL. insertRow,
 * setQuantity, deleteRow and writeSchedule each open a transaction, change the data, clear the
 * calculated mark and commit, so data and mark move together. insertRowKeepingMark does neither
 * and leaves both the transaction and the mark to its caller. Single-record reads return an empty
 * optional when nothing matches, and list reads return an empty list. consolidate stands apart
 * from the writers: none of them calls it, so the caller runs it once its changes are written.
 */
#include "payroll/time/TimeStore.h"

#include "core/marks/CalculatedMarks.h"
#include "payroll/time/ScheduleDays.h"
#include "payroll/workbench/ProcedureCall.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace payroll {

using platform::Query;

// The connection is held by reference and must outlive the store. The id source is only kept here;
// it is called when a row is inserted or nextId() is asked.
TimeStore::TimeStore(platform::Connection& instance, QString user, std::function<int()> nextId)
    : db_(instance), user_(std::move(user)), nextId_(std::move(nextId))
{
}

std::optional<TimePerson> TimeStore::person(int personId) const
{
    Query q(db_,
            QStringLiteral("SELECT szem_id, szemely, mrendn, mrendr, munkarend, jogvi, allom, belep, kilep, "
                           "szamfa, aktkif FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), personId).open();
    if (q.isEmpty())
        return std::nullopt;
    TimePerson p;
    p.id = personId;
    p.number = q.field(QStringLiteral("szemely")).asInt();
    p.normalHours = q.field(QStringLiteral("mrendn")).asFloat();
    p.shorterHours = q.field(QStringLiteral("mrendr")).asFloat();
    p.calendar = q.field(QStringLiteral("munkarend")).asInt();
    p.legalRelation = q.field(QStringLiteral("jogvi")).asInt();
    p.state = q.field(QStringLiteral("allom")).asInt();
    p.entry = q.field(QStringLiteral("belep")).asDate();
    p.leave = q.field(QStringLiteral("kilep")).asDate();
    // Trimmed because the mark is compared with the bare letter 'I' elsewhere, and padding from
    // the column would make that comparison fail.
    p.calculated = q.field(QStringLiteral("szamfa")).asString().trimmed();
    p.payment = q.field(QStringLiteral("aktkif")).asInt();
    return p;
}

// The SQL text must contain :p, :ev and :ho. The query is returned unopened, so a caller can still
// bind further parameters before it opens or runs it.
Query TimeStore::monthQuery(const QString& sql, int personId, int year, int month) const
{
    Query q(db_, sql);
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    return q;
}

std::optional<TimeHeader> TimeStore::header(int personId, int year, int month) const
{
    Query q = monthQuery(
        QStringLiteral("SELECT id, munkarend, datt, dati, fokifsz FROM zrk_ido WHERE szem_id = :p AND "
                       "ev = :ev AND honap = :ho ORDER BY id"),
        personId, year, month);
    // Only the first record is read. If a month has several headers, ORDER BY id makes it the one
    // with the lowest id.
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    TimeHeader h;
    h.id = q.field(QStringLiteral("id")).asInt();
    h.munkarend = q.field(QStringLiteral("munkarend")).asString();
    h.firstDay = q.field(QStringLiteral("datt")).asDate();
    h.lastDay = q.field(QStringLiteral("dati")).asDate();
    h.closing = q.field(QStringLiteral("fokifsz")).asInt();
    return h;
}

QList<TimeRow> TimeStore::rows(int personId, int year, int month) const
{
    // The left join keeps time rows whose code has no entry in zrk_kod. The type test belongs in
    // the join condition: in the WHERE clause it would drop those rows from the list.
    Query q = monthQuery(
        QStringLiteral("SELECT t.id, t.kod, k.nev, t.tol, t.ig, t.nap1, t.nap2, t.ora, t.snap, t.sora, "
                       "t.ab, t.fokifsz FROM zrk_tido t LEFT JOIN zrk_kod k ON k.tipus = 'I' AND "
                       "k.kod = t.kod WHERE t.szem_id = :p AND t.ev = :ev AND t.honap = :ho "
                       "ORDER BY t.ab, t.tol, t.id"),
        personId, year, month);
    q.open();
    QList<TimeRow> out;
    for (q.first(); !q.eof(); q.next()) {
        TimeRow r;
        r.id = q.field(QStringLiteral("id")).asInt();
        r.code = q.field(QStringLiteral("kod")).asInt();
        r.name = q.field(QStringLiteral("nev")).asString().trimmed();
        r.from = q.field(QStringLiteral("tol")).asInt();
        r.to = q.field(QStringLiteral("ig")).asInt();
        r.days = q.field(QStringLiteral("nap1")).asInt();
        r.workingDays = q.field(QStringLiteral("nap2")).asInt();
        r.hours = q.field(QStringLiteral("ora")).asFloat();
        r.daysTotal = q.field(QStringLiteral("snap")).asFloat();
        r.hoursTotal = q.field(QStringLiteral("sora")).asFloat();
        r.origin = q.field(QStringLiteral("ab")).asString().trimmed();
        r.closing = q.field(QStringLiteral("fokifsz")).asInt();
        // Year and month are not selected; they are copied from the arguments that filtered the
        // query.
        r.year = year;
        r.month = month;
        out << r;
    }
    return out;
}

// Gives one entry per row in the same order, reduced to code, day range, closing and name. The
// quantities are left out.
QList<TimeRowDays> TimeStore::days(const QList<TimeRow>& rows)
{
    QList<TimeRowDays> out;
    for (const TimeRow& r : rows)
        out << TimeRowDays{r.code, r.from, r.to, r.closing, r.name};
    return out;
}

QList<std::pair<int, QString>> TimeStore::codes() const
{
    // The same type 'I' as the join in rows(), so both take their names from the same set of
    // codes.
    Query q(db_, QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = 'I' ORDER BY kod"));
    q.open();
    QList<std::pair<int, QString>> out;
    for (q.first(); !q.eof(); q.next())
        out.append(
            {q.field(QStringLiteral("kod")).asInt(), q.field(QStringLiteral("nev")).asString().trimmed()});
    return out;
}

int TimeStore::insertRow(const TimePerson& who, int year, int month, const TimeRow& row) const
{
    // The insert and the clearing of the mark share this transaction, and the new id is returned
    // only after the commit.
    platform::TransactionGuard transaction(db_);
    const int id = insertRowKeepingMark(who, year, month, row);
    clearCalculated(who.id);
    transaction.commit();
    return id;
}

int TimeStore::insertRowKeepingMark(const TimePerson& who, int year, int month, const TimeRow& row) const
{
    // The id is drawn before the insert because it is both bound into the statement and returned
    // to the caller.
    const int id = nextId_();
    // snap, sora, kifsz and fokifsz start at 0 whatever the passed row holds. The row's own id,
    // name, year and month are ignored too: the id is new, and the period comes from the
    // parameters.
    Query q(db_,
            QStringLiteral("INSERT INTO zrk_tido (id, szem_id, szemely, ev, honap, kod, tol, ig, nap1, nap2, "
                           "ora, snap, sora, ab, kifsz, fokifsz, crd, cru) VALUES (:id, :p, :n, :ev, :ho, "
                           ":kod, :tol, :ig, :nap1, :nap2, :ora, 0, 0, :ab, 0, 0, :crd, :cru)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("p"), who.id)
        .bind(QStringLiteral("n"), who.number)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("kod"), row.code)
        .bind(QStringLiteral("tol"), row.from)
        .bind(QStringLiteral("ig"), row.to)
        .bind(QStringLiteral("nap1"), row.days)
        .bind(QStringLiteral("nap2"), row.workingDays)
        .bind(QStringLiteral("ora"), row.hours)
        .bind(QStringLiteral("ab"), row.origin)
        .bind(QStringLiteral("crd"), platform::Clock::now())
        .bind(QStringLiteral("cru"), user_)
        .execSql();
    return id;
}

// The code picks the column and is not compared with the stored row, so the caller must pass the
// code that row really has.
void TimeStore::setQuantity(int rowId, int code, double value) const
{
    platform::TransactionGuard transaction(db_);
    clearCalculatedOfRow(rowId);
    Query q(db_, code == 82
                     ? QStringLiteral("UPDATE zrk_tido SET nap2 = :v, lmd = :lmd, lmu = :lmu WHERE id = :id")
                     : QStringLiteral("UPDATE zrk_tido SET ora = :v, lmd = :lmd, lmu = :lmu WHERE id = :id"));
    // Code 82 stores whole days and drops the fraction, so 2.75 becomes 2 in nap2. With another
    // code, 7.5 goes into ora unchanged.
    q.bind(QStringLiteral("v"), code == 82 ? QVariant(static_cast<int>(value)) : QVariant(value))
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_)
        .bind(QStringLiteral("id"), rowId)
        .execSql();
    transaction.commit();
}

void TimeStore::deleteRow(int rowId) const
{
    platform::TransactionGuard transaction(db_);
    // Must come before the DELETE: the person is looked up through the row, and once the row is
    // gone the lookup would find nobody and the mark would stay.
    clearCalculatedOfRow(rowId);
    Query q(db_, QStringLiteral("DELETE FROM zrk_tido WHERE id = :id"));
    q.bind(QStringLiteral("id"), rowId).execSql();
    transaction.commit();
}

bool TimeStore::clearCalculated(int personId) const
{
    return core::CalculatedMarks(db_, user_).clear(personId, core::CalculatedMarks::Runs::MonthEnd);
}

// Finds the person who owns the row and clears that person's mark. For an unknown row id it does
// nothing, and the caller's statement on the same id then matches no row either.
void TimeStore::clearCalculatedOfRow(int rowId) const
{
    Query q(db_, QStringLiteral("SELECT szem_id FROM zrk_tido WHERE id = :id"));
    q.bind(QStringLiteral("id"), rowId).open();
    if (!q.isEmpty())
        clearCalculated(q.field(QStringLiteral("szem_id")).asInt());
}

void TimeStore::writeSchedule(int headerId, const QString& munkarend) const
{
    platform::TransactionGuard transaction(db_);
    // Callers pass only the header id, so the person whose mark has to be cleared is read from the
    // header first.
    Query owner(db_, QStringLiteral("SELECT szem_id FROM zrk_ido WHERE id = :id"));
    owner.bind(QStringLiteral("id"), headerId).open();
    if (!owner.isEmpty())
        clearCalculated(owner.field(QStringLiteral("szem_id")).asInt());
    // The counts are derived here and written in the same UPDATE as the letters, so callers supply
    // only the letters.
    const schedule::LetterCounts c = schedule::countLetters(munkarend);
    Query q(db_, QStringLiteral("UPDATE zrk_ido SET munkarend = :m, napnm = :nm, naprm = :rm, napp = :pp, "
                                "napu = :u, lmd = :lmd, lmu = :lmu WHERE id = :id"));
    // At most 31 characters are stored, the number of days in the longest month.
    q.bind(QStringLiteral("m"), munkarend.left(31))
        .bind(QStringLiteral("nm"), c.working)
        .bind(QStringLiteral("rm"), c.shorter)
        .bind(QStringLiteral("pp"), c.rest)
        .bind(QStringLiteral("u"), c.holiday)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_)
        .bind(QStringLiteral("id"), headerId)
        .execSql();
    transaction.commit();
}

void TimeStore::consolidate(int personId, int year, int month) const
{
    ProcedureCall call(db_, QStringLiteral("ZRK_W_TIDO"));
    call.input(QStringLiteral("@xbszem_id")).input(QStringLiteral("@xbev")).input(QStringLiteral("@xbhonap"));
    // The values follow the order in which the inputs were named above: person, year, month. Keep
    // both lists in step when changing either.
    call.run({personId, year, month});
}

} // namespace payroll
