/*
 * Builds the schema steps of one subsystem as plain data: each function fills a fresh SchemaStep
 * with tables, added columns, indexes or seed rows and returns it, without touching a database or
 * sharing state. The order of the steps matters. dbadminExchange1 adds a column to zrk_fogad_kvd,
 * which dbadminInstance2 declares, so it has to be applied later. The two conversion steps only
 * append columns to tables that no function here declares, so those tables must exist by then.
 */
#include "database/schema/DbadminSchema.h"

namespace database::schema {

// None of the four tables declares a key or an index, so the schema does not keep `id` or `fej_id`
// unique; the code that writes the rows has to. Rows of the child and text tables point to their
// header through `fej_id`, and `sor` gives their order.
SchemaStep dbadminInstance1()
{
    using namespace col;
    // A whole number as a decimal with no fraction digits: number("sor", 4) becomes decimal(sor,
    // 4, 0), which holds at most 9999.
    const auto number = [](const char* name, int digits) {
        return decimal(QString::fromLatin1(name), digits, 0);
    };
    const auto word = [](const char* name, int width) { return text(QString::fromLatin1(name), width); };
    SchemaStep s;
    // notnull is a key word of both engines and stands quoted.
    s.tables = {
        TableDef{QStringLiteral("zrk_obj_fej"),
                 {number("id", 9), number("fej_id", 9), word("tipus", 1), word("nev", 30), word("hiba", 1),
                  word("verzio", 1), number("sor", 9), word("utasit", 1)},
                 {},
                 {}},
        TableDef{QStringLiteral("zrk_obj_gyerek"),
                 {number("id", 9), number("fej_id", 9), number("gyerek_id", 9), number("sor", 4),
                  word("nev", 30), number("tipus", 4), number("hossz", 4), number("tizedes", 4),
                  word("\"notnull\"", 1), word("deflt", 100)},
                 {},
                 {}},
        TableDef{QStringLiteral("zrk_obj_szoveg"),
                 {number("fej_id", 9), number("sor", 4), word("szoveg", 4000)},
                 {},
                 {}},
        TableDef{QStringLiteral("zrk_sys_sa"),
                 {word("saname", 100), word("sapwd", 100), word("sadb", 100), word("olvan", 10)},
                 {},
                 {}},
    };
    return s;
}

// The table has no key, so several rows for the same person and day are accepted. The index starts
// with the year and then the month, which suits reading one month's items.
SchemaStep dbadminInstance2()
{
    using namespace col;
    SchemaStep s;
    // The received time and travel items of a client's file, one row per item with its status.
    s.tables = {TableDef{QStringLiteral("zrk_fogad_kvd"),
                         {text(QStringLiteral("ok"), 1), integer(QStringLiteral("ev")),
                          integer(QStringLiteral("ho")), integer(QStringLiteral("szemely")),
                          integer(QStringLiteral("sorszam")), date(QStringLiteral("datum")),
                          integer(QStringLiteral("ora")), integer(QStringLiteral("mtip")),
                          decimal(QStringLiteral("uzem"), 15, 2), decimal(QStringLiteral("utk"), 15, 2),
                          integer(QStringLiteral("napidij")), integer(QStringLiteral("videk")),
                          integer(QStringLiteral("kulfeur")), integer(QStringLiteral("kulfusd")),
                          integer(QStringLiteral("mozgo")), text(QStringLiteral("kulf"), 20)},
                         {},
                         {IndexDef{QStringLiteral("zrk_fogad_kvd_period"),
                                   QStringLiteral("zrk_fogad_kvd"),
                                   {QStringLiteral("ev"), QStringLiteral("ho")}}}}};
    return s;
}

// Apply this after dbadminInstance2, since it extends that step's table. Seed values match the
// column list by position: the first row gives id 0, name PWMENTES, type C, a null `kod` and
// length 255, so a column added to the list needs a value at the same place in both rows.
SchemaStep dbadminExchange1()
{
    using namespace col;
    SchemaStep s;
    // One row per line of a received pay-item file; `feldolg` is 'I' once the line became pay items.
    s.tables = {
        TableDef{QStringLiteral("zrk_kalk_fogad1"),
                 {integer(QStringLiteral("id")), integer(QStringLiteral("ev")), integer(QStringLiteral("ho")),
                  integer(QStringLiteral("szem_id")), integer(QStringLiteral("szemely")),
                  text(QStringLiteral("nev"), 100), integer(QStringLiteral("jogcim")),
                  decimal(QStringLiteral("osszeg"), 15, 0), text(QStringLiteral("feldolg"), 1)},
                 {QStringLiteral("id")},
                 {IndexDef{QStringLiteral("zrk_kalk_fogad1_period"),
                           QStringLiteral("zrk_kalk_fogad1"),
                           {QStringLiteral("ev"), QStringLiteral("ho")}}}}};
    // A received time item turned into time rows carries 'I'.
    s.columns.append({QStringLiteral("zrk_fogad_kvd"), text(QStringLiteral("feldolg"), 1)});
    // The last backup file and the folder of the server's dump and restore tools.
    s.seeds = {SeedRows{QStringLiteral("zrk_puy"),
                        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"),
                         QStringLiteral("kod"), QStringLiteral("hossz")},
                        {{0, QStringLiteral("PWMENTES"), QStringLiteral("C"), QVariant(), 255},
                         {0, QStringLiteral("PWPG_BIN"), QStringLiteral("C"),
                          QStringLiteral("/usr/lib/postgresql/15/bin"), 100}}}};
    return s;
}

