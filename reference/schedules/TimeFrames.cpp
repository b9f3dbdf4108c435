/*
 * Reads and writes the time frames of persons and posts their hours. A frame is a head row in
 * zrk_ik_apa with its dates and totals in zrk_ik_fiu, and zrk_ik_szemely links persons to it. A
 * plan is computed first and then handed to create, which stores it and has a stored procedure lay
 * the frame out. Later, post turns the day rows of zrk_wtido into rows of zrk_tido and marks both
 * the day rows and the link, and linkUsed reads that mark. Objects hold no data of their own
 * between calls beyond the connection and the source of new ids.
 */
#include "reference/schedules/TimeFrames.h"

#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <cmath>

using database::FramePlanner;
using platform::Query;

namespace {

// readFrame takes these columns by position, 0 to 13, so a change of order or number here must be
// made there too. A query that uses the list has to name the head table a and the detail table f.
const QString frameColumns = QStringLiteral("a.id, a.azonosito, a.azonosito_nev, f.kezdet, f.vege, f.napok, "
                                            "f.ora, f.hnapok, f.hora, f.enapok, f.eora, "
                                            "f.ev, f.ho, f.nap");

TimeFrames::Frame readFrame(const Query& q)
{
    TimeFrames::Frame f;
    f.id = q.field(0).asInt();
    f.code = q.field(1).asInt64();
    f.name = q.field(2).asString();
    f.start = q.field(3).asString();
    f.end = q.field(4).asString();
    f.days = q.field(5).asInt();
    f.hours = q.field(6).asFloat();
    f.settledDays = q.field(7).asInt();
    f.settledHours = q.field(8).asFloat();
    f.remainingDays = q.field(9).asInt();
    f.remainingHours = q.field(10).asFloat();
    // The start is stored twice, as the text read above and as separate year, month and day
    // numbers; the date is built from the numbers.
    f.startDate = QDate(q.field(11).asInt(), q.field(12).asInt(), q.field(13).asInt());
    return f;
}

constexpr int markPosition = 5; // character 6 of dio
constexpr int flagsLength = 26;

} // namespace

// The length is checked first because the flags may be shorter than six characters, and at() must
// not be called beyond the end. Both "I" and "i" count as marked.
bool TimeFrames::Person::marked() const
{
    return flags.size() > markPosition && flags.at(markPosition).toUpper() == QLatin1Char('I');
}

// The person's daily hours are read once, while the calendar is fetched month by month as the
// planner asks for it. The callback refers to local data, so it is good only during this call.
FramePlanner::Plan TimeFrames::plan(int personId, const QDate& start, const QDate& end) const
{
    const FramePlanner::PersonHours hours = FramePlanner::personHours(instance_, personId);
    return FramePlanner::plan(start, end, hours.normal, hours.shorter, [&](int year, int month) {
        return FramePlanner::monthDays(instance_, hours.calendar, year, month);
    });
}

QList<TimeFrames::Person> TimeFrames::persons() const
{
    // Not each database has the dio column. Where it is absent, a literal takes its place in the
    // query, so the result still has five columns and the reading below needs no second form.
    const bool flags = FramePlanner::hasColumn(instance_, QStringLiteral("zrk_kszt"), QStringLiteral("dio"));
    Query q(instance_,
            QStringLiteral("SELECT szem_id, szemely, nev, szuldat, %1 FROM zrk_kszt ORDER BY szemely")
                .arg(flags ? QStringLiteral("dio") : QStringLiteral("''")));
    q.open();
    QList<Person> list;
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asInt(), q.field(1).asInt(), q.field(2).asString(), q.field(3).asDate(),
                     q.field(4).asString()});
    return list;
}

QList<TimeFrames::Frame> TimeFrames::frames(int personId) const
{
    // Sorting goes by the numeric date columns because the text form has no leading zeros: as
    // text, "2024.10.1" would come before "2024.2.1". The head id settles the order of frames that
    // start on the same day.
    Query q(instance_, QStringLiteral("SELECT ") + frameColumns +
                           QStringLiteral(" FROM zrk_ik_apa a JOIN zrk_ik_fiu f ON f.ik_apa_id = a.id "
                                          "WHERE a.szem_id = :p ORDER BY f.ev, f.ho, f.nap, a.id"));
    q.bind(QStringLiteral("p"), personId);
    q.open();
    QList<Frame> list;
    for (q.first(); !q.eof(); q.next())
        list.append(readFrame(q));
    return list;
}

