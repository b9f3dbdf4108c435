/*
 * Reads and edits schedules kept as a zrk_ik_apa head row with dated zrk_ik_fiu day rows. The day
 * queries select one shared column list and pass the current record to a reader that picks fields
 * by position, so list and reader must change together. Lookups of a single record return a
 * default object with id 0 when nothing matches. Head and day ids both come from nextId_, and
 * create writes all rows in one transaction, while rename and updateDay change an existing row by
 * its id.
 */
#include "reference/schedules/WorkSchedules.h"

#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

// readDay takes these by position, 0 to 10, so a column added in the middle shifts the ones behind
// it.
const QString dayColumns = QStringLiteral(
    "f.id, f.ik_apa_id, f.ev, f.ho, f.nap, f.jelleg, k.nev, f.ora, f.keret, f.napok, f.elsonap");

// The day's kind joins its 'MJ' code; the kind is stored as the code's digits.
const QString dayJoin = QStringLiteral(
    " FROM zrk_ik_fiu f JOIN zrk_kod k ON k.tipus = 'MJ' AND CAST(k.kod AS VARCHAR(10)) = f.jelleg");

WorkSchedules::Day readDay(const Query& q)
{
    WorkSchedules::Day d;
    d.id = q.field(0).asInt();
    d.scheduleId = q.field(1).asInt();
    // An impossible combination such as 2023, 2, 30 gives an invalid QDate; it does not roll over
    // into March.
    d.date = QDate(q.field(2).asInt(), q.field(3).asInt(), q.field(4).asInt());
    d.kind = q.field(5).asString();
    d.kindName = q.field(6).asString();
    d.hours = q.field(7).asFloat();
    d.budget = q.field(8).value();
    d.length = q.field(9).value();
    d.first = q.field(10).asString() == QLatin1String("X");
    return d;
}

// The braces fill Schedule in declaration order, so both SELECTs must list id, number, name and
// used flag in that order.
WorkSchedules::Schedule readSchedule(const Query& q)
{
    return {q.field(0).asInt(), q.field(1).asInt64(), q.field(2).asString(), q.field(3).asString()};
}

} // namespace

// Code 5 gives " 5 " and the name, code 12 gives "12 " and the name; kindOfEntry gets the code
// back as long as it has at most two digits.
QString WorkSchedules::Kind::entry() const
{
    return QStringLiteral("%1 %2").arg(code, 2).arg(name);
}

// Trimming turns " 5" into "5", the form in which jelleg stores the kind.
QString WorkSchedules::kindOfEntry(const QString& entry)
{
    return entry.left(2).trimmed();
}

// The id in the sort settles the order of schedules that share a number.
QList<WorkSchedules::Schedule> WorkSchedules::schedules() const
{
    Query q(instance_, QStringLiteral("SELECT id, azonosito, azonosito_nev, hasznalt FROM zrk_ik_apa "
                                      "WHERE szem_id IS NULL ORDER BY azonosito, id"));
    q.open();
    QList<Schedule> list;
    for (q.first(); !q.eof(); q.next())
        list.append(readSchedule(q));
    return list;
}

// Looks up by id alone, without the szem_id test of schedules(), so a frame's id finds its row
// too.
WorkSchedules::Schedule WorkSchedules::schedule(int id) const
{
    Query q(instance_,
            QStringLiteral("SELECT id, azonosito, azonosito_nev, hasznalt FROM zrk_ik_apa WHERE id = :id"));
    q.bind(QStringLiteral("id"), id);
    q.open();
    return q.isEmpty() ? Schedule{} : readSchedule(q);
}

QList<WorkSchedules::Day> WorkSchedules::days(int scheduleId) const
{
    Query q(instance_, QStringLiteral("SELECT ") + dayColumns + dayJoin +
                           QStringLiteral(" WHERE f.ik_apa_id = :apa ORDER BY f.ev, f.ho, f.nap, f.id"));
    q.bind(QStringLiteral("apa"), scheduleId);
    q.open();
    QList<Day> list;
    for (q.first(); !q.eof(); q.next())
        list.append(readDay(q));
    return list;
}

// Unlike days(), this uses a LEFT JOIN, so a day whose kind has no 'MJ' code is still found.
WorkSchedules::Day WorkSchedules::day(int dayId) const
{
    Query q(instance_, QStringLiteral("SELECT ") + dayColumns +
                           QStringLiteral(" FROM zrk_ik_fiu f LEFT JOIN zrk_kod k ON k.tipus = 'MJ' AND "
                                          "CAST(k.kod AS VARCHAR(10)) = f.jelleg WHERE f.id = :id"));
    q.bind(QStringLiteral("id"), dayId);
    q.open();
    return q.isEmpty() ? Day{} : readDay(q);
}

