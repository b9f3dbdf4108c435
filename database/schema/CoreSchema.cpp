// The core subsystem's part of the schema: what it adds at each version of the common and the instance
// database. The one ordered list of versions is in SchemaSteps.cpp.
#include "database/schema/CoreSchema.h"

namespace database::schema {

namespace {

// A register of names with a description (rights, groups): the name is unique without regard to case
// and accents.
TableDef nameRegister(const QString& table)
{
    // Two things together make the name unique: the folded column type, which ignores case and
    // accents when comparing, and the true at the end of the index, which refuses a second equal
    // name. With the type alone, duplicates would get in. The index name is built from the table's
    // name, so zrk_ejog gets zrk_ejog_nev and two registers do not clash. The description is
    // required as well, so a row has to be written with one.
    return TableDef{table,
                    {col::notNull(col::integer(QStringLiteral("id"))),
                     col::notNull(col::folded(QStringLiteral("nev"), 50)),
                     col::notNull(col::text(QStringLiteral("leiras"), 200))},
                    {QStringLiteral("id")},
                    {IndexDef{table + QStringLiteral("_nev"), table, {QStringLiteral("nev")}, true}}};
}

// Makes a run of columns whose names differ just in a trailing number, counted from 0: prefix "n"
// with count 14 gives n0 to n13, not n1 to n14. The maker is a plain function pointer that
// receives the name alone, so a column type that needs a size has to be wrapped in a function such
// as wideText or amount. A count of 0 gives an empty list.
QList<ColumnDef> numbered(const QString& prefix, int count, ColumnDef (*make)(const QString&))
{
    QList<ColumnDef> columns;
    for (int i = 0; i < count; ++i)
        columns << make(prefix + QString::number(i));
    return columns;
}

// Fixes the width so that the function fits the one-argument maker of numbered(). The ch columns,
// nt0 and nt1 of the work list and the text columns of its layout table share this width, so a
// change here reaches them all.
ColumnDef wideText(const QString& name)
{
    return col::text(name, 255);
}

// Fifteen digits with two after the point leave thirteen before it. The work list uses this type
// for its n columns, which also carry whole numbers: a person statement puts the list id into n0
// and its key into n13. A decimal stores such integers exactly, where a floating type could lose
// digits of large values.
ColumnDef amount(const QString& name)
{
    return col::decimal(name, 15, 2);
}

// The general-purpose table in which procedures leave the rows of a list for a printer or a screen
// to read. The numbered columns have no fixed meaning here; the writer and the reader of a list
// agree on it. In a person statement, for example, n0 tells the row's role: the list id marks the
// header, 0 the body row and 1 a line, while ch0 holds the title or the line's text.
TableDef workList()
{
    // The id is that of the whole list and is shared by its rows, so it cannot be a primary key.
    // The ssz numbers the rows within the list, and the index on both lets a reader fetch one list
    // in its order. Apart from id no column is required, because a row fills just the cells its
    // list needs.
    TableDef t{QStringLiteral("zrk_wlist"),
               {col::notNull(col::integer(QStringLiteral("id"))), col::integer(QStringLiteral("ssz")),
                col::integer(QStringLiteral("szem_id")), col::integer(QStringLiteral("szemely")),
                col::text(QStringLiteral("nev"), 80), col::text(QStringLiteral("tipus"), 1)},
               {},
               {IndexDef{QStringLiteral("zrk_wlist_id"),
                         QStringLiteral("zrk_wlist"),
                         {QStringLiteral("id"), QStringLiteral("ssz")}}}};
    // Three runs of fourteen follow the six fixed columns, and four single columns close the
    // table: 6 + 3 x 14 + 4 = 52. The closing subsystem later adds n99, which keeps clear of the
    // run ending at n13; raising the count here must not reach a name that a later step adds.
    t.columns << numbered(QStringLiteral("n"), 14, &amount);
    t.columns << numbered(QStringLiteral("ch"), 14, &wideText);
    t.columns << numbered(QStringLiteral("k"), 14, &amount);
    t.columns << wideText(QStringLiteral("nt0")) << wideText(QStringLiteral("nt1"))
              << col::dateTime(QStringLiteral("dat1")) << col::dateTime(QStringLiteral("dat2"));
    return t;
}

// Has the same id and ssz pair as the work list, with the same kind of index, so the rows of one
// layout can be read in order. The block, column text and font settings come in pairs ending in 1
// and 2, and a change to one side of a pair usually concerns the other too.
TableDef workListLayout()
{
    return TableDef{QStringLiteral("zrk_wlista1"),
                    {col::notNull(col::integer(QStringLiteral("id"))), col::integer(QStringLiteral("apa_id")),
                     col::integer(QStringLiteral("ssz")), wideText(QStringLiteral("lista")),
                     col::integer(QStringLiteral("blokk1")), col::integer(QStringLiteral("blokk2")),
                     wideText(QStringLiteral("oszlop1")), wideText(QStringLiteral("oszlop2")),
                     col::integer(QStringLiteral("fontstyle1")), col::integer(QStringLiteral("fontsize1")),
                     col::integer(QStringLiteral("fontstyle2")), col::integer(QStringLiteral("fontsize2"))},
                    {},
                    {IndexDef{QStringLiteral("zrk_wlista1_id"),
                              QStringLiteral("zrk_wlista1"),
                              {QStringLiteral("id"), QStringLiteral("ssz")}}}};
}

// The pay-element master, in the column order of a whole-row copy (49 columns).
TableDef payElements()
{
    using namespace col;
    // A copy by position relies on this order, so a column put in the middle would shift the
    // values after it. The key is jogcim alone, although ev is a column too: an element has one
    // row, not one per year, and movePayElement updates by that code. The place kezeles must not
    // be made unique. When the element at place 10 is moved behind the one at 20, the first update
    // sets the latter to 10 while the former still stands there, and a unique index would refuse
    // it.
    return TableDef{QStringLiteral("zrk_jt"),
                    {notNull(integer(QStringLiteral("jogcim"))),
                     text(QStringLiteral("nev"), 30),
                     integer(QStringLiteral("kezeles")),
                     integer(QStringLiteral("tipus")),
                     integer(QStringLiteral("szmod")),
                     integer(QStringLiteral("szalap")),
                     decimal(QStringLiteral("szszaz"), 7, 2),
                     bigint(QStringLiteral("szossz")),
                     text(QStringLiteral("idoadat"), 100),
                     text(QStringLiteral("jogcok"), 1000),
                     text(QStringLiteral("dio"), 40),
                     integer(QStringLiteral("forras")),
                     integer(QStringLiteral("admod")),
                     integer(QStringLiteral("adalap")),
                     bigint(QStringLiteral("adcsok")),
                     bigint(QStringLiteral("adocsok")),
                     text(QStringLiteral("stat"), 10),
                     integer(QStringLiteral("ki1")),
                     integer(QStringLiteral("ki2")),
                     integer(QStringLiteral("ki3")),
                     integer(QStringLiteral("ki4")),
                     integer(QStringLiteral("n11")),
                     integer(QStringLiteral("n12")),
                     integer(QStringLiteral("n13")),
                     integer(QStringLiteral("n14")),
                     text(QStringLiteral("szla"), 9),
                     text(QStringLiteral("eszla"), 9),
                     text(QStringLiteral("kezelo"), 10),
                     integer(QStringLiteral("rsorsz")),
                     integer(QStringLiteral("id")),
                     integer(QStringLiteral("ver")),
                     integer(QStringLiteral("jt")),
                     integer(QStringLiteral("ev")),
                     text(QStringLiteral("hs16"), 1),
                     text(QStringLiteral("hs9"), 1),
                     text(QStringLiteral("wkezel"), 10),
                     integer(QStringLiteral("g081")),
                     integer(QStringLiteral("g082")),
                     integer(QStringLiteral("g083")),
                     integer(QStringLiteral("g084")),
                     integer(QStringLiteral("adonemkod")),
                     dateTime(QStringLiteral("crd")),
                     dateTime(QStringLiteral("lmd")),
                     text(QStringLiteral("cru"), 10),
                     text(QStringLiteral("lmu"), 10),
                     text(QStringLiteral("hs162"), 1),
                     text(QStringLiteral("nyejut"), 1),
                     integer(QStringLiteral("felveszvele")),
                     text(QStringLiteral("dio2"), 23)},
                    {QStringLiteral("jogcim")},
                    {}};
}

} // namespace

// The common database: users, instances, user-instance links, common parameters, the login log, and
// the rights with their groups.

SchemaStep coreCommon1()
{
    SchemaStep s;
    // The links between users and instances are pairs of ids, and the pair is the key, so the same
    // user cannot be linked to an instance twice. No foreign key is declared, so code that deletes
    // a user or an instance has to remove the links itself. A parameter is identified by kod and
    // nev together: one nev may occur under several kod values, but as both are folded, names
    // differing just in case or accents collide. The login log has no key, since the same user may
    // appear in it many times.
    s.tables = {
        TableDef{QStringLiteral("zrk_user"),
                 {col::notNull(col::integer(QStringLiteral("id"))), col::folded(QStringLiteral("nev"), 50),
                  col::folded(QStringLiteral("u_nev"), 30), col::text(QStringLiteral("u_pwd"), 255),
                  col::text(QStringLiteral("tilt"), 1), col::text(QStringLiteral("rg"), 1)},
                 {QStringLiteral("id")},
                 {IndexDef{QStringLiteral("zrk_user_u_nev"),
                           QStringLiteral("zrk_user"),
                           {QStringLiteral("u_nev")}}}},
        TableDef{QStringLiteral("zrk_peldany"),
                 {col::notNull(col::integer(QStringLiteral("id"))), col::folded(QStringLiteral("pld"), 50),
                  col::folded(QStringLiteral("fiznev"), 50), col::text(QStringLiteral("tilt"), 1)},
                 {QStringLiteral("id")},
                 {}},
        TableDef{QStringLiteral("zrk_pld_user"),
                 {col::notNull(col::integer(QStringLiteral("pld_id"))),
                  col::notNull(col::integer(QStringLiteral("user_id")))},
                 {QStringLiteral("pld_id"), QStringLiteral("user_id")},
                 {}},
        TableDef{QStringLiteral("zrk_param"),
                 {col::notNull(col::folded(QStringLiteral("kod"), 15)),
                  col::notNull(col::folded(QStringLiteral("nev"), 50)),
                  col::text(QStringLiteral("ertek"), 200), col::dateTime(QStringLiteral("lmd"))},
                 {QStringLiteral("kod"), QStringLiteral("nev")},
                 {}},
        TableDef{QStringLiteral("zrk_belepes"),
                 {col::folded(QStringLiteral("kod"), 15), col::folded(QStringLiteral("nev"), 50),
                  col::folded(QStringLiteral("ceg"), 60), col::dateTime(QStringLiteral("lmd"))},
                 {},
                 {}},
    };
    return s;
}

// Rights reach a user through groups and nowhere else in these tables: zrk_ejog_csoport says which
// rights a group has, zrk_csoport_user which user belongs to which group. Membership also names
// the instance, so a user can be in a group for one employer and not for another. A query for
// someone's rights therefore has to filter on pld_id as well as user_id, or it would mix in those
// held in other instances.
SchemaStep coreCommon2()
{
    SchemaStep s;
    // The primary keys of the two link tables serve one direction of lookup, and the extra indexes
    // the other. The key of zrk_ejog_csoport starts with the right and finds its groups; the index
    // on csoport_id finds the rights of a group. The key of zrk_csoport_user starts with the
    // group, so finding the groups of a user in an instance needs the index on user_id and pld_id.
    s.tables = {
        nameRegister(QStringLiteral("zrk_ejog")),
        nameRegister(QStringLiteral("zrk_csoport")),
        TableDef{QStringLiteral("zrk_ejog_csoport"),
                 {col::notNull(col::integer(QStringLiteral("ejog_id"))),
                  col::notNull(col::integer(QStringLiteral("csoport_id")))},
                 {QStringLiteral("ejog_id"), QStringLiteral("csoport_id")},
                 {IndexDef{QStringLiteral("zrk_ejog_csoport_csoport"),
                           QStringLiteral("zrk_ejog_csoport"),
                           {QStringLiteral("csoport_id")}}}},
        TableDef{QStringLiteral("zrk_csoport_user"),
                 {col::notNull(col::integer(QStringLiteral("csoport_id"))),
                  col::notNull(col::integer(QStringLiteral("user_id"))),
                  col::notNull(col::integer(QStringLiteral("pld_id")))},
                 {QStringLiteral("csoport_id"), QStringLiteral("user_id"), QStringLiteral("pld_id")},
                 {IndexDef{QStringLiteral("zrk_csoport_user_user"),
                           QStringLiteral("zrk_csoport_user"),
                           {QStringLiteral("user_id"), QStringLiteral("pld_id")}}}},
    };
    return s;
}

SchemaStep coreCommonHelpTexts()
{
    SchemaStep s;
    // One help text per window and field; the empty field name holds the text of the whole window.
    s.tables = {
        TableDef{QStringLiteral("zrk_help"),
                 {col::notNull(col::text(QStringLiteral("form_nev"), 50)),
                  col::notNull(col::text(QStringLiteral("mezo_nev"), 50)), col::integer(QStringLiteral("sz")),
                  col::integer(QStringLiteral("m")), col::text(QStringLiteral("szoveg"))},
                 {QStringLiteral("form_nev"), QStringLiteral("mezo_nev")},
                 {}},
    };
    return s;
}

// The instance database: one employer's payroll data.

SchemaStep coreInstance1()
{
    using namespace col;
    SchemaStep s;
    // Later steps build on these definitions: zrk_naplo starts with the run log's columns and gets
    // the closing journal's afterwards, and zrk_kszt and zrk_pszak are extended in the next step.
    // The index of zrk_puy is on an expression, so a lookup has to compare UPPER(nev) itself to
    // profit from it; a condition on the bare nev would not use it. The index of zrk_havi follows
    // person, year and month, the three values by which countDependants finds the row it updates.
    s.tables = {
        TableDef{QStringLiteral("zrk__sys_id_seq"), {notNull(bigint(QStringLiteral("id")))}, {}, {}},
        TableDef{QStringLiteral("zrk_dual"), {text(QStringLiteral("dual"), 1)}, {}, {}},
        TableDef{QStringLiteral("zrk_obj_ver"),
                 {text(QStringLiteral("szam"), 10), dateTime(QStringLiteral("datum")),
                  text(QStringLiteral("szoveg"), 100), text(QStringLiteral("exever"), 10)},
                 {},
                 {}},
        TableDef{QStringLiteral("zrk_puy"),
                 {integer(QStringLiteral("id")), notNull(text(QStringLiteral("nev"), 40)),
                  text(QStringLiteral("tipus"), 1), text(QStringLiteral("kod"), 255),
                  integer(QStringLiteral("hossz"))},
                 {},
                 // Keys are looked up without regard to case.
                 {IndexDef{QStringLiteral("zrk_puy_nev"),
                           QStringLiteral("zrk_puy"),
                           {QStringLiteral("UPPER(nev)")}}}},
        TableDef{QStringLiteral("zrk_naplo"),
                 {integer(QStringLiteral("id")), text(QStringLiteral("xt"), 2),
                  text(QStringLiteral("nev"), 100), text(QStringLiteral("cru"), 30),
                  dateTime(QStringLiteral("crd"))},
                 {},
                 {}},
        workList(),
        workListLayout(),
        TableDef{QStringLiteral("zrk_kod"),
                 {integer(QStringLiteral("id")), notNull(text(QStringLiteral("tipus"), 2)),
                  integer(QStringLiteral("kod")), text(QStringLiteral("kodch"), 20),
                  text(QStringLiteral("nev"), 80)},
                 {},
                 {IndexDef{QStringLiteral("zrk_kod_tipus"),
                           QStringLiteral("zrk_kod"),
                           {QStringLiteral("tipus"), QStringLiteral("kod")}}}},
        TableDef{
            QStringLiteral("zrk_kszt"),
            {notNull(integer(QStringLiteral("szem_id"))),
             integer(QStringLiteral("szemely")),
             text(QStringLiteral("nev"), 40),
             text(QStringLiteral("enev"), 10),
             text(QStringLiteral("nev_vez"), 20),
             text(QStringLiteral("nev_ker1"), 20),
             text(QStringLiteral("nev_ker2"), 20),
             text(QStringLiteral("anev"), 30),
             text(QStringLiteral("anev_vez"), 20),
             text(QStringLiteral("anev_ker1"), 20),
             text(QStringLiteral("anev_ker2"), 20),
             text(QStringLiteral("lnev"), 30),
             text(QStringLiteral("lnev_vez"), 20),
             text(QStringLiteral("lnev_ker1"), 20),
             text(QStringLiteral("lnev_ker2"), 20),
             date(QStringLiteral("szuldat")),
             text(QStringLiteral("adosz"), 10),
             text(QStringLiteral("tajsz"), 10),
             date(QStringLiteral("belep")),
             date(QStringLiteral("kilep")),
             text(QStringLiteral("szamfa"), 1),
             text(QStringLiteral("szamfb"), 1)},
            {QStringLiteral("szem_id")},
            {IndexDef{
                 QStringLiteral("zrk_kszt_szemely"), QStringLiteral("zrk_kszt"), {QStringLiteral("szemely")}},
             IndexDef{
                 QStringLiteral("zrk_kszt_adosz"), QStringLiteral("zrk_kszt"), {QStringLiteral("adosz")}}}},
        payElements(),
        TableDef{QStringLiteral("zrk_jogc"),
                 {notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("szem_id")),
                  integer(QStringLiteral("jogcim")), integer(QStringLiteral("ev")),
                  integer(QStringLiteral("honap")), text(QStringLiteral("ab"), 1),
                  integer(QStringLiteral("kifsz")), integer(QStringLiteral("fokifsz")),
                  amount(QStringLiteral("osszeg"))},
                 {QStringLiteral("id")},
                 {IndexDef{QStringLiteral("zrk_jogc_szem"),
                           QStringLiteral("zrk_jogc"),
                           {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("honap")}}}},
        TableDef{QStringLiteral("zrk_havi"),
                 {integer(QStringLiteral("szem_id")), integer(QStringLiteral("ev")),
                  integer(QStringLiteral("honap"))},
                 {},
                 {IndexDef{QStringLiteral("zrk_havi_szem"),
                           QStringLiteral("zrk_havi"),
                           {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("honap")}}}},
        TableDef{QStringLiteral("zrk_pszak"),
                 {integer(QStringLiteral("azonosito")), integer(QStringLiteral("ev")),
                  integer(QStringLiteral("ho")), text(QStringLiteral("munkarend"), 31),
                  text(QStringLiteral("lezarva"), 1)},
                 {},
                 {}},
        TableDef{QStringLiteral("zrk_ado_gyf"),
                 {integer(QStringLiteral("szem_id")), integer(QStringLiteral("ev"))},
                 {},
                 {}},
    };
    // The sequence table needs exactly one row, as it holds a single counter; starting it at 10000
    // leaves the lower numbers free of drawn ids. The one row of zrk_dual makes a query that
    // selects constants from it return one row. The version is text, so it keeps its written form,
    // but comparing it as text is not numeric: "99.01" would sort after "120.08".
    s.seeds = {
        SeedRows{QStringLiteral("zrk__sys_id_seq"), {QStringLiteral("id")}, {{10000}}},
        SeedRows{QStringLiteral("zrk_dual"), {QStringLiteral("dual")}, {{QStringLiteral("X")}}},
        SeedRows{QStringLiteral("zrk_obj_ver"), {QStringLiteral("szam")}, {{QStringLiteral("120.08")}}},
    };
    return s;
}

