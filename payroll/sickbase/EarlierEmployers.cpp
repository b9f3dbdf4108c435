/*
 * Reads and maintains a person's employments before the present one, together with the time rows
 * that belong to them. Reading, renaming and deleting go straight to the two tables, while new
 * employers and coded ranges of days go through one stored procedure that answers with a message.
 * Deleting also writes an event row, whose failure is reported but does not stop the deletion. The
 * class keeps no rows itself, so a caller has to read the lists again after a change.
 */
#include "payroll/sickbase/EarlierEmployers.h"

#include "core/events/EventLog.h"
#include "core/text/DateRoutines.h"
#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace sickbase {

using platform::Query;

namespace {

// Month and day are padded to two digits: 2024, 3, 5 gives "2024.03.05", the ten characters that
// callEarlierTime() keeps of a date.
QString dayText(int year, int month, int day)
{
    return QStringLiteral("%1.%2.%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace

QString EarlierTime::firstText() const
{
    return dayText(year, month, firstDay);
}

QString EarlierTime::lastText() const
{
    return dayText(year, month, lastDay);
}

const QList<TimeKind>& EarlierEmployers::kinds()
{
    // Built once and returned by reference; the order matters because kindIndex() returns
    // positions in this list, for example 1 for code 22.
    static const QList<TimeKind> list{{10, QStringLiteral("Ledolgozott")},
                                      {22, QStringLiteral("Táppénz")},
                                      {23, QStringLiteral("Baleseti táppénz")},
                                      {30, QStringLiteral("Gyermekápolási táppénz")},
                                      {42, QStringLiteral("Nem fizetett igazolt távollét")}};
    return list;
}

int EarlierEmployers::kindIndex(int code)
{
    const QList<TimeKind>& list = kinds();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).code == code)
            return i;
    }
    return -1;
}

QList<EarlierEmployer> EarlierEmployers::employers(int person) const
{
    // Two employments with the same joining day are ordered by id, the higher one first, so the
    // list order stays the same between reads.
    Query q(db_, QStringLiteral("SELECT id, szem_id, belep, kilep, cegnev FROM zrk_tp_emh WHERE szem_id = :p "
                                "ORDER BY belep DESC, id DESC"));
    q.bind(QStringLiteral("p"), person).open();
    QList<EarlierEmployer> list;
    // Fields are read by position and fill the struct in member order, so the SELECT list and
    // EarlierEmployer must change together.
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asInt(), q.field(1).asInt(), q.field(2).asDate(), q.field(3).asDate(),
                     q.field(4).asString().trimmed()});
    return list;
}

QList<EarlierTime> EarlierEmployers::timeRows(int person, int employer) const
{
    // The LEFT JOIN keeps a time row whose code has no entry in the code table. Only rows with ab
    // = 'E' are listed, so other rows stored under the same employer do not appear.
    Query q(db_,
            QStringLiteral("SELECT t.id, t.kod, k.nev, t.ev, t.honap, t.tol, t.ig, t.nap1 FROM zrk_tp_tido t "
                           "LEFT JOIN zrk_kod k ON k.tipus = 'I' AND k.kod = t.kod WHERE t.szem_id = :p AND "
                           "t.emh_id = :e AND t.ab = 'E' ORDER BY t.ev, t.honap, t.tol"));
    q.bind(QStringLiteral("p"), person).bind(QStringLiteral("e"), employer).open();
    QList<EarlierTime> list;
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asInt(), q.field(1).asInt(), q.field(2).asString().trimmed(),
                     q.field(3).asInt(), q.field(4).asInt(), q.field(5).asInt(), q.field(6).asInt(),
                     platform::PlainNumberText(q.value(q.recNo(), 7))});
    return list;
}

