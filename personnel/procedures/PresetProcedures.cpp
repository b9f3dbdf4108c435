// Stand-ins of the preset pay elements' procedures: the hand-over of a person's preset elements to a
// month's payroll and the take-over of the elements that the pay-element master marks for it.
#include "core/procedures/CoreProcedures.h"
#include "database/ProcParameters.h"
#include "personnel/procedures/PersonnelProcedures.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

// The preset element's value as the pay item's amount: its amount, or its percentage when it has no
// amount (elements that take a percentage carry it in the item's amount).
const QString itemAmount =
    QStringLiteral("CASE WHEN COALESCE(k.osszeg, 0) <> 0 THEN k.osszeg ELSE COALESCE(k.szaz, 0) END");

// Rows of zrk_kjt of the person whose month flag is "X" (k), with no element twice: the first row of an
// element (lowest id) stands for it.
QString flaggedPresets(int month)
{
    return QStringLiteral(
               "FROM zrk_kjt k WHERE k.szem_id = :p AND k.a%1 = 'X' AND k.id = (SELECT MIN(k2.id) "
               "FROM zrk_kjt k2 WHERE k2.szem_id = k.szem_id AND k2.jogcim = k.jogcim AND k2.a%1 = 'X')")
        .arg(month);
}

// ZRK_szamfejtesbefelvesz: the person's preset pay elements flagged for the month become pay items of
// that month's regular run ('A'). An element that already has an open item (closing number 0) of the
// period and run gets that item's amount, limit, arrears and percentage anew, so a repeated hand-over
// updates and never duplicates; the others get a new open item with the element's handling order, the
// person's number and current payment number. A month outside 1..12 changes nothing.
void handOverPresets(ProcedureContext& ctx)
{
    const int person = ctx.inInt(QStringLiteral("@xbszem_id"));
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int month = ctx.inInt(QStringLiteral("@xbho"));
    if (month < 1 || month > 12)
        return;
    platform::Connection& c = ctx.connection();
    const QString open = QStringLiteral("j.szem_id = k.szem_id AND j.jogcim = k.jogcim AND j.ev = :ev AND "
                                        "j.honap = :ho AND j.ab = 'A' AND COALESCE(j.fokifsz, 0) = 0");

    Query(c, QStringLiteral(
                 "UPDATE zrk_jogc SET osszeg = (SELECT %1 FROM zrk_kjt k WHERE k.id = (SELECT MIN(k.id) "
                 "%2 AND k.jogcim = zrk_jogc.jogcim)), "
                 "keret = (SELECT COALESCE(k.keret, 0) FROM zrk_kjt k WHERE k.id = (SELECT MIN(k.id) %2 "
                 "AND k.jogcim = zrk_jogc.jogcim)), "
                 "hatralek = (SELECT COALESCE(k.hatralek, 0) FROM zrk_kjt k WHERE k.id = (SELECT MIN(k.id) "
                 "%2 AND k.jogcim = zrk_jogc.jogcim)), "
                 "szazalek = (SELECT COALESCE(k.szaz, 0) FROM zrk_kjt k WHERE k.id = (SELECT MIN(k.id) "
                 "%2 AND k.jogcim = zrk_jogc.jogcim)) "
                 "WHERE szem_id = :p AND ev = :ev AND honap = :ho AND ab = 'A' AND COALESCE(fokifsz, 0) = 0 "
                 "AND EXISTS (SELECT 1 %2 AND k.jogcim = zrk_jogc.jogcim)")
                 .arg(itemAmount, flaggedPresets(month)))
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .execSql();

    const QString missing = flaggedPresets(month) +
                            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM zrk_jogc j WHERE ") + open +
                            QLatin1Char(')');
    Query count(c, QStringLiteral("SELECT COUNT(*) ") + missing);
    count.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month);
    count.open();
    const int n = count.field(0).asInt();
    if (n == 0)
        return;
    const int first = drawNextId(c, n) - n + 1;
    Query(c, QStringLiteral(
                 "INSERT INTO zrk_jogc (id, szem_id, szemely, ev, honap, ab, jogcim, osszeg, kezeles, "
                 "kifsz, fokifsz, keret, hatralek, szazalek, crd) "
                 "SELECT :first + ROW_NUMBER() OVER (ORDER BY t.kezeles, k.jogcim) - 1, k.szem_id, "
                 "p.szemely, :ev, :ho, 'A', k.jogcim, %1, t.kezeles, COALESCE(p.aktkif, 0), 0, "
                 "COALESCE(k.keret, 0), COALESCE(k.hatralek, 0), COALESCE(k.szaz, 0), :now "
                 "FROM zrk_kjt k LEFT JOIN zrk_jt t ON t.jogcim = k.jogcim "
                 "LEFT JOIN zrk_kszt p ON p.szem_id = k.szem_id WHERE k.id IN (SELECT k.id %2)")
                 .arg(itemAmount, missing))
        .bind(QStringLiteral("first"), first)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("now"), platform::Clock::now())
        .execSql();
}

// ZRK_szt_elokeszitesbe: every pay element that the master marks for the preparation (position 5 of
// `dio2` is 'I') and the person does not yet have among the preset elements becomes a preset element
// with the element's default amount and percentage, flagged for all twelve months.
void takeOverMarkedElements(ProcedureContext& ctx)
{
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    platform::Connection& c = ctx.connection();
    const QString marked =
        QStringLiteral("FROM zrk_jt t WHERE SUBSTR(t.dio2, 5, 1) = 'I' AND NOT EXISTS "
                       "(SELECT 1 FROM zrk_kjt k WHERE k.szem_id = :p AND k.jogcim = t.jogcim)");
    Query count(c, QStringLiteral("SELECT COUNT(*) ") + marked);
    count.bind(QStringLiteral("p"), person).open();
    const int n = count.field(0).asInt();
    if (n == 0)
        return;
    const int first = drawNextId(c, n) - n + 1;
    QString months;
    QString flags;
    for (int m = 1; m <= 12; ++m) {
        months += QStringLiteral(", a%1").arg(m);
        flags += QStringLiteral(", 'X'");
    }
    Query(c, QStringLiteral(
                 "INSERT INTO zrk_kjt (id, szem_id, jogcim, osszeg, szaz, keret, hatralek%1) "
                 "SELECT :first + ROW_NUMBER() OVER (ORDER BY t.kezeles, t.jogcim) - 1, :p2, t.jogcim, "
                 "COALESCE(t.szossz, 0), COALESCE(t.szszaz, 0), 0, 0%2 %3")
                 .arg(months, flags, marked))
        .bind(QStringLiteral("first"), first)
        .bind(QStringLiteral("p2"), person)
        .bind(QStringLiteral("p"), person)
        .execSql();
}

using procparams::in;

} // namespace

void registerPresetProcedures(platform::ProcedureRegistry& registry)
{
    registry.add(
        {QStringLiteral("ZRK_szamfejtesbefelvesz"),
         {in(QStringLiteral("@xbszem_id")), in(QStringLiteral("@xbev")), in(QStringLiteral("@xbho"))},
         &handOverPresets});
    registry.add(
        {QStringLiteral("ZRK_szt_elokeszitesbe"), {in(QStringLiteral("@szem_id"))}, &takeOverMarkedElements});
}

} // namespace database
