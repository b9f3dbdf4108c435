// The personnel subsystem's part of the instance schema: the person tables. Texts carry the widths that
// the person record writes; amounts are exact decimals, rates decimals with two places, flags one
// character, dates date columns, and the audit stamps a moment and the acting user's id.
#include "database/schema/PersonnelSchema.h"

namespace database::schema {

namespace {

using namespace col;

// Column lists written compactly: names separated by blanks, all of one form.
void add(QList<ColumnDef>& columns, const char* names, ColumnDef (*make)(const QString&))
{
    for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' ')))
        columns << make(name);
}

void addText(QList<ColumnDef>& columns, const char* names, int width)
{
    for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' ')))
        columns << text(name, width);
}

ColumnDef amount(const QString& name)
{
    return decimal(name, 15, 2);
}

// A contribution or tax rate in per cent, such as 18.5.
ColumnDef rate(const QString& name)
{
    return decimal(name, 5, 2);
}

// Hours of a working day, such as 7.5.
ColumnDef hours(const QString& name)
{
    return decimal(name, 5, 2);
}

// crd/lmd: the moment of the insert and of the last update; cru/lmu: the acting user's id as text.
void addStamps(QList<ColumnDef>& columns)
{
    columns << dateTime(QStringLiteral("crd")) << text(QStringLiteral("cru"), 10)
            << dateTime(QStringLiteral("lmd")) << text(QStringLiteral("lmu"), 10);
}

// The columns of the person row that the first versions did not have.
QList<ColumnDef> personColumns()
{
    QList<ColumnDef> c;
    c << text(QStringLiteral("szulh"), 20) << text(QStringLiteral("szulhirsz"), 5);
    add(c, "neme", &integer);
    c << text(QStringLiteral("allamp"), 10) << text(QStringLiteral("nytszam"), 10)
      << text(QStringLiteral("osterm_ig"), 7);
    add(c, "allom", &integer);
    add(c, "mrendn mrendr", &hours);
    add(c, "munkarend", &integer);
    c << text(QStringLiteral("feor"), 8);
    for (const char* kind : {"a", "i", "l"}) {
        const QString k = QString::fromLatin1(kind);
        c << text(k + QStringLiteral("cimi"), 5) << text(k + QStringLiteral("cimv"), 20)
          << text(k + QStringLiteral("cimu"), 30);
    }
    // The employment-quality code of the monthly return: a list position and three code fields.
    add(c, "alkmin0", &integer);
    addText(c, "alkmin1 alkmin2 alkmin3", 10);
    // The contribution allowance: its type (list position) and its dates as the page writes them.
    add(c, "starttipus", &integer);
    addText(c, "starttol starttol2 startig", 10);
    c << text(QStringLiteral("ekho"), 1);
    add(c, "utsor", &amount);
    add(c, "ev dnap ver kezelo", &integer);
    addStamps(c);
    // The other-data and posting pages.
    add(c, "szemely2 aktkif", &integer);
    c << decimal(QStringLiteral("tavtelj"), 7, 2) << text(QStringLiteral("paszjel"), 1);
    add(c, "berx1 torzsber", &amount);
    add(c, "kjovirho jovirho", &integer);
    add(c, "passzivtol passzivig", &date);
    c << text(QStringLiteral("jkorkedv_kod"), 10) << text(QStringLiteral("tartozik"), 1);
    add(c, "vegkiegho a08ba", &integer);
    c << text(QStringLiteral("a08"), 3);
    add(c, "szemely08_apa anyeba", &integer);
    add(c, "refber_2011", &amount);
    add(c, "startksz", &integer);
    c << decimal(QStringLiteral("startsz"), 7, 2) << text(QStringLiteral("atlagbaber"), 1);
    addText(c, "kolts kolts2 kolts3 d3 d4", 9);
    add(c, "varial bszamf", &integer);
    c << text(QStringLiteral("ado2009"), 1) << text(QStringLiteral("dio"), 9);
    // Leaver documents.
    c << date(QStringLiteral("kilapdate"));
    add(c, "kilepkod", &integer);
    c << text(QStringLiteral("rehabkieg"), 1) << text(QStringLiteral("vasut50"), 1);
    // Data conversion: identity documents and the highest values of the older system.
    c << text(QStringLiteral("szig"), 20) << date(QStringLiteral("szigig"))
      << text(QStringLiteral("utlev"), 20) << date(QStringLiteral("utlevig"));
    add(c, "maxrend maxber maxadoe maxnyjr a1 a2 a3", &amount);
    return c;
}

