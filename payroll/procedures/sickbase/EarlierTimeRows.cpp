/*
 * Keeps the time rows of earlier employments as runs of equal codes within a month. A new
 * employment is checked, stored as an employer row and then given worked time for its whole span.
 * A later change of code works month by month: the stored rows are spread over single days, the
 * range is overwritten, and the days are gathered into runs that replace the month's rows. The
 * checks come before the first write in both cases, so a refused request changes nothing.
 */
#include "payroll/procedures/sickbase/EarlierTimeRows.h"

#include "core/procedures/CoreProcedures.h"
#include "platform/data/Query.h"

#include <QRegularExpression>
#include <QVector>

namespace database::sickbase {

using platform::Query;

namespace {

// The month loops step from the first of one month to the first of the next. Starting from a day
// such as the 31st would shift the day in shorter months and could miss the last month.
QDate monthStart(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

// The month's rows from its day codes (0: outside the employment), one row per run of one code.
QList<EarlierTimeRow> runsOf(const QVector<int>& days, int year, int month)
{
    QList<EarlierTimeRow> rows;
    // Index 0 is not a day, so the vector is one longer than the month. A day with code 0 ends the
    // run before it, and equal codes on both sides of such a gap stay two rows.
    for (int day = 1; day < days.size(); ++day) {
        const int code = days.at(day);
        if (code == 0)
            continue;
        if (!rows.isEmpty() && rows.last().code == code && rows.last().lastDay == day - 1)
            rows.last().lastDay = day;
        else
            rows.append({year, month, code, day, day});
    }
    return rows;
}

// Reads only rows of origin 'E', the same set that setRange deletes, so what is read back is
// exactly what gets replaced.
QList<EarlierTimeRow> monthRows(platform::Connection& db, int employer, int year, int month)
{
    Query q(db,
            QStringLiteral("SELECT kod, tol, ig FROM zrk_tp_tido WHERE emh_id = :e AND ab = 'E' AND ev = :y "
                           "AND honap = :m ORDER BY tol"));
    q.bind(QStringLiteral("e"), employer).bind(QStringLiteral("y"), year).bind(QStringLiteral("m"), month);
    q.open();
    QList<EarlierTimeRow> rows;
    for (q.first(); !q.eof(); q.next())
        rows.append({year, month, q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt()});
    return rows;
}

// Writes the rows under one block of ids, through one prepared statement.
void insertRows(platform::Connection& db, int person, int employer, const QList<EarlierTimeRow>& rows)
{
    if (rows.isEmpty())
        return;
    const int count = static_cast<int>(rows.size());
    // The draw returns the last id of the block. For three rows and a returned 107 the ids are
    // 105, 106 and 107.
    const int firstId = drawNextId(db, count) - count + 1;
    Query insert(db,
                 QStringLiteral("INSERT INTO zrk_tp_tido (id, szem_id, emh_id, ab, ev, honap, kod, tol, ig, "
                                "nap1, nap2) VALUES (:id, :p, :e, 'E', :y, :m, :k, :t, :i, :n, 0)"));
    for (int i = 0; i < count; ++i) {
        const EarlierTimeRow& r = rows.at(i);
        insert.bind(QStringLiteral("id"), firstId + i)
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("e"), employer)
            .bind(QStringLiteral("y"), r.year)
            .bind(QStringLiteral("m"), r.month)
            .bind(QStringLiteral("k"), r.code)
            .bind(QStringLiteral("t"), r.firstDay)
            .bind(QStringLiteral("i"), r.lastDay)
            .bind(QStringLiteral("n"), r.days())
            .execSql();
    }
}

} // namespace

// From 2023.01.15 to 2023.03.10 this gives January 15-31, February 1-28 and March 1-10. An invalid
// date or a reversed span gives no rows.
QList<EarlierTimeRow> EarlierTimeRows::workedSpan(const QDate& from, const QDate& to)
{
    QList<EarlierTimeRow> rows;
    if (!from.isValid() || !to.isValid() || to < from)
        return rows;
    for (QDate month = monthStart(from); month <= to; month = month.addMonths(1)) {
        const int first = month == monthStart(from) ? from.day() : 1;
        const int last = month == monthStart(to) ? to.day() : month.daysInMonth();
        rows.append({month.year(), month.month(), workedCode, first, last});
    }
    return rows;
}

// The days are the working form: old rows first, then the new range on top. With code 10 on days 1
// to 31, setting 22 on 10 to 12 gives 10 on 1-9, 22 on 10-12 and 10 on 13-31; setting 10 there
// again gives back the single row.
QList<EarlierTimeRow> EarlierTimeRows::overwrite(const QList<EarlierTimeRow>& rows, int year, int month,
                                                 int firstDay, int lastDay, int code)
{
    const int length = QDate(year, month, 1).daysInMonth();
    QVector<int> days(length + 1, 0);
    for (const EarlierTimeRow& r : rows) {
        for (int d = std::max(1, r.firstDay); d <= std::min(length, r.lastDay); ++d)
            days[d] = r.code;
    }
    // Days outside the month are cut off. Days in the range that no row covered before get the
    // code too, so the caller has to keep the range within the employment.
    for (int d = std::max(1, firstDay); d <= std::min(length, lastDay); ++d)
        days[d] = code;
    return runsOf(days, year, month);
}

QDate EarlierTimeRows::parseDate(const QString& text)
{
    // The separator is exactly one character that is not a digit, and one more may follow the day:
    // "2023.05.01." is read, "2023. 5. 1" is not.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{4})\\D(\\d{1,2})\\D(\\d{1,2})\\D?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    // The pattern checks only the shape; a day that does not exist, such as 2023.02.30, becomes an
    // invalid date here.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

// `message` has to arrive empty, because any text in it after the first checks counts as a
// refusal.
int EarlierTimeRows::addEmployer(platform::Connection& db, int person, const QString& fromText,
                                 const QString& toText, const QString& name, QString& message)
{
    const QDate from = parseDate(fromText);
    const QDate to = parseDate(toText);
    // The first failing check gives the message, and the order matters: the two dates are compared
    // only once both are known to be valid.
    if (!from.isValid())
        message = QStringLiteral("Hibás a belépés dátuma.");
    else if (!to.isValid())
        message = QStringLiteral("Hibás a kilépés dátuma.");
    else if (to < from)
        message = QStringLiteral("A kilépés dátuma korábbi a belépés dátumánál.");
    else if (name.trimmed().isEmpty())
        message = QStringLiteral("Hiányzik a munkahely neve.");
    if (!message.isEmpty())
        return 0;

    Query joined(db, QStringLiteral("SELECT belep FROM zrk_kszt WHERE szem_id = :p"));
    joined.bind(QStringLiteral("p"), person).open();
    if (joined.isEmpty()) {
        message = QStringLiteral("Nincs ilyen dolgozó.");
        return 0;
    }
    const QDate joinedHere = joined.field(0).asDate();
    // The earlier employment has to end at least one day before joining: with joining on
    // 2023.05.01, 2023.04.30 is accepted and 2023.05.01 refused. Without a joining date there is
    // no such limit.
    if (joinedHere.isValid() && to >= joinedHere) {
        message = QStringLiteral("Az előző munkahelyen töltött idő nem érheti el a belépés napját (%1).")
                      .arg(joinedHere.toString(QStringLiteral("yyyy.MM.dd")));
        return 0;
    }
    // Both ends count as employed days, so two employments that share a single day already
    // overlap. The message names the one that began first.
    Query overlap(db, QStringLiteral("SELECT cegnev FROM zrk_tp_emh WHERE szem_id = :p AND belep <= :t AND "
                                     "kilep >= :f ORDER BY belep"));
    overlap.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("t"), to)
        .bind(QStringLiteral("f"), from)
        .open();
    if (!overlap.isEmpty()) {
        message = QStringLiteral("Az időszak átfedi egy másik előző munkahely idejét: %1")
                      .arg(overlap.field(0).asString().trimmed());
        return 0;
    }

    const int id = drawNextId(db);
    Query(db, QStringLiteral("INSERT INTO zrk_tp_emh (id, szem_id, belep, kilep, cegnev, ceg_id) "
                             "VALUES (:id, :p, :f, :t, :n, 0)"))
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("f"), from)
        .bind(QStringLiteral("t"), to)
        .bind(QStringLiteral("n"), name.trimmed().left(80))
        .execSql();
    // The time rows carry the new employer id, by which setRange finds them later.
    insertRows(db, person, id, workedSpan(from, to));
    return id;
}