// Finds frames through the link table, whereas frames() goes by the person stored in the head row.
// The LEFT JOIN keeps a linked frame in the list even when it has no detail row.
QList<TimeFrames::Frame> TimeFrames::linkedFrames(int personId) const
{
    Query q(instance_, QStringLiteral("SELECT ") + frameColumns +
                           QStringLiteral(" FROM zrk_ik_apa a JOIN zrk_ik_szemely s ON s.ik_apa_id = a.id "
                                          "LEFT JOIN zrk_ik_fiu f ON f.ik_apa_id = a.id "
                                          "WHERE s.szem_id = :p ORDER BY f.ev, f.ho, f.nap, a.id"));
    q.bind(QStringLiteral("p"), personId);
    q.open();
    QList<Frame> list;
    for (q.first(); !q.eof(); q.next())
        list.append(readFrame(q));
    return list;
}

QList<TimeFrames::Kind> TimeFrames::kinds() const
{
    Query q(instance_, QStringLiteral("SELECT kod, nev, kodch FROM zrk_kod WHERE tipus = 'IK' ORDER BY kod"));
    q.open();
    QList<Kind> list;
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asInt(), q.field(1).asString(), q.field(2).asString().trimmed()});
    return list;
}

// Reads the whole list on each call, so a caller with many codes to resolve does better to keep
// the result of kinds(). An unknown code gives a default-constructed Kind, not an error.
TimeFrames::Kind TimeFrames::kind(int code) const
{
    for (const Kind& k : kinds())
        if (k.code == code)
            return k;
    return {};
}

// A frame code of 0 or less means no restriction by frame. The time rows hold the head row's id
// and not the code, so the code is resolved in a subquery, limited to the same person because
// different persons can have frames with the same code.
QList<TimeFrames::TimeRow> TimeFrames::timeRows(int personId, qint64 frameCode, RowFilter filter) const
{
    QString sql = QStringLiteral(
        "SELECT t.id, t.ev, t.honap, t.ora, t.lezarva FROM zrk_ik_tido t WHERE t.szem_id = :p");
    if (frameCode > 0)
        sql += QStringLiteral(" AND t.ik_apa_id IN (SELECT a.id FROM zrk_ik_apa a WHERE a.szem_id = :p2 AND "
                              "a.azonosito = :kod)");
    // Any other filter value adds no condition and returns open and closed rows alike.
    if (filter == RowFilter::Open)
        sql += QStringLiteral(" AND t.lezarva = 'N'");
    else if (filter == RowFilter::Closed)
        sql += QStringLiteral(" AND t.lezarva = 'I'");
    sql += QStringLiteral(" ORDER BY t.ev DESC, t.honap DESC, t.id");
    Query q(instance_, sql);
    q.bind(QStringLiteral("p"), personId);
    // These two parameters exist in the SQL only when the subquery was added, so the condition
    // must stay the same as the one above. The person is bound a second time under a name of its
    // own.
    if (frameCode > 0)
        q.bind(QStringLiteral("p2"), personId).bind(QStringLiteral("kod"), frameCode);
    q.open();
    QList<TimeRow> list;
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt(), q.field(3).asFloat(),
                     q.field(4).asString()});
    return list;
}

int TimeFrames::create(int personId, const Kind& kind, const QDate& start, const QDate& end,
                       const FramePlanner::Plan& plan) const
{
    // The frame's two rows and its layout stand or fall together.
    platform::TransactionGuard transaction(instance_);
    // The head row's id is kept because the detail row, the stored procedure and the caller need
    // it; the detail row draws a separate id further down.
    const int frameId = nextId_();
    database::RowWriter(instance_, QStringLiteral("zrk_ik_apa"))
        .insert({{QStringLiteral("id"), frameId},
                 {QStringLiteral("azonosito"), kind.code},
                 {QStringLiteral("azonosito_nev"), kind.name},
                 {QStringLiteral("hasznalt"), QStringLiteral("I")},
                 {QStringLiteral("szem_id"), personId}});
    // At the start nothing is settled, so the settled columns are 0 and the remaining ones equal
    // the plan. With 20 days and 160 hours, napok and enapok get 20, ora and eora get 160, and
    // hnapok and hora get 0.
    Query(instance_,
          QStringLiteral("INSERT INTO zrk_ik_fiu (id, ik_apa_id, szem_id, ev, ho, nap, jelleg, ora, elsonap, "
                         "keret, napok, kezdet, vege, hnapok, hora, enapok, eora) VALUES (:id, :apa, :p, "
                         ":ev, :ho, :nap, '0', :ora, '0', 0, :napok, :kezdet, :vege, 0, 0, :enapok, :eora)"))
        .bind(QStringLiteral("id"), nextId_())
        .bind(QStringLiteral("apa"), frameId)
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("ev"), start.year())
        .bind(QStringLiteral("ho"), start.month())
        .bind(QStringLiteral("nap"), start.day())
        .bind(QStringLiteral("ora"), plan.hours)
        .bind(QStringLiteral("napok"), plan.dayCount())
        .bind(QStringLiteral("kezdet"), frameDateText(start))
        .bind(QStringLiteral("vege"), frameDateText(end))
        .bind(QStringLiteral("enapok"), plan.dayCount())
        .bind(QStringLiteral("eora"), plan.hours)
        .execSql();
    // Runs after both inserts, as it is given the id of the new frame, and before the commit, so
    // that a failure here does not leave a frame without its layout. The parameters have to be
    // declared before values are set by name.
    platform::StoredProc layOut(instance_, QStringLiteral("ZRK_IK_KERET;1"));
    layOut.declareParameters();
    layOut.param(QStringLiteral("@xbszem_id")).setValue(personId);
    layOut.param(QStringLiteral("@xbik_apa_id")).setValue(frameId);
    layOut.execProc();
    transaction.commit();
    return frameId;
}

