// The demo company's closings: the months of the year before the current period are closed in the
// calendar, so the month closing of the current period is the next one in line. Its payout gets the
// closing number 1, the number that the demo's transfer run already carries.
#include "closing/demo/ClosingDemoRows.h"
#include "core/demo/DemoSeeds.h"

#include "platform/data/Query.h"

namespace demo::seeds {

void seedRunDemo(platform::Connection& db, int year, int month)
{
    platform::Query closed(db,
                           QStringLiteral("UPDATE zrk_pszak SET lezarva = 'I' WHERE ev = :ev AND ho < :ho"));
    closed.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).execSql();
}

} // namespace demo::seeds