// One row per person, year and month.
TableDef personMonths()
{
    QList<ColumnDef> c{notNull(integer(QStringLiteral("szem_id"))), notNull(integer(QStringLiteral("ev"))),
                       notNull(integer(QStringLiteral("honap")))};
    add(c, "besbero", &amount);
    c << text(QStringLiteral("besberj"), 1);
    add(c, "mrendn mrendr", &hours);
    add(c, "jogvi allom", &integer);
    add(c, "dej_s dep_s dnj_s dtd_s dtb_s mvj_s dtk_s vaj_s mej_s mep_s mnj_s mmj_s msh_s kiva_s", &rate);
    add(c, "euh", &amount);
    addText(c, "jfizmin jkorkedv euh4", 1);
    add(c, "szochotipus", &integer);
    c << text(QStringLiteral("dio"), 8);
    addText(c, "adomod adojo adojo5", 1);
    add(c, "akado akado2012 k_gyerek testi testi_alap frisshazas_alap k_frisshazas ak100ig utsor", &amount);
    // Written by the dependants register and the data conversion.
    c << text(QStringLiteral("egyedul"), 1);
    add(c, "altal", &amount);
    c << text(QStringLiteral("eguhoz"), 1);
    add(c, "mtk_s mbj_s maj_s", &rate);
    add(c, "ejov_csp ejov_2 ejov_3", &amount);
    add(c, "kezelo szemely ver", &integer);
    addStamps(c);
    return TableDef{QStringLiteral("zrk_kszt2"),
                    c,
                    {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("honap")},
                    {}};
}

// Typed, dated attributes of a person: the payment-place, unit and occupation series and the rest.
TableDef personAttributes()
{
    QList<ColumnDef> c{notNull(integer(QStringLiteral("id"))), notNull(integer(QStringLiteral("szem_id"))),
                       notNull(text(QStringLiteral("tipus"), 4)), integer(QStringLiteral("kod"))};
    addText(c, "kodch kodch2 kodch3 kodhc2", 100);
    add(c, "tol ig", &date);
    addStamps(c);
    return TableDef{QStringLiteral("zrk_kszt3"),
                    c,
                    {QStringLiteral("id")},
                    {IndexDef{QStringLiteral("zrk_kszt3_szem_tipus"),
                              QStringLiteral("zrk_kszt3"),
                              {QStringLiteral("szem_id"), QStringLiteral("tipus"), QStringLiteral("tol")}}}};
}

// The month row's bases and contributions, filled by the payroll procedures.
QList<ColumnDef> monthBaseColumns()
{
    QList<ColumnDef> c;
    add(c, "id ver", &integer);
    add(c,
        "nyjalapn nyjlevn nyjalape nyjleve nyjalapp nyjlevp mvjalap mvjlev dtbjalap dtbjlev ftbjalap ftbjlev "
        "tavbao tavbai nyugdij",
        &amount);
    c << text(QStringLiteral("egyedul"), 1);
    add(c, "csp1", &integer);
    add(c,
        "nyjalapt nyjlevt tbjalapn tbjlevn tbjalape tbjleve tbjalapkedv euh rend nrend adoelr adoelnr "
        "szakalap szaklev ekhoalap ekholev kivaalap startalap startlev szocho_jovir szochokedv "
        "szochokedvalap atlkero atloszu atlidou",
        &amount);
    return c;
}

// Year totals per person.
TableDef yearTotals()
{
    QList<ColumnDef> c{notNull(integer(QStringLiteral("id"))), notNull(integer(QStringLiteral("szem_id"))),
                       notNull(integer(QStringLiteral("ev")))};
    add(c,
        "rend nrend ber bernr adojovir nyugdij mnyugdij euh k_gyerek testi altal adoelo adoelr adoelnr "
        "ekedvo ekedvr ekedvnr akedvo akedvr akedvnr ak100r ak100nr ak100ig nyjalape nyjalapn nyjalap7 "
        "nyjalap1 nyjalapt nyjleve nyjlevn nyjlev7 nyjlev1 nyjlevt nyjlevk nyjlevr nyjlevnr nyjalhe nyjalht "
        "nyjlevhe nyjlevhn nyjlevht nyjalaph nyjlevhk nyjalh kiesoo jkotnap mvjalap mvjlev tbjalape tbjalapn "
        "tbjleve tbjlevn majalap majlev euh11 euh11alap euh25 euh25alap szakalap szaklev tb_jov tb_adoe",
        &amount);
    add(c, "kezelo ver", &integer);
    return TableDef{QStringLiteral("zrk_havih"),
                    c,
                    {QStringLiteral("id")},
                    {IndexDef{QStringLiteral("zrk_havih_szem_ev"),
                              QStringLiteral("zrk_havih"),
                              {QStringLiteral("szem_id"), QStringLiteral("ev")}}}};
}

