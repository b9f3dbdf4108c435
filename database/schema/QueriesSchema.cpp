/*
 * Describes the list generator and the labour statistics as data: small functions each return one
 * table, view or set of seed rows, and the three step functions collect them. A source in
 * zrk_lista owns fields through lista_id; a list in zrk_lista_fej picks a source the same way, and
 * its columns, filters, lines and saved variants point back to it through fej_id. Columns and
 * filters name a field through mezo_id. These links are plain integer columns without a declared
 * foreign key, so the code that deletes a list or source has to remove its dependent rows. The
 * seeded field rows must agree with the column names of the two source views.
 */
#include "database/schema/QueriesSchema.h"

namespace database::schema {

namespace {

using namespace col;

// Declares only an integer that may not be null; it generates no value. Whether it is unique
// depends on the key of the table that uses it: zrk_lista has it as its key, zrk_stat_havi_a does
// not.
ColumnDef id()
{
    return notNull(integer(QStringLiteral("id")));
}

// Index for reading all child rows of one list. The table must have a fej_id column, and the index
// name comes from the table name: zrk_lista_szur gets zrk_lista_szur_fej.
IndexDef byList(const QString& table)
{
    return IndexDef{table + QStringLiteral("_fej"), table, {QStringLiteral("fej_id")}};
}

// fiz_nev holds the name of the view that a source reads, while nev is the title shown for it. For
// example, source 91 is titled Dolgozók and reads zrk_lista_szemely_v.
TableDef sources()
{
    return TableDef{QStringLiteral("zrk_lista"),
                    {id(), text(QStringLiteral("nev"), 80), text(QStringLiteral("fiz_nev"), 128),
                     text(QStringLiteral("statusz"), 10)},
                    {QStringLiteral("id")},
                    {}};
}

// fiz_nev is here the column name within the source's view. The fields fejlec, hossz and igazit
// have the same types and lengths as in zrk_lista_gyerek, so a field's values fit a list column
// uncut; widen them in both tables together.
TableDef sourceFields()
{
    return TableDef{QStringLiteral("zrk_lista_mezo"),
                    {id(), integer(QStringLiteral("lista_id")), text(QStringLiteral("nev"), 80),
                     text(QStringLiteral("fiz_nev"), 128), text(QStringLiteral("tipus"), 20),
                     integer(QStringLiteral("sor")), text(QStringLiteral("fejlec"), 30),
                     integer(QStringLiteral("hossz")), text(QStringLiteral("igazit"), 1),
                     text(QStringLiteral("leiras"), 250)},
                    {QStringLiteral("id")},
                    {IndexDef{QStringLiteral("zrk_lista_mezo_lista"),
                              QStringLiteral("zrk_lista_mezo"),
                              {QStringLiteral("lista_id")}}}};
}

// lista_id ties the list to one source, so the mezo_id values of its columns and filters should be
// fields of that source. The tables do not enforce this.
TableDef lists()
{
    return TableDef{QStringLiteral("zrk_lista_fej"),
                    {id(), text(QStringLiteral("nev"), 80), integer(QStringLiteral("lista_id")),
                     text(QStringLiteral("leiras"), 250), text(QStringLiteral("p_tajol"), 1),
                     text(QStringLiteral("p_osszes"), 1), integer(QStringLiteral("p_bal"))},
                    {QStringLiteral("id")},
                    {}};
}

// sor is an integer, but lathat_sor and rendez are text of up to three characters. Ordering by
// those two in SQL compares characters, which puts 10 before 2, so convert them first where a
// numeric order is needed.
TableDef columns()
{
    const QString table = QStringLiteral("zrk_lista_gyerek");
    return TableDef{table,
                    {id(), integer(QStringLiteral("fej_id")), integer(QStringLiteral("mezo_id")),
                     integer(QStringLiteral("sor")), text(QStringLiteral("fejlec"), 30),
                     integer(QStringLiteral("hossz")), text(QStringLiteral("igazit"), 1),
                     text(QStringLiteral("lathat"), 1), text(QStringLiteral("lathat_sor"), 3),
                     text(QStringLiteral("lathat_nyom"), 1), text(QStringLiteral("osszes"), 1),
                     text(QStringLiteral("rendez"), 3), text(QStringLiteral("rendez_desc"), 4),
                     text(QStringLiteral("osszegf"), 1), text(QStringLiteral("uj_sor"), 1)},
                    {QStringLiteral("id")},
                    {byList(table)}};
}

// Both bounds are text of 80 characters whatever the type of the field, so dates and numbers are
// kept here in written form. They also fit the 200-character columns of the work table that hold a
// run's snapshot.
TableDef filters()
{
    const QString table = QStringLiteral("zrk_lista_szur");
    return TableDef{table,
                    {id(), integer(QStringLiteral("fej_id")), integer(QStringLiteral("mezo_id")),
                     text(QStringLiteral("szur"), 10), text(QStringLiteral("szur_tol"), 80),
                     text(QStringLiteral("szur_ig"), 80), text(QStringLiteral("szur_fix"), 1),
                     text(QStringLiteral("szur_kot"), 1)},
                    {QStringLiteral("id")},
                    {byList(table)}};
}

TableDef headerFooterLines()
{
    const QString table = QStringLiteral("zrk_lista_lec");
    return TableDef{table,
                    {id(), integer(QStringLiteral("fej_id")), text(QStringLiteral("tipus"), 1),
                     integer(QStringLiteral("sor")), text(QStringLiteral("szoveg"), 120)},
                    {QStringLiteral("id")},
                    {byList(table)}};
}

// Holds only the variant's own id and the list it belongs to. The index is on fej_id, because the
// variants of a list are looked up from the list.
TableDef savedVariants()
{
    const QString table = QStringLiteral("zrk_lista_ment");
    return TableDef{
        table, {id(), integer(QStringLiteral("fej_id"))}, {QStringLiteral("id")}, {byList(table)}};
}

// Rows of every run under the run's id: the rendered lines, and the filter snapshots of the view.
// A continuation row repeats the row number (seged_id) of the row it continues, so there is no key.
TableDef workRows()
{
    // The generic columns have no fixed meaning of their own: a rendered line and a filter
    // snapshot use them differently. snapshotView gives the names that apply to a snapshot.
    QList<ColumnDef> c{notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("sor")),
                       integer(QStringLiteral("seged_id")),    text(QStringLiteral("seged_kod"), 1),
                       text(QStringLiteral("seged_kod2"), 1),  text(QStringLiteral("ch400"), 400)};
    for (int i = 0; i <= 3; ++i)
        c << integer(QStringLiteral("n%1").arg(i));
    for (int i = 0; i <= 9; ++i)
        c << text(QStringLiteral("ch%1").arg(i), 200);
    // The numbering leaves out 10: the columns are num1 to num9 and num11 to num19. Code that
    // builds these names in a loop must skip num10, which does not exist.
    for (int i = 1; i <= 9; ++i)
        c << decimal(QStringLiteral("num%1").arg(i), 19, 4);
    for (int i = 11; i <= 19; ++i)
        c << decimal(QStringLiteral("num%1").arg(i), 19, 4);
    const QString table = QStringLiteral("zrk_lista_tmp");
    // The index leads with the run's id and then the row number, so one run's rows can be found
    // together and continuation rows stay beside the row they continue. It cannot be made unique,
    // since those rows share both values.
    return TableDef{table,
                    c,
                    {},
                    {IndexDef{QStringLiteral("zrk_lista_tmp_futas"),
                              table,
                              {QStringLiteral("id"), QStringLiteral("seged_id")}}}};
}

// The filter snapshot of a run, named as the filters are. It is only read: the snapshot's writer
// writes the work table itself.
ViewDef snapshotView()
{
    // The aliases fix the layout that the snapshot's writer must keep: n0 is the list, n1 the
    // field, n2 and n3 the filter ids, and ch0 to ch6 the texts. The view has no WHERE, so it also
    // shows the rendered lines and the rows of other runs; a reader has to restrict it, at least
    // by id.
    return ViewDef{
        QStringLiteral("zrk_lista_szur_v"),
        QStringLiteral("SELECT id, sor, n0 AS fej_id, n1 AS mezo_id, n2 AS szur_id, n3 AS eredeti_szur_id, "
                       "ch0 AS szur, ch1 AS szur_tol, ch2 AS szur_ig, ch3 AS szur_fix, ch4 AS szur_kot, "
                       "ch5 AS fejlec, ch6 AS tipus, ch400 FROM zrk_lista_tmp")};
}

// The two sources that come with the database: the persons, and the pay items with the person's and
// the pay element's name.
ViewDef personSource()
{
    // Reads zrk_kszt, which this step does not create, so the person table must exist first. The
    // output names are also the fiz_nev values of fields 9101 to 9109; renaming one here breaks
    // the matching field. szem_id is in the view but is not offered as a field.
    return ViewDef{
        QStringLiteral("zrk_lista_szemely_v"),
        QStringLiteral("SELECT szem_id, szemely, nev, szuldat, adosz, tajsz, belep, kilep, szerv, kifh "
                       "FROM zrk_kszt")};
}

ViewDef payItemSource()
{
    // The name comes from a subquery with MAX, not a join, because several zrk_jt rows with the
    // same jogcim would otherwise repeat the pay item and inflate sums. With two such rows the
    // item still appears once; with none it stays, with a null name. The join to zrk_kszt is an
    // inner one, so an item without a person row is left out.
    return ViewDef{
        QStringLiteral("zrk_lista_jogc_v"),
        QStringLiteral("SELECT j.id, j.ev, j.honap, j.ab, k.szemely, k.nev, j.jogcim, "
                       "(SELECT MAX(t.nev) FROM zrk_jt t WHERE t.jogcim = j.jogcim) AS jogcim_nev, j.osszeg, "
                       "j.fokifsz FROM zrk_jogc j JOIN zrk_kszt k ON k.szem_id = j.szem_id")};
}

// The catalogue's ids stand apart from the id sequence's, which serves the users' rows.
SeedRows sourceRows()
{
    // The ids 91 and 92 are repeated as lista_id in the field rows, so change them in both places.
    // statusz is not among the seeded columns.
    return SeedRows{QStringLiteral("zrk_lista"),
                    {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("fiz_nev")},
                    {{91, QStringLiteral("Dolgozók"), QStringLiteral("zrk_lista_szemely_v")},
                     {92, QStringLiteral("Jogcímtételek"), QStringLiteral("zrk_lista_jogc_v")}}};
}

// Builds one row in exactly the column order that fieldRows lists; the values are matched by
// position, so a swapped pair would land in the wrong columns. Titles, captions and descriptions
// contain accented letters and are read as UTF-8, while the column name, type and alignment are
// plain ASCII.
QVariantList field(int id, int source, const char* name, const char* column, const char* type, int order,
                   const char* caption, int width, const char* align, const char* description)
{
    return {id,
            source,
            QString::fromUtf8(name),
            QString::fromLatin1(column),
            QString::fromLatin1(type),
            order,
            QString::fromUtf8(caption),
            width,
            QString::fromLatin1(align),
            QString::fromUtf8(description)};
}

SeedRows fieldRows()
{
    // A field's id is the source's id times 100 plus its order: 91 * 100 + 3 gives 9103, the third
    // field of the persons. A new field needs a free id, a column that its view really returns,
    // and a caption of at most 30 characters. Integer and decimal fields carry J as alignment,
    // text and date fields B.
    return SeedRows{
        QStringLiteral("zrk_lista_mezo"),
        {QStringLiteral("id"), QStringLiteral("lista_id"), QStringLiteral("nev"), QStringLiteral("fiz_nev"),
         QStringLiteral("tipus"), QStringLiteral("sor"), QStringLiteral("fejlec"), QStringLiteral("hossz"),
         QStringLiteral("igazit"), QStringLiteral("leiras")},
        {field(9101, 91, "Törzsszám", "szemely", "I", 1, "Törzsszám", 8, "J", "A dolgozó törzsszáma"),
         field(9102, 91, "Név", "nev", "V", 2, "Név", 30, "B", "A dolgozó neve"),
         field(9103, 91, "Születési dátum", "szuldat", "DATETIME", 3, "Szül. dátum", 10, "B",
               "Születési dátum"),
         field(9104, 91, "Adóazonosító jel", "adosz", "V", 4, "Adóazonosító", 10, "B", "Adóazonosító jel"),
         field(9105, 91, "TAJ szám", "tajsz", "V", 5, "TAJ szám", 9, "B",
               "Társadalombiztosítási azonosító jel"),
         field(9106, 91, "Belépés", "belep", "DATETIME", 6, "Belépés", 10, "B", "A munkaviszony kezdete"),
         field(9107, 91, "Kilépés", "kilep", "DATETIME", 7, "Kilépés", 10, "B", "A munkaviszony vége"),
         field(9108, 91, "Szervezeti egység", "szerv", "I", 8, "Szerv", 5, "J", "A szervezeti egység kódja"),
         field(9109, 91, "Kifizetőhely", "kifh", "I", 9, "Kifh.", 5, "J", "A kifizetőhely kódja"),
         field(9201, 92, "Év", "ev", "I", 1, "Év", 4, "J", "A tétel éve"),
         field(9202, 92, "Hónap", "honap", "I", 2, "Hó", 2, "J", "A tétel hónapja"),
         field(9203, 92, "Számfejtés fajtája", "ab", "V", 3, "A/B", 3, "B", "'A' rendes, 'B' soron kívüli"),
         field(9204, 92, "Törzsszám", "szemely", "I", 4, "Törzsszám", 8, "J", "A dolgozó törzsszáma"),
         field(9205, 92, "Név", "nev", "V", 5, "Név", 30, "B", "A dolgozó neve"),
         field(9206, 92, "Jogcím", "jogcim", "I", 6, "Jogcím", 6, "J", "A jogcím kódja"),
         field(9207, 92, "Jogcím neve", "jogcim_nev", "V", 7, "Jogcím neve", 30, "B", "A jogcím megnevezése"),
         field(9208, 92, "Összeg", "osszeg", "N", 8, "Összeg", 12, "J", "A tétel összege"),
         field(9209, 92, "Zárásszám", "fokifsz", "I", 9, "Zárás", 5, "J",
               "A kifizetés zárásszáma, 0 nyitott")}};
}

} // namespace

