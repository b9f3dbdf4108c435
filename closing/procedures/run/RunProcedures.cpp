// Stand-ins of the closings' procedures. Each call is one transaction (the stored-procedure component
// opens it), so a person is closed whole or not at all.
#include "closing/procedures/run/RunProcedures.h"

#include "closing/procedures/run/MonthClose.h"
#include "closing/procedures/run/PayoutJournal.h"
#include "closing/procedures/run/RunListProcedures.h"
#include "core/marks/PersonLock.h"
#include "core/procedures/CoreProcedures.h"
#include "core/settings/InstanceSettings.h"
#include "database/ProcParameters.h"
#include "payroll/calculation/GarnishmentRepayments.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

using procparams::in;

// The calculated flag of a run kind: szamfa for the month-end run 'A', szamfb for the ad-hoc run.
QString calculatedFlag(const QString& run)
{
    return run == QLatin1String("A") ? QStringLiteral("szamfa") : QStringLiteral("szamfb");
}

// ZRK_kifzar: closes the person's open items of the run kind @xbab of the year @xbev and month @xbho
// with the main payment number @xbfokifsz (fokifsz, and kifsz where it is still 0), and with the
// month-end run the person's open time rows of that month, whatever their origin letter. What the
// run's garnishment items took is booked as repaid on the court orders. The person's calculated flag of
// the run goes back to 'N': the next payout of the run needs a new calculation. Items of other periods
// and of the other run kind stay open.
void closePayment(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int person = ctx.inInt(QStringLiteral("@xbszem_id"));
    const QString run = ctx.inText(QStringLiteral("@xbab")).left(1).toUpper();
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int month = ctx.inInt(QStringLiteral("@xbho"));
    const int number = ctx.inInt(QStringLiteral("@xbfokifsz"));
    if (number <= 0)
        throw platform::DbError(QStringLiteral("ZRK_kifzar: a closing number must be above 0."), {});
    const QDateTime now = platform::Clock::now();
    // A calculation of the person running meanwhile would leave half of its items open or a new set
    // behind the closing: the closing waits for it, and it for the closing.
    core::PersonLock(c).take(person);

    const bool monthEnd = run == QLatin1String("A");
    const QString itemsClosed =
        QStringLiteral("UPDATE zrk_jogc SET fokifsz = :f, kifsz = CASE WHEN COALESCE(kifsz, 0) = 0 THEN :f2 "
                       "ELSE kifsz END, lmd = :lmd, lmu = 'ZRK_kifzar' WHERE szem_id = :p AND ev = :ev AND "
                       "honap = :ho AND ab = :ab AND fokifsz = 0");
    // The month's time data are the month-end run's, whatever their origin letter (`ab`: schedule, hour
    // entries, day codes, corrections); an ad-hoc payout closes none of them.
    const QString timesClosed =
        QStringLiteral("UPDATE zrk_tido SET fokifsz = :f, kifsz = CASE WHEN COALESCE(kifsz, 0) = 0 THEN :f2 "
                       "ELSE kifsz END, lmd = :lmd, lmu = 'ZRK_kifzar' WHERE szem_id = :p AND ev = :ev AND "
                       "honap = :ho AND COALESCE(fokifsz, 0) = 0");
    const QString unmarked =
        QStringLiteral("UPDATE zrk_kszt SET %1 = 'N' WHERE szem_id = :p").arg(calculatedFlag(run));
    const auto bindClosing = [&](Query& q) -> Query& {
        return q.bind(QStringLiteral("f"), number)
            .bind(QStringLiteral("f2"), number)
            .bind(QStringLiteral("lmd"), now)
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month);
    };

    // What the run's garnishment items took is booked from a read of them while they are still open.
    // PostgreSQL closes the items, the time rows and the flag in the same statement as that read (its
    // parts all see the rows as they were before it: one round trip); SQLite reads first, then writes.
    Query read(c);
    if (c.engine() == platform::Engine::Postgres) {
        read.setSql(QStringLiteral("WITH closed_items AS (%1), %2unmarked AS (%3) %4")
                        .arg(itemsClosed,
                             monthEnd ? QStringLiteral("closed_times AS (%1), ").arg(timesClosed) : QString(),
                             unmarked, payroll::GarnishmentRepayments::bookingRead()));
        bindClosing(read).bind(QStringLiteral("ab"), run);
        payroll::GarnishmentRepayments::bindBookingRead(read, person, year, month, run);
        read.open();
    } else {
        read.setSql(payroll::GarnishmentRepayments::bookingRead());
        payroll::GarnishmentRepayments::bindBookingRead(read, person, year, month, run);
        read.open();
        Query items(c, itemsClosed);
        bindClosing(items).bind(QStringLiteral("ab"), run).execSql();
        if (monthEnd) {
            Query times(c, timesClosed);
            bindClosing(times).execSql();
        }
        Query flag(c, unmarked);
        flag.bind(QStringLiteral("p"), person).execSql();
    }
    payroll::GarnishmentRepayments(c).book(read, person, year, month, run, number,
                                           [&c] { return drawNextId(c); });
}