// The identity columns of the person row as they stood before each save of the employment page.
TableDef identityHistory()
{
    QList<ColumnDef> c;
    add(c, "ssz szemely", &integer);
    c << text(QStringLiteral("nev"), 40);
    add(c, "jogvi allom", &integer);
    add(c, "belep kilep", &date);
    c << text(QStringLiteral("anev"), 30) << text(QStringLiteral("lnev"), 30)
      << text(QStringLiteral("adosz"), 10) << text(QStringLiteral("tajsz"), 10)
      << date(QStringLiteral("szuldat")) << text(QStringLiteral("szulh"), 20);
    add(c, "neme szem_id", &integer);
    // The day of the save and the user's name (not the id).
    c << date(QStringLiteral("crd")) << text(QStringLiteral("cru"), 30);
    return TableDef{QStringLiteral("zrk__old_kszt"),
                    c,
                    {},
                    {IndexDef{QStringLiteral("zrk__old_kszt_szem"),
                              QStringLiteral("zrk__old_kszt"),
                              {QStringLiteral("szem_id"), QStringLiteral("ssz")}}}};
}

// Structured addresses: one row per person and kind ('AL' permanent, 'ID' temporary, 'LE' mailing).
TableDef addresses()
{
    return TableDef{QStringLiteral("zrk_cim"),
                    {notNull(integer(QStringLiteral("szem_id"))), notNull(text(QStringLiteral("tipus"), 2)),
                     text(QStringLiteral("irsz"), 5), text(QStringLiteral("varos"), 30),
                     text(QStringLiteral("utca"), 40), text(QStringLiteral("jelleg"), 20),
                     text(QStringLiteral("hazszam"), 10), text(QStringLiteral("epulet"), 5),
                     text(QStringLiteral("lepcso"), 5), text(QStringLiteral("emelet"), 5),
                     text(QStringLiteral("ajto"), 5)},
                    {QStringLiteral("szem_id"), QStringLiteral("tipus")},
                    {}};
}

// Transfer targets of a person; target 1 is the own bank account.
TableDef transferTargets()
{
    QList<ColumnDef> c{notNull(integer(QStringLiteral("id"))),  notNull(integer(QStringLiteral("szem_id"))),
                       notNull(integer(QStringLiteral("kod"))), text(QStringLiteral("nev"), 40),
                       text(QStringLiteral("acimi"), 5),        text(QStringLiteral("acimv"), 20),
                       text(QStringLiteral("acimu"), 30),       text(QStringLiteral("bszam"), 24),
                       text(QStringLiteral("szoveg"), 40),      text(QStringLiteral("szoveg2"), 40),
                       integer(QStringLiteral("bank"))};
    addStamps(c);
    return TableDef{QStringLiteral("zrk_utalas"),
                    c,
                    {QStringLiteral("id")},
                    {IndexDef{QStringLiteral("zrk_utalas_szem_kod"),
                              QStringLiteral("zrk_utalas"),
                              {QStringLiteral("szem_id"), QStringLiteral("kod")},
                              true}}};
}

// Court orders and garnishments; each points at its payee's transfer target.
TableDef courtOrders()
{
    QList<ColumnDef> c{notNull(integer(QStringLiteral("id"))), notNull(integer(QStringLiteral("szem_id"))),
                       text(QStringLiteral("hat_szam"), 20), text(QStringLiteral("hat_kiado"), 100)};
    add(c, "osszeg also", &amount);
    c << rate(QStringLiteral("szazalek"));
    add(c, "hatralek", &amount);
    add(c, "utalas_id ab", &integer);
    add(c, "torlesztve elozo", &amount);
    addStamps(c);
    return TableDef{QStringLiteral("zrk_bvmtk"),
                    c,
                    {QStringLiteral("id")},
                    {IndexDef{QStringLiteral("zrk_bvmtk_szem"),
                              QStringLiteral("zrk_bvmtk"),
                              {QStringLiteral("szem_id")}}}};
}

} // namespace

SchemaStep personnelInstance1(const QList<TableDef>& existing)
{
    SchemaStep s;
    const auto find = [&existing](const QString& name) -> const TableDef* {
        for (const TableDef& t : existing) {
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        }
        return nullptr;
    };
    // A column that an earlier version already gave the table stays as it is there.
    const auto addColumns = [&s](const TableDef& to, const QList<ColumnDef>& columns) {
        for (const ColumnDef& column : columns) {
            if (to.column(column.name))
                continue;
            // A column added to a table that may hold rows cannot refuse nulls.
            ColumnDef added = column;
            added.notNull = false;
            s.columns.append({to.name, added});
        }
    };
    const QString person = QStringLiteral("zrk_kszt");
    const QString months = QStringLiteral("zrk_havi");
    for (const TableDef& table : {personMonths(), personAttributes(), yearTotals(), identityHistory(),
                                  addresses(), transferTargets(), courtOrders()}) {
        const TableDef* earlier = find(table.name);
        if (!earlier) {
            s.tables.append(table);
            continue;
        }
        // The table came with an earlier version: its missing columns, and its key as a unique index.
        addColumns(*earlier, table.columns);
        if (!table.primaryKey.isEmpty())
            s.indexes.append(
                IndexDef{table.name + QStringLiteral("_kulcs"), table.name, table.primaryKey, true});
        s.indexes.append(table.indexes);
        s.rebuiltTables.append(table.name);
    }
    if (const TableDef* t = find(person))
        addColumns(*t, personColumns());
    if (const TableDef* t = find(months))
        addColumns(*t, monthBaseColumns());
    // The personnel number is unique within an instance.
    s.indexes.append(
        IndexDef{QStringLiteral("zrk_kszt_szemely_egyedi"), person, {QStringLiteral("szemely")}, true});
    // The new text columns get their length checks on SQLite.
    s.rebuiltTables << person << months;
    return s;
}