// Any non-blank mark on any matching link row counts as used; post writes 'I' there.
bool TimeFrames::linkUsed(int personId, int frameId) const
{
    Query q(instance_,
            QStringLiteral("SELECT foglalt FROM zrk_ik_szemely WHERE szem_id = :p AND ik_apa_id = :apa"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("apa"), frameId);
    q.open();
    for (q.first(); !q.eof(); q.next())
        if (!q.field(0).asString().trimmed().isEmpty())
            return true;
    return false;
}

// Deletes the link only; the frame's head and detail rows stay. The mark is not looked at here, so
// a caller that must keep used links has to ask linkUsed first.
void TimeFrames::removeLink(int personId, int frameId) const
{
    Query(instance_, QStringLiteral("DELETE FROM zrk_ik_szemely WHERE szem_id = :p AND ik_apa_id = :apa"))
        .bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("apa"), frameId)
        .execSql();
}

QString TimeFrames::toggledFlags(const QString& flags)
{
    // Padding to 26 makes sure that the sixth character exists, even for an empty text.
    const QString padded = flags.leftJustified(flagsLength, QLatin1Char(' '));
    const QChar now = padded.at(markPosition);
    // Anything but "I" or "i", a blank included, becomes "I". So "NNNNNI" turns into "NNNNNN", and
    // toggling that gives "NNNNNI" again.
    const QChar flag =
        now == QLatin1Char('I') || now == QLatin1Char('i') ? QLatin1Char('N') : QLatin1Char('I');
    // The parts are 5, 1 and 20 characters long, which makes 26 before trimming; text beyond the
    // 26th character is dropped.
    return (padded.left(markPosition) + flag + padded.mid(markPosition + 1, flagsLength - markPosition - 1))
        .trimmed();
}

