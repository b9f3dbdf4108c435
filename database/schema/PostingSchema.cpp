// The accounting posting subsystem's part of the instance schema.
#include "database/schema/PostingSchema.h"

namespace database::schema {

SchemaStep postingItems1()
{
    using namespace col;
    SchemaStep s;
    // One posting line: the person and period (`telj` the period's last day), the document number and
    // text, the debit and credit account with three further dimensions each, the two amounts, the
    // wage-cost allocation template, the item it derives from, and the outside ledger's state.
    QList<ColumnDef> c{notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("szem_id")),
                       integer(QStringLiteral("ev")),          integer(QStringLiteral("ho")),
                       date(QStringLiteral("telj")),           dateTime(QStringLiteral("crd")),
                       text(QStringLiteral("bizonylat"), 20),  text(QStringLiteral("szoveg"), 40),
                       text(QStringLiteral("jkod"), 10),       text(QStringLiteral("jnev"), 60)};
    for (const char* account : {"szla", "eszla", "szla2", "eszla2", "szla3", "eszla3", "szla4", "eszla4"})
        c << text(QString::fromLatin1(account), 9);
    c << decimal(QStringLiteral("tartozik"), 15, 2) << decimal(QStringLiteral("kovetel"), 15, 2)
      << integer(QStringLiteral("pfelo_kod")) << integer(QStringLiteral("apa_id"))
      << text(QStringLiteral("statusz"), 1) << text(QStringLiteral("hcode"), 20)
      << text(QStringLiteral("hmsg"), 250) << text(QStringLiteral("v"), 100)
      << text(QStringLiteral("ve"), 100);
    s.tables << TableDef{
        QStringLiteral("zrk_pftet"),
        c,
        {QStringLiteral("id")},
        {IndexDef{QStringLiteral("zrk_pftet_idoszak"),
                  QStringLiteral("zrk_pftet"),
                  {QStringLiteral("ev"), QStringLiteral("ho")}},
         IndexDef{QStringLiteral("zrk_pftet_telj"), QStringLiteral("zrk_pftet"), {QStringLiteral("telj")}}}};
    return s;
}

} // namespace database::schema
