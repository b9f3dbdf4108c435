// The closing journal shares zrk_naplo with the run log (ZRK_naplo_monitor): a journal row carries its
// closing number in fokifsz, a run-log row its code in xt and no closing number.
#include "database/schema/ClosingRunSchema.h"

namespace database::schema {

SchemaStep closingRunInstance1()
{
    using namespace col;
    SchemaStep s;
    const QString journal = QStringLiteral("zrk_naplo");
    // None of these columns is wrapped in notNull: run-log rows live in the same table and have no
    // closing number, so a required column would refuse them.
    QList<ColumnDef> columns{
        integer(QStringLiteral("ev")),          integer(QStringLiteral("ho")),
        dateTime(QStringLiteral("datum")),      integer(QStringLiteral("fokifsz")),
        integer(QStringLiteral("sz_szemtol")),  integer(QStringLiteral("sz_szemig")),
        integer(QStringLiteral("sz_szervtol")), integer(QStringLiteral("sz_szervig")),
        integer(QStringLiteral("sz_kifhtol")),  integer(QStringLiteral("sz_kifhig")),
        text(QStringLiteral("megjegyzes"), 80), integer(QStringLiteral("bankba_feladva")),
        text(QStringLiteral("dbver"), 10),      text(QStringLiteral("exever"), 10)};
    // Filled only by the conversion of older data.
    for (const char* name : {"uts",   "ftet", "kszt",   "kszt2",          "havi",
                             "havih", "ido",  "tido",   "jogc",           "jt",
                             "kjt",   "kod",  "kodtar", "pszak",          "ptag",
                             "ptar",  "puy",  "utalas", "sz_negyediktol", "sz_negyedikig"})
        columns << integer(QString::fromLatin1(name));
    // The table itself comes from coreInstance1, so the definitions go into s.columns, paired with
    // the table's name, and not into a new TableDef. That step has to come before this one.
    for (const ColumnDef& c : columns)
        s.columns.append({journal, c});
    s.indexes << IndexDef{
        QStringLiteral("zrk_naplo_fokifsz"), journal, {QStringLiteral("ev"), QStringLiteral("fokifsz")}};
    s.rebuiltTables << journal;

    // The year alone is the key, so a year has at most one row. Taking the next number means
    // raising fokifsz in that row, not adding another.
    s.tables << TableDef{
        QStringLiteral("zrk_kifzar_szam"),
        {notNull(integer(QStringLiteral("ev"))), notNull(integer(QStringLiteral("fokifsz")))},
        {QStringLiteral("ev")},
        {}};
    return s;
}

SchemaStep closingRunInstance2()
{
    using namespace col;
    SchemaStep s;
    const QString journal = QStringLiteral("zrk_naplo");
    // A row written without naming befejezetlen gets 0 and so counts as finished; an unfinished
    // closing has to write 1 itself.
    s.columns.append({journal, withDefault(integer(QStringLiteral("befejezetlen")), QStringLiteral("0"))});
    s.columns.append({journal, text(QStringLiteral("ab"), 1)});
    // With the kind as the key, a second closing of the same kind cannot insert its row while the
    // first one's is still there, whereas closings of different kinds can hold rows side by side.
    s.tables << TableDef{QStringLiteral("zrk_zaras_fut"),
                         {notNull(text(QStringLiteral("fajta"), 1)), text(QStringLiteral("felhasznalo"), 30),
                          dateTime(QStringLiteral("kezdete")), text(QStringLiteral("munkamenet"), 80)},
                         {QStringLiteral("fajta")},
                         {}};
    return s;
}

} // namespace database::schema