// Does nothing when the dio column is absent or the person has no row. Otherwise the flags are
// read and written back whole, with one character changed.
void TimeFrames::toggleMark(int personId) const
{
    if (!FramePlanner::hasColumn(instance_, QStringLiteral("zrk_kszt"), QStringLiteral("dio")))
        return;
    Query q(instance_, QStringLiteral("SELECT dio FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), personId);
    q.open();
    if (q.isEmpty())
        return;
    Query(instance_, QStringLiteral("UPDATE zrk_kszt SET dio = :dio WHERE szem_id = :p"))
        .bind(QStringLiteral("dio"), toggledFlags(q.field(0).asString()))
        .bind(QStringLiteral("p"), personId)
        .execSql();
}

// Returns the number of time rows written, which leaves out the day rows that were skipped. The
// rows are chosen by frame code, so several frames of the person with the same code are posted
// together.
int TimeFrames::post(int personId, qint64 frameCode, const Posting& posting) const
{
    const int payment = FramePlanner::personHours(instance_, personId).payment;
    Query rows(instance_,
               QStringLiteral("SELECT w.id, w.ev, w.honap, w.nap, w.orateny, w.tido_id, w.ik_apa_id "
                              "FROM zrk_wtido w JOIN zrk_ik_apa a ON a.id = w.ik_apa_id "
                              "WHERE w.szem_id = :p AND a.azonosito = :kod ORDER BY w.id"));
    rows.bind(QStringLiteral("p"), personId).bind(QStringLiteral("kod"), frameCode);
    rows.open();
    // The person's posting is one piece of work: all of its rows or none.
    platform::TransactionGuard transaction(instance_);
    // The three statements are set up once and bound anew for each day row in the loop.
    Query insert(instance_,
                 QStringLiteral("INSERT INTO zrk_tido (ev, honap, kifsz, fokifsz, kod, tol, ig, nap1, nap2, "
                                "ora, sora, snap, szem_id, dnap, id, ab, ik_apa_id, crd, cru) VALUES "
                                "(:ev, :ho, :kifsz, 0, 10, :tol, :ig, 1, 1, :ora, :sora, 1, :p, :dnap, :id, "
                                "'D', :apa, :crd, :cru)"));
    Query mark(instance_, QStringLiteral("UPDATE zrk_wtido SET tido_id = :t WHERE id = :id"));
    Query used(
        instance_,
        QStringLiteral("UPDATE zrk_ik_szemely SET foglalt = 'I' WHERE szem_id = :p AND ik_apa_id = :apa"));
    // Packs the payroll month and today's month and day into one number. Payroll month 3 on 5
    // April gives 30000 + 400 + 5 = 30405.
    const int entryDay = posting.payrollMonth * 10000 + posting.today.month() * 100 + posting.today.day();
    int count = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.field(5).asInt() != 0)
            continue; // posted already: a closed time row and an open one alike stay as they are
        const double hours = rows.field(4).asFloat();
        // A day without hours is left unmarked, so it can still be posted by a later call once
        // setHoursToPost has given it hours.
        if (hours == 0)
            continue;
        // Time rows take whole hours, and lround rounds halves away from zero: 7.5 becomes 8 and
        // 7.25 becomes 7. The day row keeps its exact figure.
        const int whole = static_cast<int>(std::lround(hours));
        const int timeId = nextId_();
        // Each day row becomes a time row of a single day, so tol and ig both get the same day
        // number.
        insert.bind(QStringLiteral("ev"), rows.field(1).asInt())
            .bind(QStringLiteral("ho"), rows.field(2).asInt())
            .bind(QStringLiteral("kifsz"), payment)
            .bind(QStringLiteral("tol"), rows.field(3).asInt())
            .bind(QStringLiteral("ig"), rows.field(3).asInt())
            .bind(QStringLiteral("ora"), whole)
            .bind(QStringLiteral("sora"), whole)
            .bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("dnap"), entryDay)
            .bind(QStringLiteral("id"), timeId)
            .bind(QStringLiteral("apa"), rows.field(6).asInt())
            .bind(QStringLiteral("crd"), posting.now)
            .bind(QStringLiteral("cru"), posting.user)
            .execSql();
        // Writes the new time row's id into the day row. The check at the top of the loop looks at
        // this column, so a repeated call does not post the day twice.
        mark.bind(QStringLiteral("t"), timeId).bind(QStringLiteral("id"), rows.field(0).asInt()).execSql();
        // Repeated for days of the same frame, which only sets the same value again. Where a link
        // row exists, linkUsed answers true from then on.
        used.bind(QStringLiteral("p"), personId).bind(QStringLiteral("apa"), rows.field(6).asInt()).execSql();
        ++count;
    }
    transaction.commit();
    return count;
}

// Changes the figure that post reads, so it has an effect on posting only while the day row has
// not been posted.
void TimeFrames::setHoursToPost(int dayRowId, double hours) const
{
    database::RowWriter(instance_, QStringLiteral("zrk_wtido"))
        .update({{QStringLiteral("id"), dayRowId}}, {{QStringLiteral("orateny"), hours}});
}

// Code 12 becomes "12" followed by nine blanks and the name. With codes of up to ten digits at
// least one blank separates the two, and chooserCode relies on the name starting at the twelfth
// character.
QString TimeFrames::chooserEntry(qint64 code, const QString& name)
{
    return QString::number(code).leftJustified(11, QLatin1Char(' ')) + name;
}

// The first ten characters hold the code and its padding, so the entry for code 12 gives 12 back.
// Text without a readable number gives 0, which timeRows takes as no restriction by frame.
qint64 TimeFrames::chooserCode(const QString& entry)
{
    return entry.left(10).trimmed().toLongLong();
}

// Month and day are written without leading zeros, so 5 March 2024 gives "2024.3.5". Such texts do
// not sort by date.
QString TimeFrames::frameDateText(const QDate& date)
{
    return QStringLiteral("%1.%2.%3").arg(date.year()).arg(date.month()).arg(date.day());
}