SchemaStep personnelFundMemberships1()
{
    using namespace col;
    SchemaStep s;
    // One row per membership; a person may hold several rows of one fund (a left and a new membership).
    // The fund code has the type of the fund register's code, so the two join without a conversion.
    s.tables << TableDef{QStringLiteral("zrk_ptag"),
                         {notNull(integer(QStringLiteral("id"))), notNull(integer(QStringLiteral("szem_id"))),
                          text(QStringLiteral("penztar"), 4), integer(QStringLiteral("tip")),
                          text(QStringLiteral("kod"), 16), date(QStringLiteral("belep")),
                          date(QStringLiteral("kilep")), decimal(QStringLiteral("szaz"), 9, 3),
                          decimal(QStringLiteral("osszeg"), 15, 2), integer(QStringLiteral("elso")),
                          dateTime(QStringLiteral("crd")), text(QStringLiteral("cru"), 10),
                          dateTime(QStringLiteral("lmd")), text(QStringLiteral("lmu"), 10)},
                         {QStringLiteral("id")},
                         {IndexDef{QStringLiteral("zrk_ptag_szem"),
                                   QStringLiteral("zrk_ptag"),
                                   {QStringLiteral("szem_id"), QStringLiteral("penztar")}}}};
    return s;
}

SchemaStep personnelDependants1()
{
    using namespace col;
    SchemaStep s;
    const QString table = QStringLiteral("zrk_csp");
    // Columns added to a table that may hold rows: none refuses nulls.
    const QList<ColumnDef> columns{integer(QStringLiteral("id")),    text(QStringLiteral("tajszam"), 9),
                                   date(QStringLiteral("szuldat")),  text(QStringLiteral("szulhely"), 30),
                                   text(QStringLiteral("anev"), 50), text(QStringLiteral("fnev"), 50),
                                   text(QStringLiteral("irsz"), 4),  text(QStringLiteral("varos"), 25),
                                   text(QStringLiteral("utca"), 25), text(QStringLiteral("utcaj"), 25),
                                   text(QStringLiteral("hsz"), 6),   integer(QStringLiteral("kod")),
                                   text(QStringLiteral("testi"), 1), dateTime(QStringLiteral("crd")),
                                   dateTime(QStringLiteral("lmd"))};
    for (const ColumnDef& c : columns)
        s.columns.append({table, c});
    s.indexes.append(IndexDef{QStringLiteral("zrk_csp_id"), table, {QStringLiteral("id")}, true});
    s.rebuiltTables << table;
    return s;
}

SchemaStep personnelLeave1()
{
    using namespace col;
    QList<ColumnDef> c{notNull(integer(QStringLiteral("szem_id"))), notNull(integer(QStringLiteral("ev")))};
    // Days per leave kind: entitled (max), used (edk), initially available (eszab).
    for (int kind = 11; kind <= 20; ++kind)
        c << integer(QStringLiteral("max%1").arg(kind));
    for (int kind = 11; kind <= 20; ++kind)
        c << integer(QStringLiteral("edk%1").arg(kind));
    for (int kind = 11; kind <= 19; ++kind)
        c << integer(QStringLiteral("eszab%1").arg(kind));
    add(c, "potszab kormax maxbetn edkbetn szabmegv szabmegvki maxfisz edkfisz", &integer);
    addStamps(c);
    SchemaStep s;
    s.tables << TableDef{
        QStringLiteral("zrk_pszab"), c, {QStringLiteral("szem_id"), QStringLiteral("ev")}, {}};
    return s;
}

SchemaStep personnelRecordSaves1()
{
    using namespace col;
    SchemaStep s;
    s.columns.append(
        {QStringLiteral("zrk_kszt"), withDefault(integer(QStringLiteral("verzio")), QStringLiteral("0"))});
    for (const char* column : {"nev", "hnev"})
        s.widenedColumns.append({QStringLiteral("zrk_csp"), text(QString::fromLatin1(column), 50)});
    return s;
}

} // namespace database::schema
