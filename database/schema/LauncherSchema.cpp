/*
 * Declares two unrelated tables of the instance database in a single step and returns them as
 * data.
 */
#include "database/schema/LauncherSchema.h"

namespace database::schema {

// The index on zrk_ado_tetel leads with `szem_id`, so it serves searches by person, with or
// without `gyf_id`. zrk_ww_diak_m30 has no key, and a reader must sort by `sorszam` to get the
// lines back in file order.
SchemaStep launcherInstance1()
{
    using namespace col;
    SchemaStep s;
    s.tables << TableDef{QStringLiteral("zrk_ado_tetel"),
                         {notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("gyf_id")),
                          integer(QStringLiteral("szem_id")), integer(QStringLiteral("ho")),
                          integer(QStringLiteral("o1")), integer(QStringLiteral("o2")),
                          integer(QStringLiteral("o3")), integer(QStringLiteral("o4"))},
                         {QStringLiteral("id")},
                         {IndexDef{QStringLiteral("zrk_ado_tetel_szem"),
                                   QStringLiteral("zrk_ado_tetel"),
                                   {QStringLiteral("szem_id"), QStringLiteral("gyf_id")}}}};
    // One line of the file per row, in the order written (sorszam).
    s.tables << TableDef{QStringLiteral("zrk_ww_diak_m30"),
                         {integer(QStringLiteral("sorszam")), text(QStringLiteral("sor"), 1000)},
                         {},
                         {}};
    return s;
}

} // namespace database::schema
