// Stand-ins of the reference-data subsystem's procedures: the calculation order of the pay elements.
#include "database/procedures/reference/ReferenceProcedures.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QList>

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

// The gap between neighbouring places of the calculation order after a renumbering.
constexpr int orderStep = 10;

// ZRK_jtkezeles: moves the pay element at calculation place @xbmit right after the one at place
// @xbmiutan and renumbers the order of every pay element (the new element at place 0 included) in
// steps of ten, keeping the order of the others. Elements of code 0 are no pay elements and keep
// their place. Nothing happens when either place names no element or both name the same one. The
// payroll year @xbev is accepted; the order is the same for every year.
void movePayElement(ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int moved = ctx.inInt(QStringLiteral("@xbmit"));
    const int after = ctx.inInt(QStringLiteral("@xbmiutan"));
    Query q(c,
            QStringLiteral("SELECT jogcim, kezeles FROM zrk_jt WHERE jogcim <> 0 ORDER BY kezeles, jogcim"));
    q.open();
    QList<int> order;
    int movedCode = -1;
    int afterCode = -1;
    for (q.first(); !q.eof(); q.next()) {
        const int code = q.field(0).asInt();
        const int place = q.field(1).asInt();
        if (place == moved && movedCode < 0)
            movedCode = code;
        else
            order.append(code);
        if (place == after && afterCode < 0)
            afterCode = code;
    }
    if (movedCode < 0 || afterCode < 0 || movedCode == afterCode)
        return;
    order.insert(order.indexOf(afterCode) + 1, movedCode);
    Query update(c, QStringLiteral("UPDATE zrk_jt SET kezeles = :k WHERE jogcim = :j"));
    for (int i = 0; i < order.size(); ++i)
        update.bind(QStringLiteral("k"), (i + 1) * orderStep)
            .bind(QStringLiteral("j"), order.at(i))
            .execSql();
}

ProcParameter in(const QString& name, ParamType type, int size = 0)
{
    ProcParameter p;
    p.name = name;
    p.type = type;
    p.size = size;
    return p;
}

} // namespace

void registerReferenceProcedures(platform::ProcedureRegistry& registry)
{
    registry.add(
        {QStringLiteral("ZRK_jtkezeles"),
         {in(QStringLiteral("@xbev"), ParamType::Integer), in(QStringLiteral("@xbmit"), ParamType::Integer),
          in(QStringLiteral("@xbmiutan"), ParamType::Integer)},
         &movePayElement});
}

} // namespace database