// The monthly labour statistics: one row per list, person and month with the columns a (days on the
// payroll over the days of the month), b (on the payroll at month end) and c (gross earnings) of the
// statistics rows, the hours of rows 10 to 12 and the days on the payroll.
TableDef monthStatistics()
{
    // The id is the list's, so it repeats for every person and month in that list and cannot serve
    // as the key.
    QList<ColumnDef> c{id(), notNull(integer(QStringLiteral("szem_id"))),
                       notNull(integer(QStringLiteral("ev"))), notNull(integer(QStringLiteral("ho")))};
    // The row number is padded to two digits, so row 1 gives o01a and row 12 gives o12c. The three
    // loops end at different rows: column a exists for rows 1 to 8, b for 1 to 9 and c for 1 to
    // 12. There is no o09a or o10b, so a query over all rows must keep to these limits.
    for (int row = 1; row <= 8; ++row)
        c << decimal(QStringLiteral("o%1a").arg(row, 2, 10, QLatin1Char('0')), 15, 2);
    for (int row = 1; row <= 9; ++row)
        c << decimal(QStringLiteral("o%1b").arg(row, 2, 10, QLatin1Char('0')), 15, 2);
    for (int row = 1; row <= 12; ++row)
        c << decimal(QStringLiteral("o%1c").arg(row, 2, 10, QLatin1Char('0')), 15, 2);
    c << integer(QStringLiteral("nap"));
    // Two access paths: by month and then person across all lists, and by id for everything that
    // belongs to one list.
    return TableDef{QStringLiteral("zrk_stat_havi_a"),
                    c,
                    {},
                    {IndexDef{QStringLiteral("zrk_stat_havi_a_ho"),
                              QStringLiteral("zrk_stat_havi_a"),
                              {QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("szem_id")}},
                     IndexDef{QStringLiteral("zrk_stat_havi_a_id"),
                              QStringLiteral("zrk_stat_havi_a"),
                              {QStringLiteral("id")}}}};
}