QString EarlierTimeRows::setRange(platform::Connection& db, int person, int employer, const QString& fromText,
                                  const QString& toText, int code)
{
    // The person is part of the condition, so an employer row of somebody else is refused like an
    // unknown one.
    Query head(db, QStringLiteral("SELECT belep, kilep FROM zrk_tp_emh WHERE id = :e AND szem_id = :p"));
    head.bind(QStringLiteral("e"), employer).bind(QStringLiteral("p"), person).open();
    if (head.isEmpty())
        return QStringLiteral("Nincs ilyen előző munkahely.");
    const QDate from = parseDate(fromText);
    const QDate to = parseDate(toText);
    if (!from.isValid())
        return QStringLiteral("Hibás a kezdet dátuma.");
    if (!to.isValid())
        return QStringLiteral("Hibás a vég dátuma.");
    if (to < from)
        return QStringLiteral("A kezdet későbbi a végénél.");
    // Code 0 marks a day outside the employment in `overwrite` and would remove the days instead
    // of recoding them.
    if (code <= 0)
        return QStringLiteral("Nincs megadva az időtényező.");
    // This check also keeps `overwrite` from adding days that the employment does not have.
    if (from < head.field(0).asDate() || to > head.field(1).asDate())
        return QStringLiteral("Az időszak kívül esik az előző munkahelyen töltött időn.");

    Query drop(db, QStringLiteral("DELETE FROM zrk_tp_tido WHERE emh_id = :e AND ab = 'E' AND ev = :y AND "
                                  "honap = :m"));
    for (QDate month = monthStart(from); month <= to; month = month.addMonths(1)) {
        const int first = month == monthStart(from) ? from.day() : 1;
        const int last = month == monthStart(to) ? to.day() : month.daysInMonth();
        // The month has to be read before the delete below, since its other days survive only in
        // these rows.
        const QList<EarlierTimeRow> rows = overwrite(monthRows(db, employer, month.year(), month.month()),
                                                     month.year(), month.month(), first, last, code);
        drop.bind(QStringLiteral("e"), employer)
            .bind(QStringLiteral("y"), month.year())
            .bind(QStringLiteral("m"), month.month())
            .execSql();
        insertRows(db, person, employer, rows);
    }
    // An empty text tells the caller that the range was stored.
    return {};
}

} // namespace database::sickbase
