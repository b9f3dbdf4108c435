// The employee-range launcher in the demo company: two persons' values on the previous year's annual
// certificate lines (the returns subsystem's demo catalogue, ids 1 and 2), so that "M30 feladása
// txt-ben" offers the year and writes a file.
#include "closing/demo/ClosingDemoRows.h"
#include "core/demo/DemoSeeds.h"

namespace demo::seeds {

void seedLauncherDemo(platform::Connection& db)
{
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, ho, o1, o2, o3, o4) "
                              "VALUES (:id, :gyf_id, :szem_id, :ho, :o1, :o2, :o3, :o4)"),
               {{9101, 1, 1, 12, 5400000, 1188000, 0, 0},
                {9102, 2, 1, 0, 0, 0, 0, 1},
                {9103, 1, 2, 12, 4200000, 924000, 0, 0}},
               {QStringLiteral("id"), QStringLiteral("gyf_id"), QStringLiteral("szem_id"),
                QStringLiteral("ho"), QStringLiteral("o1"), QStringLiteral("o2"), QStringLiteral("o3"),
                QStringLiteral("o4")});
}

} // namespace demo::seeds