// The titles of the statistics rows.
TableDef statisticsRowTitles()
{
    return TableDef{QStringLiteral("zrk_stat_havi0"),
                    {notNull(integer(QStringLiteral("sor"))), text(QStringLiteral("szoveg"), 100)},
                    {},
                    {IndexDef{QStringLiteral("zrk_stat_havi0_sor"),
                              QStringLiteral("zrk_stat_havi0"),
                              {QStringLiteral("sor")}}}};
}

// The statistics rows of the later form per person and month, with the four columns a to d.
TableDef statisticsRows2008()
{
    // Here each statistics row is a table row of its own, told apart by sor, instead of a set of
    // numbered columns as in zrk_stat_havi_a.
    QList<ColumnDef> c{notNull(integer(QStringLiteral("szem_id"))), notNull(integer(QStringLiteral("ev"))),
                       notNull(integer(QStringLiteral("ho"))), notNull(integer(QStringLiteral("sor")))};
    for (const char* column : {"o_a", "o_b", "o_c", "o_d"})
        c << decimal(QString::fromLatin1(column), 15, 2);
    c << text(QStringLiteral("feor"), 8);
    // The key holds no list id, so a person has one set of rows per month. Working a month out
    // again has to replace or update them, as a second insert of the same row number is refused.
    return TableDef{
        QStringLiteral("zrk_stat_a"),
        c,
        {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("sor")},
        {}};
}

