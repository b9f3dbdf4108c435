// Stand-in of the person record's leave procedure: the leave entitlement of a year. (The leaver sheets
// that the employment save runs are the returns subsystem's.)
#include "database/ProcParameters.h"
#include "personnel/procedures/LeaveEntitlement.h"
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

using procparams::in;

// ZRK_bf_szabszam_2015: computes the person's leave row of the year in zrk_pszab (LeaveEntitlement):
// max11 = base and age days + the young worker's additional days, potszab = those additional days,
// kormax = both for the whole year, max14 = the children's days, maxbetn = the sick-leave days, in a
// year of entry or exit the proportional part by the days of employment (the sick leave in the year of
// entry only); maxfisz and edkfisz the totals of kinds 11 to 17.
// A new row also gets the initially available days eszab11 and eszab14 (the entitlements as computed);
// an existing row keeps them, the used days and the kinds the user keeps by hand (12, 13, 15 to 19).
// A person without a row in zrk_kszt changes nothing.
void computeLeave(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    const int year = ctx.inInt(QStringLiteral("@ev"));
    Query p(c, QStringLiteral("SELECT szuldat, belep, kilep FROM zrk_kszt WHERE szem_id = :p"));
    p.bind(QStringLiteral("p"), person).open();
    if (p.isEmpty())
        return;
    Query kids(c, QStringLiteral("SELECT szuldat FROM zrk_csp WHERE szem_id = :p AND szuldat IS NOT NULL"));
    kids.bind(QStringLiteral("p"), person).open();
    QList<QDate> births;
    for (kids.first(); !kids.eof(); kids.next())
        births << kids.field(0).asDate();
    const LeaveEntitlement e = LeaveEntitlement::compute(year, p.field(0).asDate(), births,
                                                         p.field(1).asDate(), p.field(2).asDate());

    Query have(c, QStringLiteral("SELECT COUNT(*) FROM zrk_pszab WHERE szem_id = :p AND ev = :ev"));
    have.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year).open();
    const int max11 = e.base + e.additional;
    Query q(c);
    if (have.field(0).asInt() == 0) {
        q.setSql(QStringLiteral(
            "INSERT INTO zrk_pszab (szem_id, ev, max11, max12, max13, max14, max15, max16, max17, max18, "
            "max19, max20, edk11, edk12, edk13, edk14, edk15, edk16, edk17, edk18, edk19, edk20, eszab11, "
            "eszab12, eszab13, eszab14, eszab15, eszab16, eszab17, eszab18, eszab19, potszab, kormax, "
            "maxbetn, edkbetn, szabmegv, szabmegvki, maxfisz, edkfisz, crd) "
            "VALUES (:p, :ev, :max11, 0, 0, :max14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :max11b, "
            "0, 0, :max14b, 0, 0, 0, 0, 0, :pot, :kormax, :betn, 0, 0, 0, :fisz, 0, :now)"));
        q.bind(QStringLiteral("max11b"), max11).bind(QStringLiteral("max14b"), e.children);
    } else {
        q.setSql(QStringLiteral(
            "UPDATE zrk_pszab SET max11 = :max11, max14 = :max14, potszab = :pot, kormax = :kormax, "
            "maxbetn = :betn, maxfisz = :fisz + COALESCE(max12, 0) + COALESCE(max13, 0) + "
            "COALESCE(max15, 0) + COALESCE(max16, 0) + COALESCE(max17, 0), "
            "edkfisz = COALESCE(edk11, 0) + COALESCE(edk12, 0) + COALESCE(edk13, 0) + COALESCE(edk14, 0) + "
            "COALESCE(edk15, 0) + COALESCE(edk16, 0) + COALESCE(edk17, 0), lmd = :now "
            "WHERE szem_id = :p AND ev = :ev"));
    }
    q.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("max11"), max11)
        .bind(QStringLiteral("max14"), e.children)
        .bind(QStringLiteral("pot"), e.additional)
        .bind(QStringLiteral("kormax"), e.wholeYear)
        .bind(QStringLiteral("betn"), e.sickLeave)
        .bind(QStringLiteral("fisz"), max11 + e.children)
        .bind(QStringLiteral("now"), platform::Clock::now());
    q.execSql();
}

} // namespace

void registerLeaveProcedures(platform::ProcedureRegistry& registry)
{
    registry.add(
        {QStringLiteral("ZRK_bf_szabszam_2015"),
         {in(QStringLiteral("@szem_id"), ParamType::Integer), in(QStringLiteral("@ev"), ParamType::Integer)},
         &computeLeave});
}

} // namespace database