// ZRK_naplo_beir: records one closed payout in the closing journal: the current period (PWNAPEV,
// PWNAPHO), the moment, the main payment number, the six range values and the remark as given, no bank
// send yet, and the database and program versions of zrk_obj_ver. The row that the payout's closing
// wrote at its start is filled in and marked finished; a payout without one gets a new row.
void writeJournal(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const InstanceSettings settings(c);
    const auto wholeSetting = [&settings](const char* key) {
        bool ok = false;
        const int value = settings.read(QString::fromLatin1(key)).trimmed().toInt(&ok);
        if (!ok)
            throw platform::DbError(QStringLiteral("ZRK_naplo_beir: the setting %1 holds no whole number.")
                                        .arg(QString::fromLatin1(key)),
                                    {});
        return value;
    };
    QString dbVersion;
    QString programVersion;
    Query versions(c, QStringLiteral("SELECT szam, exever FROM zrk_obj_ver"));
    versions.open();
    if (!versions.isEmpty()) {
        dbVersion = versions.field(0).asString().trimmed();
        programVersion = versions.field(1).asString().trimmed();
    }
    const int year = wholeSetting("PWNAPEV");
    const int number = ctx.inInt(QStringLiteral("@xbfokifsz"));
    // The row that the closing wrote when it started is filled in and finished; otherwise a new one.
    const int opened = closing::PayoutJournal(c).closingRowOf(year, number);
    Query q(
        c,
        opened > 0
            ? QStringLiteral("UPDATE zrk_naplo SET ev = :ev, ho = :ho, datum = :datum, fokifsz = :fokifsz, "
                             "sz_szemtol = :szemtol, sz_szemig = :szemig, sz_szervtol = :szervtol, "
                             "sz_szervig = :szervig, sz_kifhtol = :kifhtol, sz_kifhig = :kifhig, "
                             "megjegyzes = :megj, dbver = :dbver, exever = :exever, befejezetlen = 0 "
                             "WHERE id = :id")
            : QStringLiteral("INSERT INTO zrk_naplo (id, ev, ho, datum, fokifsz, sz_szemtol, sz_szemig, "
                             "sz_szervtol, sz_szervig, sz_kifhtol, sz_kifhig, megjegyzes, bankba_feladva, "
                             "dbver, exever) VALUES (:id, :ev, :ho, :datum, :fokifsz, :szemtol, :szemig, "
                             ":szervtol, :szervig, :kifhtol, :kifhig, :megj, 0, :dbver, :exever)"));
    q.bind(QStringLiteral("id"), opened > 0 ? opened : drawNextId(c))
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), wholeSetting("PWNAPHO"))
        .bind(QStringLiteral("datum"), platform::Clock::now())
        .bind(QStringLiteral("fokifsz"), number)
        .bind(QStringLiteral("szemtol"), ctx.inInt(QStringLiteral("@sz_szemtol")))
        .bind(QStringLiteral("szemig"), ctx.inInt(QStringLiteral("@sz_szemig")))
        .bind(QStringLiteral("szervtol"), ctx.inInt(QStringLiteral("@eszervtol")))
        .bind(QStringLiteral("szervig"), ctx.inInt(QStringLiteral("@eszervig")))
        .bind(QStringLiteral("kifhtol"), ctx.inInt(QStringLiteral("@ekifhtol")))
        .bind(QStringLiteral("kifhig"), ctx.inInt(QStringLiteral("@ekifhig")))
        .bind(QStringLiteral("megj"), ctx.inText(QStringLiteral("@eMegjegyzes")).trimmed().left(80))
        .bind(QStringLiteral("dbver"), dbVersion.left(10))
        .bind(QStringLiteral("exever"), programVersion.left(10))
        .execSql();
}

// ZRK_hozar: closes the month @xbho of the year @xbev for the person (closing::MonthClose).
void closeMonth(ProcedureContext& ctx)
{
    closing::MonthClose(ctx.connection())
        .closePersons({ctx.inInt(QStringLiteral("@xbszem_id"))}, ctx.inInt(QStringLiteral("@xbev")),
                      ctx.inInt(QStringLiteral("@xbho")));
}

} // namespace

void registerClosingRunProcedures(platform::ProcedureRegistry& registry)
{
    registry.add(
        {QStringLiteral("ZRK_kifzar"),
         {in(QStringLiteral("@xbszem_id")), in(QStringLiteral("@xbab"), ParamType::Text, 1),
          in(QStringLiteral("@xbev")), in(QStringLiteral("@xbho")), in(QStringLiteral("@xbfokifsz"))},
         &closePayment});
    registry.add({QStringLiteral("ZRK_naplo_beir"),
                  {in(QStringLiteral("@sz_szemtol")), in(QStringLiteral("@sz_szemig")),
                   in(QStringLiteral("@eszervtol")), in(QStringLiteral("@eszervig")),
                   in(QStringLiteral("@ekifhtol")), in(QStringLiteral("@ekifhig")),
                   in(QStringLiteral("@eMegjegyzes"), ParamType::Text, 80), in(QStringLiteral("@xbfokifsz"))},
                  &writeJournal});
    registry.add(
        {QStringLiteral("ZRK_hozar"),
         {in(QStringLiteral("@xbszem_id")), in(QStringLiteral("@xbev")), in(QStringLiteral("@xbho"))},
         &closeMonth});
    // The month statistics and the year's absence-pay data are kept by the statistics and the absence
    // windows of their own subsystems, which compute them when asked; at the month's close these
    // steps store nothing, and no caller reads anything back from them.
    registry.add({QStringLiteral("ZRK_lista_havistat_zaraskor"),
                  {in(QStringLiteral("@ev")), in(QStringLiteral("@ho"))},
                  [](ProcedureContext&) {}});
    registry.add({QStringLiteral("ZRK_www_tavollet"), {in(QStringLiteral("@ev"))}, [](ProcedureContext&) {}});
    registerRunListProcedures(registry);
}

} // namespace database
