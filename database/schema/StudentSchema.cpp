/*
 * Builds two independent schema steps. The first creates the performance table and widens
 * adok_kapok, which must already exist when the step is applied; the second creates a table of
 * numbered text lines. Neither seeds rows.
 */
#include "database/schema/StudentSchema.h"

namespace database::schema {

using namespace col;

SchemaStep studentInstance1()
{
    // The two indexes serve two ways in: one person's rows by year and month, and the rows of one
    // firm.
    SchemaStep s;
    // Hours are exact (two decimals); the amount is the whole forint of hours x hourly wage.
    s.tables << TableDef{
        QStringLiteral("zrk_dyx_telj"),
        {notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("szem_id")),
         integer(QStringLiteral("ceg_id")), integer(QStringLiteral("ev")), integer(QStringLiteral("honap")),
         decimal(QStringLiteral("ora"), 9, 2), bigint(QStringLiteral("osszeg")),
         bigint(QStringLiteral("besbero")), text(QStringLiteral("besberj"), 1), text(QStringLiteral("ab"), 1),
         integer(QStringLiteral("kifsz")), integer(QStringLiteral("fokifsz")),
         integer(QStringLiteral("jogc_id"))},
        {QStringLiteral("id")},
        {IndexDef{QStringLiteral("zrk_dyx_telj_szem"),
                  QStringLiteral("zrk_dyx_telj"),
                  {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("honap")}},
         IndexDef{QStringLiteral("zrk_dyx_telj_ceg"),
                  QStringLiteral("zrk_dyx_telj"),
                  {QStringLiteral("ceg_id")}}}};
    // Added as columns because this step does not create adok_kapok. None is notNull, so rows
    // already there stay valid with nulls.
    s.columns = {
        {QStringLiteral("adok_kapok"), bigint(QStringLiteral("unique_id"))},
        {QStringLiteral("adok_kapok"), text(QStringLiteral("bankszla"), 40)},
        {QStringLiteral("adok_kapok"), text(QStringLiteral("allampkod"), 10)},
    };
    return s;
}

SchemaStep studentInstance2()
{
    SchemaStep s;
    // sor alone is the key, so a number can occur only once in the table, across takeovers, and
    // sorting by it gives the order of the lines.
    s.tables << TableDef{QStringLiteral("zrk_tarolt"),
                         {notNull(integer(QStringLiteral("sor"))), text(QStringLiteral("a"), 250)},
                         {QStringLiteral("sor")},
                         {}};
    return s;
}

} // namespace database::schema
