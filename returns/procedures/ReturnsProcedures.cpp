// Stand-ins of the returns subsystem's procedures.
#include "returns/procedures/ReturnsProcedures.h"

#include "database/ProcParameters.h"
#include "platform/data/StoredProc.h"
#include "returns/procedures/LeaverSheetCollection.h"

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using procparams::in;

// ZRK_kilapYY: the collected rows of the person's leaver data sheet of the exit year @xbev, up to the
// exit month @xbkilepho; @xbtortho 'I' tells that the sheet has partial months (LeaverSheetCollection).
// Every year's procedure runs the same body, the year being a parameter.
void collectLeaverSheet(ProcedureContext& ctx)
{
    returns::LeaverSheetCollection collection;
    collection.person = ctx.inInt(QStringLiteral("@xbszem_id"));
    collection.year = ctx.inInt(QStringLiteral("@xbev"));
    collection.exitMonth = ctx.inInt(QStringLiteral("@xbkilepho"));
    collection.partialMonths = ctx.inText(QStringLiteral("@xbtortho")).trimmed() == QLatin1String("I");
    collection.run(ctx.connection());
}

} // namespace

void registerReturnsProcedures(platform::ProcedureRegistry& registry)
{
    const QList<platform::ProcParameter> sheetParameters{in(QStringLiteral("@xbszem_id"), ParamType::Integer),
                                                         in(QStringLiteral("@xbev"), ParamType::Integer),
                                                         in(QStringLiteral("@xbkilepho"), ParamType::Integer),
                                                         in(QStringLiteral("@xbtortho"), ParamType::Text, 1)};
    QList<int> years{13, 15};
    for (int year = 17; year <= 24; ++year)
        years << year;
    for (int year : years)
        registry.add({QStringLiteral("ZRK_kilap%1").arg(year), sheetParameters, &collectLeaverSheet});
}

} // namespace database
