// The closing subsystem's part of the instance schema.
#include "database/schema/ClosingSchema.h"

namespace database::schema {

namespace {

// Amounts of the return are whole forints.
ColumnDef forints(const char* name)
{
    // Takes a plain C string so that the brace lists of names below can be looped over directly. A
    // bigint has no decimals, so a fraction has to be rounded before it is stored.
    return col::bigint(QString::fromLatin1(name));
}

} // namespace

SchemaStep closingPensionReturn1()
{
    using namespace col;
    // Both tables carry the fund and the period, which tie the member lines to their head. A
    // return for March 2024 has idoszak 2024 x 100 + 3 = 202403 in both.
    SchemaStep s;

    // The return head: one row per fund and period (year x 100 + month); the fund code has the type of
    // the fund register's code.
    QList<ColumnDef> head{notNull(integer(QStringLiteral("idoszak"))),
                          notNull(text(QStringLiteral("penztar"), 4)),
                          text(QStringLiteral("mainap"), 8),
                          text(QStringLiteral("k_szem"), 60),
                          text(QStringLiteral("k_tel"), 20),
                          text(QStringLiteral("f3"), 12),
                          integer(QStringLiteral("r3")),
                          integer(QStringLiteral("db"))};
    // The list order is the column order of the table. The runs of whole amounts are therefore
    // added in pieces, around the decimal and text columns that stand between them.
    for (const char* name : {"jalap", "tagdij", "fkieg"})
        head << forints(name);
    // Not a forint amount like its neighbours: nine digits in all, three of them after the point.
    head << decimal(QStringLiteral("fkieg_sz"), 9, 3);
    for (const char* name : {"mkieg", "kespot", "befiz", "vissza1", "vissza2"})
        head << forints(name);
    head << text(QStringLiteral("bevtip"), 1) << text(QStringLiteral("feladva"), 1)
         << text(QStringLiteral("f"), 1) << text(QStringLiteral("a1"), 20) << text(QStringLiteral("a2"), 20)
         << text(QStringLiteral("f4"), 12) << integer(QStringLiteral("r4")) << text(QStringLiteral("a3"), 20);
    s.tables << TableDef{QStringLiteral("zrk_ptar2"),
                         head,
                         {},
                         {IndexDef{QStringLiteral("zrk_ptar2_idoszak"),
                                   QStringLiteral("zrk_ptar2"),
                                   {QStringLiteral("penztar"), QStringLiteral("idoszak")}}}};

    // One line per fund, period and member: the month's amounts and those of another period.
    QList<ColumnDef> lines{notNull(integer(QStringLiteral("idoszak"))),
                           notNull(text(QStringLiteral("penztar"), 4)),
                           notNull(integer(QStringLiteral("szem_id")))};
    for (const char* name : {"jalap", "tagdij", "fkieg", "mkieg"})
        lines << forints(name);
    lines << decimal(QStringLiteral("mkieg_sz"), 9, 3) << forints("osszeg");
    // The te_ names repeat the four amounts of the month for the other period, so both stand in
    // one row and need no second line.
    for (const char* name : {"te_jalap", "te_tagdij", "te_fkieg", "te_mkieg"})
        lines << forints(name);
    lines << date(QStringLiteral("te_kezdet")) << date(QStringLiteral("te_vege"))
          << text(QStringLiteral("forgkod"), 10) << text(QStringLiteral("jogcimkod"), 10)
          << text(QStringLiteral("te_jogcimkod"), 10);
    // The key lets a member have lines in two funds for the same period, but just one line in
    // each. Amounts for the other period therefore have to fit into that line's te_ columns.
    s.tables << TableDef{QStringLiteral("zrk_ptar3"),
                         lines,
                         {QStringLiteral("idoszak"), QStringLiteral("penztar"), QStringLiteral("szem_id")},
                         {}};
    return s;
}

SchemaStep closingPaymentLists1()
{
    SchemaStep s;
    // Creates no table: zrk_wlist comes from the core's first instance step, which has to run
    // earlier. Both columns may stay null, so the rows of other lists need not fill them.
    s.columns = {{QStringLiteral("zrk_wlist"), col::integer(QStringLiteral("jogcim"))},
                 {QStringLiteral("zrk_wlist"), col::decimal(QStringLiteral("n99"), 15, 2)}};
    return s;
}

} // namespace database::schema