SeedRows statisticsRowTitleRows()
{
    SeedRows rows{QStringLiteral("zrk_stat_havi0"), {QStringLiteral("sor"), QStringLiteral("szoveg")}, {}};
    // The position of a title decides its row number, so the order must match the numbered columns
    // of zrk_stat_havi_a: the eighth title belongs to o08a, o08b and o08c. Inserting a title in
    // the middle would shift all the later ones.
    const char* titles[] = {"Főállású, teljes munkaidőben alkalmazásban álló Fizikai",
                            "Főállású, teljes munkaidőben alkalmazásban álló Szellemi",
                            "Főállású, nem teljes munkaidőben alkalmazásban álló Fizikai",
                            "Főállású, nem teljes munkaidőben alkalmazásban álló Szellemi",
                            "További munkaviszonyban állók",
                            "Egyéb állományba nem tartozó munkavállalalók",
                            "Egyéb foglalkoztatottak",
                            "A szervezet tevékenységében résztvevők összesen",
                            "Ebből (08-ból)...",
                            "Teljesített  munkaóra összesen",
                            "Teljes munkaidőben fogl. fizikaiak munkaórái:",
                            "Teljesített túlórák száma:"};
    int row = 0;
    // The counter is raised before it is stored, so the rows are numbered from 1 to 12, not from
    // 0.
    for (const char* title : titles)
        rows.rows.append({++row, QString::fromUtf8(title)});
    return rows;
}