// Student employment: client firms, each student's wage per firm and the local staging table of
// records handed over by the outside accounting system; the person's payment place and unit codes
// and the month names of the calendar, which the employee filter and the pick list read.
SchemaStep coreInstance2()
{
    using namespace col;
    SchemaStep s;
    // The staging table adok_kapok takes records as they are handed over, so its dates are text
    // and its names wide. The person table is stricter: nev has 40 characters there against 100
    // here, and szuldat is a real date, so code that carries a record over has to convert and fit
    // the values. A staged record names its firm by ceg_adoszam, not by an id; the column has the
    // same type as adoszam in zrk_ceg, and both are indexed, so the two can be matched directly.
    s.tables = {
        TableDef{QStringLiteral("zrk_ceg"),
                 {notNull(integer(QStringLiteral("id"))), text(QStringLiteral("megnevezes"), 120),
                  text(QStringLiteral("szekhely"), 80), text(QStringLiteral("telephely"), 80),
                  text(QStringLiteral("nytszam"), 40), bigint(QStringLiteral("adoszam")),
                  text(QStringLiteral("ugyintezo"), 50), text(QStringLiteral("telefon_ugyintezo"), 30),
                  bigint(QStringLiteral("ertekhatar"))},
                 {QStringLiteral("id")},
                 {IndexDef{QStringLiteral("zrk_ceg_adoszam"),
                           QStringLiteral("zrk_ceg"),
                           {QStringLiteral("adoszam")}}}},
        TableDef{QStringLiteral("zrk_dyx_kszt"),
                 {notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("szem_id")),
                  integer(QStringLiteral("ceg_id")), bigint(QStringLiteral("besbero")),
                  text(QStringLiteral("besberj"), 1)},
                 {QStringLiteral("id")},
                 // One wage per student and firm.
                 {IndexDef{QStringLiteral("zrk_dyx_kszt_szem_ceg"),
                           QStringLiteral("zrk_dyx_kszt"),
                           {QStringLiteral("szem_id"), QStringLiteral("ceg_id")},
                           true},
                  IndexDef{QStringLiteral("zrk_dyx_kszt_ceg"),
                           QStringLiteral("zrk_dyx_kszt"),
                           {QStringLiteral("ceg_id")}}}},
        TableDef{QStringLiteral("adok_kapok"),
                 {notNull(integer(QStringLiteral("id"))),
                  integer(QStringLiteral("szem_id")),
                  integer(QStringLiteral("szemely")),
                  text(QStringLiteral("s_nev"), 100),
                  integer(QStringLiteral("s_szemely")),
                  text(QStringLiteral("s_szuldat"), 10),
                  integer(QStringLiteral("ev")),
                  integer(QStringLiteral("ho")),
                  bigint(QStringLiteral("ceg_adoszam")),
                  decimal(QStringLiteral("ora"), 9, 2),
                  bigint(QStringLiteral("besbero")),
                  integer(QStringLiteral("nap")),
                  amount(QStringLiteral("rj_levonando")),
                  integer(QStringLiteral("kifh")),
                  integer(QStringLiteral("szerv")),
                  text(QStringLiteral("nev"), 100),
                  text(QStringLiteral("tulajdonsagok"), 40),
                  text(QStringLiteral("adoazon"), 10),
                  text(QStringLiteral("tajsz"), 10),
                  text(QStringLiteral("anev"), 100),
                  text(QStringLiteral("lnev"), 100),
                  text(QStringLiteral("neme"), 1),
                  text(QStringLiteral("szulh"), 100),
                  text(QStringLiteral("szuldat"), 10),
                  text(QStringLiteral("irsz"), 10),
                  text(QStringLiteral("varos"), 100),
                  text(QStringLiteral("utca"), 120),
                  text(QStringLiteral("eirsz"), 10),
                  text(QStringLiteral("evaros"), 100),
                  text(QStringLiteral("eutca"), 120),
                  integer(QStringLiteral("kifmod")),
                  text(QStringLiteral("adojov"), 10),
                  text(QStringLiteral("email"), 100),
                  text(QStringLiteral("bszam"), 40),
                  text(QStringLiteral("allamp"), 10),
                  text(QStringLiteral("belepes"), 10),
                  text(QStringLiteral("kilepes"), 10),
                  integer(QStringLiteral("felvivo_id")),
                  dateTime(QStringLiteral("felvitel_datuma")),
                  integer(QStringLiteral("modosito_id")),
                  text(QStringLiteral("jelleg"), 10),
                  text(QStringLiteral("bszla"), 40),
                  text(QStringLiteral("adojovir"), 10)},
                 {QStringLiteral("id")},
                 {IndexDef{QStringLiteral("adok_kapok_ceg"),
                           QStringLiteral("adok_kapok"),
                           {QStringLiteral("ceg_adoszam")}}}},
    };
    // There is no key or index here, and a database promises no order for rows read without a
    // sort, so a reader that needs the lines in sequence has to sort by sor or datum.
    s.tables.append(TableDef{QStringLiteral("zrk_obj_vervalt"),
                             {integer(QStringLiteral("sor")), dateTime(QStringLiteral("datum")),
                              text(QStringLiteral("szoveg"), 255)},
                             {},
                             {}});
    // These tables exist since the first instance step, so they are extended and not created
    // again. The new columns may be null, because persons and periods already stored have no value
    // for them. A filter that tests kifh or szerv for equality does not find a person whose value
    // is still null.
    s.columns = {
        {QStringLiteral("zrk_kszt"), integer(QStringLiteral("jogvi"))},
        {QStringLiteral("zrk_kszt"), integer(QStringLiteral("kifh"))},
        {QStringLiteral("zrk_kszt"), integer(QStringLiteral("szerv"))},
        {QStringLiteral("zrk_pszak"), text(QStringLiteral("honev"), 20)},
    };
    return s;
}

// The filter's first and last name and every list of persons by name read zrk_kszt in Hungarian
// order; the index serves them on both engines (the collation hu exists on both).
SchemaStep coreInstance3()
{
    SchemaStep s;
    // The collation is part of the index: it helps a query that sorts or compares nev with COLLATE
    // hu, while one that uses the column's default order gets nothing from it. The order itself
    // differs too, since by plain character codes a name starting with Á would come after Z
    // instead of among the names with A. The collation has to exist before this step runs, or
    // creating the index fails.
    s.indexes = {IndexDef{
        QStringLiteral("zrk_kszt_nev"), QStringLiteral("zrk_kszt"), {QStringLiteral("nev COLLATE hu")}}};
    return s;
}

SchemaStep coreInstance4()
{
    SchemaStep s;
    // The producers and readers of a list find one person's rows without reading the whole list.
    s.indexes = {IndexDef{QStringLiteral("zrk_wlist_szem_id"),
                          QStringLiteral("zrk_wlist"),
                          {QStringLiteral("id"), QStringLiteral("szem_id")}}};
    return s;
}

} // namespace database::schema
