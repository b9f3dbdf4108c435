/*
 * Describes the posting tables and settings as plain data: each step function fills a SchemaStep
 * and returns it, and none of them touches a database itself. The first step builds three tables,
 * two of which share one column list, adds a column to the calendar table and seeds a settings row
 * for each key of the shared key list. The second step is a single SQL statement that works on the
 * rows of that same settings table, zrk_puy. A change to the shared column list or the key list
 * therefore changes what the first step delivers.
 */
#include "database/schema/PostingSchema.h"

namespace database::schema {

namespace {

using namespace col;

// Gives the money columns of all three tables one precision: 15 digits with 2 after the point, so
// the largest value is 9999999999999.99.
ColumnDef amount(const QString& name)
{
    return decimal(name, 15, 2);
}

// The columns that the posting files read, shared by the items and the allocated items.
QList<ColumnDef> postingLineColumns()
{
    // None of these columns is marked notNull, so an item may be stored before its document
    // number, accounts or amounts are known.
    QList<ColumnDef> c;
    c << integer(QStringLiteral("ev")) << integer(QStringLiteral("ho")) << date(QStringLiteral("telj"))
      << dateTime(QStringLiteral("crd")) << text(QStringLiteral("bizonylat"), 20)
      << text(QStringLiteral("szoveg"), 40);
    // Four pairs of account columns, szla/eszla to szla4/eszla4, all 9 characters wide, so an
    // account number fits equally in each of them.
    for (const char* name : {"szla", "eszla", "szla2", "eszla2", "szla3", "eszla3", "szla4", "eszla4"})
        c << text(QString::fromLatin1(name), 9);
    c << amount(QStringLiteral("tartozik")) << amount(QStringLiteral("kovetel"));
    return c;
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. postingInstance1 makes one seed row per entry, so adding or removing a key here also
// changes that step.
const QStringList& postingUpdateOnlyKeys()
{
    static const QStringList keys{
        QStringLiteral("PWFGYUJT"),  QStringLiteral("PWFK6"),     QStringLiteral("PWFKDIR"),
        QStringLiteral("PWFELODIR"), QStringLiteral("PWDIM2SOR"), QStringLiteral("PWDIM3SOR"),
        QStringLiteral("PWDIM4SOR"), QStringLiteral("PWEUJT"),    QStringLiteral("PWEUJK"),
        QStringLiteral("PWEPJT"),    QStringLiteral("PWEPJK"),    QStringLiteral("PWNYJT"),
        QStringLiteral("PWNYJK"),    QStringLiteral("PWMAJT"),    QStringLiteral("PWMAJK"),
        QStringLiteral("PWEUHT"),    QStringLiteral("PWEUHK"),    QStringLiteral("PWMSHT"),
        QStringLiteral("PWMSHK"),    QStringLiteral("PW11HT"),    QStringLiteral("PW11HK"),
        QStringLiteral("PW25HT"),    QStringLiteral("PW25HK"),    QStringLiteral("PWSTARTT"),
        QStringLiteral("PWSTARTK"),
    };
    return keys;
}

SchemaStep postingInstance1()
{
    SchemaStep s;
    // The index on telj names a column that is not in this initial list; it comes with the shared
    // columns appended below. The second index starts with szem_id, so it serves the search for
    // one person's items, narrowed by year and month.
    TableDef items{
        QStringLiteral("zrk_pftet"),
        {notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("szem_id"))},
        {QStringLiteral("id")},
        {IndexDef{QStringLiteral("zrk_pftet_telj"), QStringLiteral("zrk_pftet"), {QStringLiteral("telj")}},
         IndexDef{QStringLiteral("zrk_pftet_szem"),
                  QStringLiteral("zrk_pftet"),
                  {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("ho")}}}};
    items.columns << postingLineColumns() << text(QStringLiteral("jkod"), 10)
                  << text(QStringLiteral("jnev"), 60) << integer(QStringLiteral("pfelo_kod"))
                  << integer(QStringLiteral("apa_id")) << text(QStringLiteral("statusz"), 1)
                  << text(QStringLiteral("hcode"), 20) << text(QStringLiteral("hmsg"), 254)
                  << text(QStringLiteral("v"), 60) << text(QStringLiteral("ve"), 60);
    // This table has no key and sorszam may be null, so nothing here stops two rows with the same
    // number. It has no person column either: an allocated item cannot be traced to a person
    // through szem_id.
    TableDef allocated{QStringLiteral("zrk_pftet_felo"),
                       {integer(QStringLiteral("sorszam"))},
                       {},
                       {IndexDef{QStringLiteral("zrk_pftet_felo_telj"),
                                 QStringLiteral("zrk_pftet_felo"),
                                 {QStringLiteral("telj")}}}};
    allocated.columns << postingLineColumns();
    // Here the index starts with the period, unlike the person index of the items, so all
    // templates of a month can be found without knowing the person.
    TableDef templates{
        QStringLiteral("zrk_pfelo"),
        {notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("szem_id")),
         integer(QStringLiteral("ev")), integer(QStringLiteral("ho")), integer(QStringLiteral("kod")),
         text(QStringLiteral("tipus"), 1), text(QStringLiteral("szla"), 9), text(QStringLiteral("f"), 9),
         text(QStringLiteral("d3"), 9), text(QStringLiteral("d4"), 9), amount(QStringLiteral("ido")),
         amount(QStringLiteral("idoo")), amount(QStringLiteral("osszeg")), amount(QStringLiteral("osszeg2"))},
        {QStringLiteral("id")},
        {IndexDef{QStringLiteral("zrk_pfelo_period"),
                  QStringLiteral("zrk_pfelo"),
                  {QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("szem_id")}}}};
    // The tables are copied into the step here, so every column must have been appended to them
    // before this line.
    s.tables = {items, allocated, templates};
    // The column may be null, so calendar rows that exist already can take it without a value.
    s.columns = {{QStringLiteral("zrk_pszak"), date(QStringLiteral("lezarva_d"))}};
    // The rows of the update-only keys, empty: the settings window only updates them.
    QList<QVariantList> rows;
    for (const QString& key : postingUpdateOnlyKeys())
        rows.append({0, key, QStringLiteral("C"), QVariant(), 255});
    // The values of each row follow this column order: id 0, the key, type C, a null kod and
    // length 255. As the id is 0 in every row, only nev tells them apart.
    s.seeds = {SeedRows{QStringLiteral("zrk_puy"),
                        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"),
                         QStringLiteral("kod"), QStringLiteral("hossz")},
                        rows}};
    return s;
}

// Inserts the new setting only where the old one holds the expected name, compared without regard
// to case or surrounding blanks. With another name, a null or no old row, the SELECT yields
// nothing and no row is added. NOT EXISTS leaves a database that already has the new setting as it
// is, so a second run adds no duplicate.
SchemaStep postingInstance2()
{
    SchemaStep s;
    // The cost centre of a person's class-5 SBO items has a setting of its own; the firm that had it by
    // its name keeps it on.
    s.statements = {QStringLiteral(
        "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) SELECT 0, 'SBO_KOLTSHELY', 'C', 'I', 1 FROM "
        "zrk_puy "
        "WHERE UPPER(nev) = 'SBO_MELYCEG' AND UPPER(TRIM(kod)) = 'RUSTEKA' AND NOT EXISTS (SELECT 1 FROM "
        "zrk_puy o WHERE UPPER(o.nev) = 'SBO_KOLTSHELY')")};
    return s;
}

} // namespace database::schema
