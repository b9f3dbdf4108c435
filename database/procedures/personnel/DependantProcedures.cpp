// Stand-ins of the dependants' procedures: the month's count of a person's dependants.
#include "database/procedures/personnel/PersonnelProcedures.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

// ZRK_cspszam: writes into the person's month row of zrk_havi (csp1) how many of the person's dependants
// count in that month: those whose quality code for the month (character m of honapok) is one of
// '1' to '5' (entitled, dependant, cared for alternately, sick child, sick child cared for alternately).
// '0' (not counted), a blank and a missing character count for nothing. A month without its row, or a
// month outside 1..12, changes nothing.
void countDependants(ProcedureContext& ctx)
{
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int month = ctx.inInt(QStringLiteral("@xbho"));
    const int person = ctx.inInt(QStringLiteral("@xbszem_id"));
    if (month < 1 || month > 12)
        return;
    Query q(ctx.connection(),
            QStringLiteral("UPDATE zrk_havi SET csp1 = (SELECT COUNT(*) FROM zrk_csp "
                           "WHERE zrk_csp.szem_id = :p1 AND SUBSTR(zrk_csp.honapok, :m1, 1) IN "
                           "('1', '2', '3', '4', '5')) "
                           "WHERE szem_id = :p2 AND ev = :ev AND honap = :m2"));
    q.bind(QStringLiteral("p1"), person)
        .bind(QStringLiteral("m1"), month)
        .bind(QStringLiteral("p2"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("m2"), month)
        .execSql();
}

ProcParameter in(const QString& name)
{
    ProcParameter p;
    p.name = name;
    p.type = ParamType::Integer;
    return p;
}

} // namespace

void registerDependantProcedures(platform::ProcedureRegistry& registry)
{
    registry.add(
        {QStringLiteral("ZRK_cspszam"),
         {in(QStringLiteral("@xbev")), in(QStringLiteral("@xbho")), in(QStringLiteral("@xbszem_id"))},
         &countDependants});
}

} // namespace database
