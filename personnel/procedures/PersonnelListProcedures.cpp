// Stand-in of the personnel list's procedure: the choices of the list window kept for its printer.
#include "personnel/procedures/PersonnelProcedures.h"

#include "database/ProcParameters.h"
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

using procparams::in;

// ZRK_ures_szt: one work-list row (ssz 0) under the list id @xbid: the four ranges @xbtol1/@xbig1 ..
// @xbtol4/@xbig4 in ch1 to ch8, the content choice @xbtol5 in ch9, @xbig5 in ch10, the order @xbrend in
// n1, @n2 in n2 and the exit and entry borders @dat1 and @dat2 (yyyymmdd) in ch11 and ch12. A row left
// under the same id by an earlier call is replaced.
void keepPersonnelListChoices(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int id = ctx.inInt(QStringLiteral("@xbid"));
    Query remove(c, QStringLiteral("DELETE FROM zrk_wlist WHERE id = :id AND ssz = 0"));
    remove.bind(QStringLiteral("id"), id).execSql();
    Query q(c, QStringLiteral(
                   "INSERT INTO zrk_wlist (id, ssz, ch1, ch2, ch3, ch4, ch5, ch6, ch7, ch8, ch9, ch10, ch11, "
                   "ch12, n1, n2) VALUES (:id, 0, :ch1, :ch2, :ch3, :ch4, :ch5, :ch6, :ch7, :ch8, :ch9, "
                   ":ch10, :ch11, :ch12, :n1, :n2)"));
    q.bind(QStringLiteral("id"), id);
    for (int i = 1; i <= 5; ++i) {
        q.bind(QStringLiteral("ch%1").arg(2 * i - 1), ctx.inText(QStringLiteral("@xbtol%1").arg(i)));
        q.bind(QStringLiteral("ch%1").arg(2 * i), ctx.inText(QStringLiteral("@xbig%1").arg(i)));
    }
    q.bind(QStringLiteral("ch11"), ctx.inText(QStringLiteral("@dat1")))
        .bind(QStringLiteral("ch12"), ctx.inText(QStringLiteral("@dat2")))
        .bind(QStringLiteral("n1"), ctx.inInt(QStringLiteral("@xbrend")))
        .bind(QStringLiteral("n2"), ctx.inInt(QStringLiteral("@n2")))
        .execSql();
}

} // namespace

void registerPersonnelListProcedures(platform::ProcedureRegistry& registry)
{
    QList<ProcParameter> params{in(QStringLiteral("@xbid"), ParamType::Integer),
                                in(QStringLiteral("@xbtol1"), ParamType::Text, 600),
                                in(QStringLiteral("@xbig1"), ParamType::Text, 100)};
    for (int i = 2; i <= 5; ++i)
        params << in(QStringLiteral("@xbtol%1").arg(i), ParamType::Text, 100)
               << in(QStringLiteral("@xbig%1").arg(i), ParamType::Text, 100);
    params << in(QStringLiteral("@xbrend"), ParamType::Integer)
           << in(QStringLiteral("@n2"), ParamType::Integer)
           << in(QStringLiteral("@dat1"), ParamType::Text, 10)
           << in(QStringLiteral("@dat2"), ParamType::Text, 10);
    registry.add({QStringLiteral("ZRK_ures_szt"), params, &keepPersonnelListChoices});
}

} // namespace database