namespace {

// Common path of add() and setRange(); "what" tells the procedure which of the two is meant. The
// procedure's answer comes back trimmed, so a message of blanks counts as empty, which means done.
QString callEarlierTime(platform::Connection& db, int person, const QString& from, const QString& to,
                        const QString& what, int employer, int code, const QString& name)
{
    platform::StoredProc proc(db, QStringLiteral("ZRK_emh_tido"));
    proc.declareParameters();
    proc.param(QStringLiteral("@szem_id")).setValue(person);
    // Cut to ten characters, so a trailing dot is dropped: "2024.03.05." is passed as
    // "2024.03.05".
    proc.param(QStringLiteral("@belep")).setValue(from.left(10));
    proc.param(QStringLiteral("@kilep")).setValue(to.left(10));
    proc.param(QStringLiteral("@mittesz")).setValue(what);
    proc.param(QStringLiteral("@tp_emh_id")).setValue(employer);
    proc.param(QStringLiteral("@kod")).setValue(code);
    proc.param(QStringLiteral("@cegnev")).setValue(name);
    proc.execProc();
    return proc.param(QStringLiteral("@hibakod")).asString().trimmed();
}

} // namespace

QString EarlierEmployers::add(int person, const QString& joined, const QString& left, const QString& name)
{
    // The employer has no id yet, hence 0; code 10 is the worked time, the first of kinds().
    return callEarlierTime(db_, person, joined, left, QStringLiteral("F"), 0, 10, name);
}

// Needs the id of an employer already recorded. The code is passed on without being checked
// against kinds().
QString EarlierEmployers::setRange(int person, int employer, const QString& from, const QString& to, int code)
{
    return callEarlierTime(db_, person, from, to, QStringLiteral("B"), employer, code, QString());
}

void EarlierEmployers::update(const EarlierEmployer& employer)
{
    // An invalid date is written as a null of date type, so a missing joining or leaving day
    // clears the column.
    const auto date = [](const QDate& d) {
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    };
    // The row is found by id alone; personId is neither checked nor changed.
    database::RowWriter(db_, QStringLiteral("zrk_tp_emh"))
        .update({{QStringLiteral("id"), employer.id}}, {{QStringLiteral("belep"), date(employer.joined)},
                                                        {QStringLiteral("kilep"), date(employer.left)},
                                                        {QStringLiteral("cegnev"), employer.name}});
}

QString EarlierEmployers::deletionText(const EarlierEmployer& employer, int szemely,
                                       const QString& personName)
{
    // The person's name is cut to 15 characters as it stands, while the employer's name is cut to
    // 30 and then trimmed, so blanks at the cut do not end up before the closing mark.
    return QString::number(szemely) + QStringLiteral("#-->") + personName.left(15) + QStringLiteral("~~") +
           DateText(employer.joined) + QLatin1Char('-') + DateText(employer.left) + QStringLiteral("<>") +
           employer.name.left(30).trimmed() + QStringLiteral("<> törlése");
}

bool EarlierEmployers::remove(const EarlierEmployer& employer, int szemely, const QString& personName)
{
    platform::TransactionGuard transaction(db_);
    bool logged = true;
    try {
        // The event has its own guard inside the outer one, so its failure can be given up
        // separately and the deletion goes on. Only DbError is handled this way; another exception
        // leaves the method before anything is deleted.
        platform::TransactionGuard eventOnly(db_);
        core::EventLog(db_).record({eventKind, deletionText(employer, szemely, personName),
                                    QStringLiteral(" rögzítését az idöadatok közé nem kérte "),
                                    QStringLiteral("ZRK_TP_EMH")});
        eventOnly.commit();
    } catch (const platform::DbError&) {
        logged = false;
    }
    // Time rows go first, while the employer they refer to still exists. There is no test of ab
    // here, so rows that timeRows() does not list are deleted too; the person's id keeps the
    // statement to that person's rows.
    Query(db_, QStringLiteral("DELETE FROM zrk_tp_tido WHERE emh_id = :e AND szem_id = :p"))
        .bind(QStringLiteral("e"), employer.id)
        .bind(QStringLiteral("p"), employer.personId)
        .execSql();
    Query(db_, QStringLiteral("DELETE FROM zrk_tp_emh WHERE id = :e AND szem_id = :p"))
        .bind(QStringLiteral("e"), employer.id)
        .bind(QStringLiteral("p"), employer.personId)
        .execSql();
    // Reached only when both deletes have run; an exception from either one leaves without this
    // commit, so time rows are not removed on their own.
    transaction.commit();
    return logged;
}

} // namespace sickbase