SchemaStep queriesInstance1()
{
    SchemaStep s;
    s.tables << sources() << sourceFields() << lists() << columns() << filters() << headerFooterLines()
             << savedVariants() << workRows();
    // snapshotView reads zrk_lista_tmp, a table of this same step, so the tables have to be
    // created before the views. The two source views need only tables that this step expects to
    // find.
    s.views << snapshotView() << personSource() << payItemSource();
    s.seeds << sourceRows() << fieldRows();
    return s;
}

// Independent of the list generator's objects: its tables, and the titles seeded for one of them,
// refer to nothing that queriesInstance1 creates.
SchemaStep queriesInstance2()
{
    SchemaStep s;
    s.tables << monthStatistics() << statisticsRowTitles() << statisticsRows2008();
    s.seeds << statisticsRowTitleRows();
    return s;
}

} // namespace database::schema

namespace database::schema {

SchemaStep queriesInstance3()
{
    SchemaStep s;
    // The reconciliation list's three lists of pay elements, which its settings window only updates.
    QList<QVariantList> rows;
    // Each row gets id 0, the key, type C, a null value and a length of 255. The rows exist so
    // that an update finds something to change; without them it would affect no row and the
    // setting would be lost.
    for (const char* key : {"PWEGYEZLIS1", "PWEGYEZLIS2", "PWEGYEZLIS3"})
        rows.append({0, QString::fromLatin1(key), QStringLiteral("C"), QVariant(), 255});
    s.seeds = {SeedRows{QStringLiteral("zrk_puy"),
                        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"),
                         QStringLiteral("kod"), QStringLiteral("hossz")},
                        rows}};
    return s;
}

} // namespace database::schema
