/*
 * Reads and corrects the closing data of one instance database through a borrowed connection. The
 * queries supply the journal, the current period and the names that a window shows, while the
 * corrections each open a transaction, check their precondition again inside it, change the rows,
 * record an event and commit last. Deletion and release share a single path and differ just in
 * what happens to the pay items and time rows. The closing number fokifsz ties the tables
 * together: 0 marks an open row, and a positive value names the payout that closed it.
 */
#include "closing/admin/ClosingsAdministration.h"

#include "core/events/EventLog.h"
#include "core/settings/InstanceSettings.h"
#include "payroll/calculation/GarnishmentRepayments.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

namespace closing {

using platform::Query;

namespace {

const QString notCurrent = QStringLiteral("A kifizetés nem a folyó időszakhoz tartozik.");
const QString monthHasClosedItems =
    QStringLiteral("A hónapnak már van lezárt jogcíme, a visszalépés nem lehetséges.");

// Text that is not a whole number gives 0 instead of an error, so an unreadable PWNAPHO becomes
// month 0, for which a step back is refused.
int wholeNumber(const QString& text)
{
    return text.trimmed().toInt();
}

// Runs the statement with the year, month and closing number bound as :ev, :ho and :f; returns the
// number of rows it changed.
int runForPayout(platform::Connection& db, const QString& sql, const PayoutRow& row)
{
    // The statement has to contain all three placeholders, because they are bound unconditionally.
    Query q(db, sql);
    q.bind(QStringLiteral("ev"), row.ev)
        .bind(QStringLiteral("ho"), row.ho)
        .bind(QStringLiteral("f"), row.fokifsz);
    return q.execSql();
}

} // namespace

Period ClosingsAdministration::currentPeriod() const
{
    const InstanceSettings settings(db_);
    return {wholeNumber(settings.read(QStringLiteral("PWNAPEV"))),
            wholeNumber(settings.read(QStringLiteral("PWNAPHO")))};
}

QList<PayoutRow> ClosingsAdministration::journal() const
{
    // The inner join on calendar row 0 supplies the month name and drops journal rows without such
    // a calendar row. Sorting by id last fixes the order of rows with equal year, month and
    // closing number, so the final row belongs to the latest payout, which the window relies on
    // when it selects its starting row.
    Query q(db_,
            QStringLiteral("SELECT n.ev, n.ho, n.fokifsz, p.honev, n.sz_szemtol, n.sz_szemig, n.sz_szervtol, "
                           "n.sz_szervig, n.sz_kifhtol, n.sz_kifhig, n.megjegyzes FROM zrk_naplo n "
                           "JOIN zrk_pszak p ON p.ev = n.ev AND p.ho = n.ho AND p.azonosito = 0 "
                           "ORDER BY n.ev, n.ho, n.fokifsz, n.id"));
    q.open();
    QList<PayoutRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        PayoutRow r;
        r.ev = q.field(0).asInt();
        r.ho = q.field(1).asInt();
        r.fokifsz = q.field(2).asInt();
        r.honev = q.field(3).asString().trimmed();
        r.personFrom = q.field(4).asInt();
        r.personTo = q.field(5).asInt();
        r.unitFrom = q.field(6).asInt();
        r.unitTo = q.field(7).asInt();
        r.pointFrom = q.field(8).asInt();
        r.pointTo = q.field(9).asInt();
        r.megjegyzes = q.field(10).asString().trimmed();
        rows.append(r);
    }
    return rows;
}

QString ClosingsAdministration::personName(int personnelNumber) const
{
    // Several rows can match one personnel number; the one with the lowest szem_id supplies the
    // name.
    Query q(db_, QStringLiteral("SELECT enev, nev FROM zrk_kszt WHERE szemely = :s ORDER BY szem_id"));
    q.bind(QStringLiteral("s"), personnelNumber).open();
    if (q.isEmpty())
        return {};
    // The outer trim removes the separating space when one of the two parts is empty: "" and
    // "Anna" give "Anna", not " Anna".
    return (q.field(0).asString().trimmed() + QLatin1Char(' ') + q.field(1).asString().trimmed()).trimmed();
}

