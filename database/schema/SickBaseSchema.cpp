/*
 * Builds one schema step with two tables, each with id as its key and one index for its usual
 * lookup. The second table's emh_id refers to a row of the first. The step seeds no rows.
 */
#include "database/schema/SickBaseSchema.h"

namespace database::schema {

using namespace col;

SchemaStep payrollSickBase1()
{
    SchemaStep s;
    // Only id is declared notNull, so a row can stand without a leaving date or a ceg_id. The
    // index leads with szem_id and then belep, so one person's employments can be read in order of
    // entry.
    TableDef employers{QStringLiteral("zrk_tp_emh"),
                       {notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("szem_id")),
                        date(QStringLiteral("belep")), date(QStringLiteral("kilep")),
                        text(QStringLiteral("cegnev"), 80), integer(QStringLiteral("ceg_id")),
                        dateTime(QStringLiteral("crd")), text(QStringLiteral("cru"), 30),
                        dateTime(QStringLiteral("lmd")), text(QStringLiteral("lmu"), 30)},
                       {QStringLiteral("id")},
                       {IndexDef{QStringLiteral("zrk_tp_emh_szem"),
                                 QStringLiteral("zrk_tp_emh"),
                                 {QStringLiteral("szem_id"), QStringLiteral("belep")}}}};
    // The index fits reading one employment month by month; a search by szem_id alone gets no help
    // from it, because emh_id comes first.
    TableDef timeRows{QStringLiteral("zrk_tp_tido"),
                      {notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("szem_id")),
                       integer(QStringLiteral("emh_id")), text(QStringLiteral("ab"), 1),
                       integer(QStringLiteral("ev")), integer(QStringLiteral("honap")),
                       integer(QStringLiteral("kod")), integer(QStringLiteral("tol")),
                       integer(QStringLiteral("ig")), decimal(QStringLiteral("nap1"), 9, 2),
                       decimal(QStringLiteral("nap2"), 9, 2)},
                      {QStringLiteral("id")},
                      {IndexDef{QStringLiteral("zrk_tp_tido_emh"),
                                QStringLiteral("zrk_tp_tido"),
                                {QStringLiteral("emh_id"), QStringLiteral("ev"), QStringLiteral("honap")}}}};
    s.tables << employers << timeRows;
    return s;
}

} // namespace database::schema