// `ver` has seven digits, two of them after the point, so 99999.99 is the largest value it takes.
SchemaStep dbadminConversion1()
{
    using namespace col;
    SchemaStep s;
    const QString leave = QStringLiteral("zrk_pszab");
    s.columns.append({leave, integer(QStringLiteral("dnap"))});
    s.columns.append({leave, decimal(QStringLiteral("ver"), 7, 2)});
    s.columns.append({leave, integer(QStringLiteral("kezelo"))});
    return s;
}

// Columns are appended without looking at what the tables already hold, unlike in
// efilingReadColumns1, so a name added here must be new to its table. zrk_csp is declared by that
// function, which therefore has to come first.
SchemaStep dbadminConversion2()
{
    using namespace col;
    SchemaStep s;
    // Gives the four `ver` columns below the same type as the one in dbadminConversion1, so a
    // version number fits each of them alike.
    const auto version = [] { return decimal(QStringLiteral("ver"), 7, 2); };
    s.columns.append({QStringLiteral("zrk_cim"), integer(QStringLiteral("id"))});
    s.columns.append({QStringLiteral("zrk_csp"), version()});
    const QString standing = QStringLiteral("zrk_kjt");
    s.columns.append({standing, integer(QStringLiteral("kezeles"))});
    s.columns.append({standing, version()});
    // The operator is text here but an integer in zrk_pszab and zrk_havi, so a value cannot be
    // carried between them without conversion.
    s.columns.append({standing, text(QStringLiteral("kezelo"), 10)});
    const QString funds = QStringLiteral("zrk_ptag");
    s.columns.append({funds, integer(QStringLiteral("szemely"))});
    s.columns.append({funds, text(QStringLiteral("jvk"), 2)});
    s.columns.append({funds, integer(QStringLiteral("rsorsz"))});
    s.columns.append({funds, version()});
    s.columns.append({QStringLiteral("zrk_belap"), version()});

    // The person month's figures that only the older program kept: further bases and amounts, the
    // averages of the year before, four absence periods with their notes, the operator.
    const QString months = QStringLiteral("zrk_havi");
    // The literal's pieces are joined with nothing between them, so each piece but the last must
    // end in a space; without it `akedvr` and `akedvnr` would become one name. Use single spaces
    // only, because split keeps empty parts and a double space would yield a column with no name.
    const QString amounts =
        QStringLiteral("ber bernr adojovir adojovir2 adojovir5 mnyugdij ekedvo ekedvr ekedvnr akedvo akedvr "
                       "akedvnr ak100r ak100nr nyjalhe nyjalhn nyjalht nyjal1 nyjal2 nyjal3 nyjal4 nyjlevk "
                       "nyjlevr nyjlevnr nyjlevhe nyjlevhn nyjlevht nyjlevhk nyjalh majalap majlev euh11 "
                       "euh11alap euh25 euh25alap atloszr atlidor tb_jov tb_adoe nyjalap7 nyjalap1 nyjlevn7 "
                       "nyjlevn1 kifizet startlev15 startlev25 kulonado nber");
    for (const QString& name : amounts.split(QLatin1Char(' ')))
        s.columns.append({months, decimal(name, 15, 2)});
    // Each pass adds four columns with the period number as suffix: period 1 gives kiest1, kiesi1,
    // kiesj1 and jegyz1, and the four passes give sixteen columns.
    for (int period = 1; period <= 4; ++period) {
        s.columns.append({months, date(QStringLiteral("kiest%1").arg(period))});
        s.columns.append({months, date(QStringLiteral("kiesi%1").arg(period))});
        s.columns.append({months, text(QStringLiteral("kiesj%1").arg(period), 1)});
        s.columns.append({months, text(QStringLiteral("jegyz%1").arg(period), 20)});
    }
    s.columns.append({months, text(QStringLiteral("atlkeri"), 1)});
    // These are kept out of the list of amounts because they are integers, not decimals with two
    // places.
    for (const char* name : {"kiesoo", "jkotnap", "csp2", "kezelo"})
        s.columns.append({months, integer(QString::fromLatin1(name))});
    return s;
}

} // namespace database::schema