QString ClosingsAdministration::codeName(const QString& type, int code) const
{
    // If a type and code occur more than once, the row with the lowest id wins.
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = :t AND kod = :k ORDER BY id"));
    q.bind(QStringLiteral("t"), type).bind(QStringLiteral("k"), code).open();
    return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
}

bool ClosingsAdministration::isCorrectable(const PayoutRow& row, const Period& period)
{
    // Compares against the period that the caller passes in. The window uses its stored period for
    // a quick check, while correct() passes the period freshly read from the settings.
    return row.ev == period.year && row.ho == period.month && row.fokifsz > 0;
}

int ClosingsAdministration::closedItemCount(const Period& period) const
{
    Query q(db_,
            QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE ev = :ev AND honap = :ho AND fokifsz > 0"));
    q.bind(QStringLiteral("ev"), period.year).bind(QStringLiteral("ho"), period.month).open();
    // COUNT(*) yields one row even when nothing matches, so the field can be read without testing
    // for an empty result.
    return q.field(0).asInt();
}

QString ClosingsAdministration::stepBackCaption(const Period& period) const
{
    // January is excluded because the step back lowers just the month and keeps the year; month 0
    // from an unreadable setting is refused here too.
    if (period.month <= 1 || closedItemCount(period) > 0)
        return {};
    Query q(db_,
            QStringLiteral("SELECT honev FROM zrk_pszak WHERE ev = :ev AND ho = :ho ORDER BY azonosito"));
    q.bind(QStringLiteral("ev"), period.year).bind(QStringLiteral("ho"), period.month - 1).open();
    // A missing calendar row leaves the name blank but the caption non-empty, so the step back is
    // still offered. For month 5 the name comes from month 4, from the row with the lowest
    // azonosito.
    const QString name = q.isEmpty() ? QString() : q.field(0).asString().trimmed();
    return QStringLiteral("Visszalépés ") + name + QStringLiteral(" hónapra");
}

int ClosingsAdministration::openItemCount(const Period& period) const
{
    Query q(db_,
            QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE ev = :ev AND honap = :ho AND fokifsz = 0"));
    q.bind(QStringLiteral("ev"), period.year).bind(QStringLiteral("ho"), period.month).open();
    return q.field(0).asInt();
}

PayoutCorrection ClosingsAdministration::deletePayout(const PayoutRow& row, const QString& reason) const
{
    return correct(row, reason, Correction::Delete);
}

PayoutCorrection ClosingsAdministration::releasePayout(const PayoutRow& row, const QString& reason) const
{
    return correct(row, reason, Correction::Release);
}

// The items and time rows of the payout are the ones of its year and month that carry its closing
// number; the sick-pay day rows paid out with it go back to open in both cases, since the payout they
// were paid with no longer exists.
PayoutCorrection ClosingsAdministration::correct(const PayoutRow& row, const QString& reason,
                                                 Correction kind) const
{
    // The guard opens before the period check, so that the check and the changes belong to one
    // transaction. Leaving by an exception skips the commit at the end.
    platform::TransactionGuard transaction(db_);
    if (!isCorrectable(row, currentPeriod()))
        throw platform::DbError(notCurrent);

    PayoutCorrection done;
    // The persons have to be collected before the rows are changed, since afterwards the closing
    // number no longer finds them. UNION removes duplicates: a person with both pay items and time
    // rows in the payout is listed once.
    Query persons(
        db_, QStringLiteral("SELECT szem_id FROM zrk_jogc WHERE ev = :ev AND honap = :ho AND fokifsz = :f "
                            "UNION SELECT szem_id FROM zrk_tido WHERE ev = :ev2 AND honap = :ho2 AND "
                            "fokifsz = :f2 ORDER BY 1"));
    persons.bind(QStringLiteral("ev"), row.ev)
        .bind(QStringLiteral("ho"), row.ho)
        .bind(QStringLiteral("f"), row.fokifsz)
        .bind(QStringLiteral("ev2"), row.ev)
        .bind(QStringLiteral("ho2"), row.ho)
        .bind(QStringLiteral("f2"), row.fokifsz)
        .open();
    for (persons.first(); !persons.eof(); persons.next())
        done.persons.append(persons.field(0).asInt());

    // Either way the payout's garnishments no longer repaid the court orders.
    payroll::GarnishmentRepayments(db_).takeBack(row.ev, row.ho, row.fokifsz, QStringLiteral("Zarmegtek"));
    // These three tables call the month column honap, whereas the journal calls it ho and
    // therefore needs its own condition below.
    const QString rows = QStringLiteral(" WHERE ev = :ev AND honap = :ho AND fokifsz = :f");
    if (kind == Correction::Delete) {
        done.items = runForPayout(db_, QStringLiteral("DELETE FROM zrk_jogc") + rows, row);
        done.timeRows = runForPayout(db_, QStringLiteral("DELETE FROM zrk_tido") + rows, row);
    } else {
        done.items = runForPayout(db_, QStringLiteral("UPDATE zrk_jogc SET fokifsz = 0") + rows, row);
        done.timeRows = runForPayout(db_, QStringLiteral("UPDATE zrk_tido SET fokifsz = 0") + rows, row);
    }
    runForPayout(db_, QStringLiteral("UPDATE zrk_tp_kiido SET fokifsz = 0") + rows, row);
    // Without its journal rows the payout no longer appears in journal(), so it cannot be picked
    // for a second correction.
    runForPayout(db_, QStringLiteral("DELETE FROM zrk_naplo WHERE ev = :ev AND ho = :ho AND fokifsz = :f"),
                 row);

    core::EventLog(db_).record({kind == Correction::Delete ? deletionEvent : releaseEvent,
                                reason,
                                core::EventLog::keys({QString::number(row.ev), QString::number(row.ho),
                                                      QString::number(row.fokifsz)}),
                                {}});
    transaction.commit();
    return done;
}

// The step back leaves the calendar as it is: the previous month keeps its closed mark and its limit.
Period ClosingsAdministration::stepBack(const QString& reason) const
{
    // The condition behind the button's caption is tested again here, because items may have been
    // closed while the user was answering the dialogs.
    platform::TransactionGuard transaction(db_);
    const Period from = currentPeriod();
    if (from.month <= 1 || closedItemCount(from) > 0)
        throw platform::DbError(monthHasClosedItems);
    for (const QString& table : {QStringLiteral("zrk_jogc"), QStringLiteral("zrk_tido")}) {
        // A table name cannot be a bound parameter, so it is joined into the text from the two
        // literals of the loop. The fokifsz = 0 condition limits the deletion to open rows.
        Query remove(db_, QStringLiteral("DELETE FROM ") + table +
                              QStringLiteral(" WHERE ev = :ev AND honap = :ho AND fokifsz = 0"));
        remove.bind(QStringLiteral("ev"), from.year).bind(QStringLiteral("ho"), from.month).execSql();
    }
    // The year can stay as it is because the month is at least 2 here; month 5 becomes month 4,
    // and the event keys then hold the year, 5 and 4.
    const Period to{from.year, from.month - 1};
    InstanceSettings(db_).update(QStringLiteral("PWNAPHO"), QString::number(to.month));
    core::EventLog(db_).record({stepBackEvent,
                                reason,
                                core::EventLog::keys({QString::number(from.year), QString::number(from.month),
                                                      QString::number(to.month)}),
                                {}});
    transaction.commit();
    // Reads the period back from the settings, so the caller gets what is stored and not the
    // computed value.
    return currentPeriod();
}

query::Select ClosingsAdministration::personsSelection(const QList<int>& personIds)
{
    QVariantList ids;
    for (int id : personIds)
        ids.append(id);
    query::Select s;
    s.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(query::Condition::in(query::Column::person(QStringLiteral("szem_id")), ids))
        .orderBy(QStringLiteral("k.nev"), false, query::Collation::Hungarian)
        .orderBy(QStringLiteral("k.szem_id"));
    return s;
}

} // namespace closing
