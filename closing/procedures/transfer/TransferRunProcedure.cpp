// ZRK_otpugiro: prepares the transfer rows of a run in zrk_wotpugiro under the run id @xbid.
//
// The items transferred are the pay items of the payout (@xbev and @xbfokifsz), or, when @xbev is 0,
// the items whose transfer failed earlier (`mf` = 'B', any period), that go to a transfer target of the
// person (zrk_utalas: the item's `partner` is the target's `kod`) held at the bank @xbbank. One row per
// person, pay element and target with the summed amount in whole forints (only sums above 0), numbered
// after the rows the run already has (a run may take several payouts, one call each); the target's
// payee, address, account and texts, the person's number and name. The totals row (szem_id 0, jogcim
// 99999) is written anew after every call: its ssz is the item count plus one, its amount and fee the
// run's totals.
#include "closing/procedures/transfer/TransferRunProcedure.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace database {

namespace {

using platform::ParamDirection;
using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

void prepareTransferRun(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int runId = ctx.inInt(QStringLiteral("@xbid"));
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const QString items =
        year == 0 ? QStringLiteral("j.mf = 'B'") : QStringLiteral("j.ev = :ev AND j.fokifsz = :fokifsz");

    Query rows(
        c, QStringLiteral(
               "INSERT INTO zrk_wotpugiro (id, ev, ho, bank, fokifsz, szem_id, jogcim, osszeg, dij, ssz, "
               "partner, nev, acimi, acimv, acimu, bszam, szoveg, szoveg2, szemely, szemelynev) "
               "SELECT CAST(:id AS INTEGER), MAX(j.ev), MAX(j.honap), u.bank, MAX(j.fokifsz), j.szem_id, "
               "j.jogcim, CAST(ROUND(SUM(j.osszeg)) AS BIGINT), 0, "
               "(SELECT COALESCE(MAX(w.ssz), 0) FROM zrk_wotpugiro w WHERE w.id = :id2 AND w.szem_id > 0) "
               "+ ROW_NUMBER() OVER (ORDER BY k.szemely, j.jogcim, u.kod), "
               "CAST(u.kod AS VARCHAR(10)), COALESCE(u.nev, k.nev), u.acimi, u.acimv, u.acimu, u.bszam, "
               "u.szoveg, u.szoveg2, k.szemely, k.nev "
               "FROM zrk_jogc j JOIN zrk_kszt k ON k.szem_id = j.szem_id "
               "JOIN zrk_utalas u ON u.szem_id = j.szem_id AND u.kod = j.partner AND u.bank = :bank "
               "WHERE %1 GROUP BY j.szem_id, j.jogcim, u.kod, u.bank, u.nev, u.acimi, u.acimv, u.acimu, "
               "u.bszam, u.szoveg, u.szoveg2, k.szemely, k.nev HAVING SUM(j.osszeg) > 0")
               .arg(items));
    rows.bind(QStringLiteral("id"), runId)
        .bind(QStringLiteral("id2"), runId)
        .bind(QStringLiteral("bank"), ctx.inInt(QStringLiteral("@xbbank")));
    if (year != 0)
        rows.bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("fokifsz"), ctx.inInt(QStringLiteral("@xbfokifsz")));
    rows.execSql();

    Query clear(
        c, QStringLiteral("DELETE FROM zrk_wotpugiro WHERE id = :id AND szem_id = 0 AND jogcim = 99999"));
    clear.bind(QStringLiteral("id"), runId);
    clear.execSql();
    Query totals(c, QStringLiteral("INSERT INTO zrk_wotpugiro (id, bank, szem_id, jogcim, osszeg, dij, ssz) "
                                   "SELECT CAST(:id AS INTEGER), CAST(:bank AS INTEGER), 0, 99999, "
                                   "COALESCE(SUM(osszeg), 0), COALESCE(SUM(dij), 0), COUNT(*) + 1 "
                                   "FROM zrk_wotpugiro WHERE id = :id2 AND szem_id > 0"));
    totals.bind(QStringLiteral("id"), runId)
        .bind(QStringLiteral("bank"), ctx.inInt(QStringLiteral("@xbbank")))
        .bind(QStringLiteral("id2"), runId);
    totals.execSql();
}

ProcParameter input(const char* name)
{
    return ProcParameter{QString::fromLatin1(name), ParamType::Integer, ParamDirection::Input, 0, {}};
}

} // namespace

void registerTransferRunProcedure(platform::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ZRK_otpugiro"),
                  {input("@xbid"), input("@xbev"), input("@xbfokifsz"), input("@xbbank")},
                  &prepareTransferRun});
}

} // namespace database
