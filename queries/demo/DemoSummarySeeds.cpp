#include "core/demo/DemoSeeds.h"
#include "queries/demo/QueriesDemoRows.h"

namespace demo::seeds {

// A start-card holder for the start-card summary: Nagy Péter's card, valid to the end of next year,
// and the allowance's base and amount in his month results of the year.
void seedSummaryDemo(platform::Connection& db, int year)
{
    insertRows(db,
               QStringLiteral(
                   "UPDATE zrk_kszt SET starttipus = 2, starttol = :tol, startig = :ig WHERE szem_id = 2"),
               {{QStringLiteral("%1.01.01").arg(year), QStringLiteral("%1.12.31").arg(year + 1)}},
               {QStringLiteral("tol"), QStringLiteral("ig")});
    insertRows(
        db,
        QStringLiteral("UPDATE zrk_havi SET startalap = brutto, startlev = ROUND(brutto * 0.1, 0) WHERE "
                       "szem_id = 2 AND ev = :ev AND brutto IS NOT NULL"),
        {{year}}, {QStringLiteral("ev")});
}

} // namespace demo::seeds