// Goes by the 'X' mark, not by the earliest date; with several marked rows the lowest id wins.
WorkSchedules::Day WorkSchedules::firstDay(int scheduleId) const
{
    Query q(instance_, QStringLiteral("SELECT ") + dayColumns +
                           QStringLiteral(" FROM zrk_ik_fiu f LEFT JOIN zrk_kod k ON k.tipus = 'MJ' AND "
                                          "CAST(k.kod AS VARCHAR(10)) = f.jelleg "
                                          "WHERE f.ik_apa_id = :apa AND f.elsonap = 'X' ORDER BY f.id"));
    q.bind(QStringLiteral("apa"), scheduleId);
    q.open();
    return q.isEmpty() ? Day{} : readDay(q);
}

QList<WorkSchedules::Kind> WorkSchedules::kinds() const
{
    Query q(instance_, QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = 'MJ' ORDER BY kod"));
    q.open();
    QList<Kind> list;
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asInt(), q.field(1).asString()});
    return list;
}

// When a schedule is being edited, its own id goes in as exceptId so that it does not clash with
// itself.
bool WorkSchedules::numberTaken(qint64 number, int exceptId) const
{
    Query q(instance_,
            QStringLiteral("SELECT COUNT(*) FROM zrk_ik_apa WHERE azonosito = :szam AND id <> :id"));
    q.bind(QStringLiteral("szam"), number).bind(QStringLiteral("id"), exceptId);
    q.open();
    return q.field(0).asInt() > 0;
}

int WorkSchedules::create(const NewSchedule& s) const
{
    // The schedule and its days stand or fall together.
    platform::TransactionGuard transaction(instance_);
    // Drawn before the day rows because each of them stores it as ik_apa_id.
    const int id = nextId_();
    database::RowWriter(instance_, QStringLiteral("zrk_ik_apa"))
        .insert({{QStringLiteral("id"), id},
                 {QStringLiteral("azonosito"), s.number},
                 {QStringLiteral("azonosito_nev"), s.name},
                 {QStringLiteral("hasznalt"), s.used ? QStringLiteral("I") : QStringLiteral("N")}});
    Query day(instance_,
              QStringLiteral("INSERT INTO zrk_ik_fiu (id, ik_apa_id, ev, ho, nap, jelleg, ora, elsonap, "
                             "keret, napok) VALUES (:id, :apa, :ev, :ho, :nap, :jelleg, :ora, :elso, "
                             ":keret, :napok)"));
    // Day i lies i - 1 days after the start: start 30 January with length 3 gives 30 January, 31
    // January and 1 February. A length of 0 or less writes the head row without days.
    for (int i = 1; i <= s.length; ++i) {
        const QDate date = s.start.addDays(i - 1);
        const bool first = i == 1;
        // The statement is reused, so every parameter is bound again on each pass; after the first
        // day the mark, budget and length are bound as typed nulls.
        day.bind(QStringLiteral("id"), nextId_())
            .bind(QStringLiteral("apa"), id)
            .bind(QStringLiteral("ev"), date.year())
            .bind(QStringLiteral("ho"), date.month())
            .bind(QStringLiteral("nap"), date.day())
            .bind(QStringLiteral("jelleg"), s.kind)
            .bind(QStringLiteral("ora"), s.hours)
            .bind(QStringLiteral("elso"),
                  first ? QVariant(QStringLiteral("X")) : QVariant(QMetaType(QMetaType::QString)))
            .bind(QStringLiteral("keret"), first ? QVariant(s.budget) : QVariant(QMetaType(QMetaType::Int)))
            .bind(QStringLiteral("napok"), first ? QVariant(s.length) : QVariant(QMetaType(QMetaType::Int)))
            .execSql();
    }
    transaction.commit();
    return id;
}

// Writes the number without checking it; numberTaken with the same id tells beforehand whether
// another row has it.
void WorkSchedules::rename(int id, qint64 number, const QString& name, bool used) const
{
    database::RowWriter(instance_, QStringLiteral("zrk_ik_apa"))
        .update({{QStringLiteral("id"), id}},
                {{QStringLiteral("azonosito"), number},
                 {QStringLiteral("azonosito_nev"), name},
                 {QStringLiteral("hasznalt"), used ? QStringLiteral("I") : QStringLiteral("N")}});
}

// The date, first-day mark and length stay as they were.
void WorkSchedules::updateDay(int dayId, const QString& kind, double hours, int budget) const
{
    database::RowWriter(instance_, QStringLiteral("zrk_ik_fiu"))
        .update({{QStringLiteral("id"), dayId}}, {{QStringLiteral("jelleg"), kind},
                                                  {QStringLiteral("ora"), hours},
                                                  {QStringLiteral("keret"), budget}});
}
