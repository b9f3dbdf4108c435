/*
 * Writes a fixed set of literal rows into the common database: rights, groups, grants, one more
 * user and two help texts. The ids are chosen in the code, not read back from the database, so
 * later statements can refer to earlier rows by number. Rights get ids counted up from 101, the
 * groups are 201 and 202, and the added user is 2. The rights step runs before the user step,
 * because the user is put into group 201. Lists of rows go through insertRows, while the single
 * rows use a Query of their own.
 */
#include "core/demo/CoreDemoRows.h"

#include "core/demo/DemoSeeds.h"
#include "core/login/PasswordHash.h"
#include "platform/data/Query.h"

#include <QHash>

#include <utility>

using platform::Query;

namespace demo::seeds {

namespace {

// The rights that the program tests, two groups, and the administrator in the payroll group of the
// demo company. The rights stay off (the instance has no PW_JOGOSULTSAG = "I") until the user turns
// them on.
void seedRights(platform::Connection& common)
{
    // The position in this list decides the id: MENU_TORZS gets 101, MENU_TORZSLISTA 102, and the
    // last entry, SZERVEZET $$1$$, gets 127. A new entry in the middle shifts the ids after it,
    // which does not disturb the grants below because they look ids up by name. The names are read
    // with fromLatin1, so they must stay plain Latin-1; the accented descriptions are
    // QStringLiteral for that reason.
    const QList<std::pair<const char*, QString>> rights{
        {"MENU_TORZS", QStringLiteral("Törzs menü")},
        {"MENU_TORZSLISTA", QStringLiteral("Törzslisták almenü")},
        {"MENU_SZAMFEJTES", QStringLiteral("Számfejtés menü")},
        {"MENU_ZARAS", QStringLiteral("Zárás menü")},
        {"MENU_KIFIZETES", QStringLiteral("Kifizetés menü")},
        {"MENU_KONYVELES", QStringLiteral("Könyvelés menü")},
        {"MENU_LEKERDEZESEK", QStringLiteral("Lekérdezések menü")},
        {"MENU_DYXOR1", QStringLiteral("Diákfoglalkoztatás menü")},
        {"MENU_EVESADAT", QStringLiteral("Éves adatszolgáltatás menü")},
        {"MENU_FELADASOK", QStringLiteral("Export/Import menü")},
        {"MENU_SZERVIZ", QStringLiteral("Szervíz menü")},
        {"MENU_TB", QStringLiteral("TB ellátások almenü")},
        {"ASZEMELYTORZS", QStringLiteral("Személytörzs")},
        {"AJOGCIMTORZS", QStringLiteral("Jogcímtörzs")},
        {"AGYEREKTORZS", QStringLiteral("Gyerektörzs")},
        {"AIDOKERET", QStringLiteral("Időkeret")},
        {"AKODKARB", QStringLiteral("Kódállományok")},
        {"ATBELOZMENY", QStringLiteral("Táppénz előzmények")},
        {"ATAPPENZ", QStringLiteral("Keresőképtelenség")},
        {"AKIFLIS", QStringLiteral("Egyéni elszámoló lap")},
        {"AALAIRO", QStringLiteral("Aláíró lista")},
        {"AOSSZESITO", QStringLiteral("Kifizetési összesítő")},
        {"ACIMLET", QStringLiteral("Címletjegyzék")},
        {"AKIFIZ", QStringLiteral("Feladás pénzintézeteknek")},
        {"AKIFIZMF", QStringLiteral("Meghiúsult munkabérutalások ismételt feladása")},
        {"SZAMFEJTESLEKERDEZO", QStringLiteral("A számfejtés adatai csak lekérdezésre")},
        {"SZERVEZET $$1$$", QStringLiteral("Csak az 1-es szervezeti egység dolgozói")},
    };
    // Each row holds id, name and description, in the order of the names given to insertRows
    // below.
    QList<QVariantList> rightRows;
    QHash<QString, int> rightIds;
    int id = 101;
    for (const auto& [name, description] : rights) {
        // The map takes the id before the next statement uses and increments it, so the map and
        // the inserted row agree.
        rightIds.insert(QString::fromLatin1(name), id);
        rightRows.append({id++, QString::fromLatin1(name), description});
    }
    insertRows(common, QStringLiteral("INSERT INTO zrk_ejog (id, nev, leiras) VALUES (:id, :nev, :leiras)"),
               rightRows, {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("leiras")});

    // seedUsersDemo repeats this number as the literal 201 in its own statement, so the two must
    // change together.
    constexpr int payrollGroup = 201;
    constexpr int queryGroup = 202;
    insertRows(common,
               QStringLiteral("INSERT INTO zrk_csoport (id, nev, leiras) VALUES (:id, :nev, :leiras)"),
               {{payrollGroup, QStringLiteral("Bérszámfejtők"),
                 QStringLiteral("Törzsadatok, számfejtés, zárás és kifizetés")},
                {queryGroup, QStringLiteral("Lekérdezők"),
                 QStringLiteral("A számfejtés megtekintése és a lekérdezések")}},
               {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("leiras")});

    // Pairs of right id and group id, 19 for the payroll group and 4 for the query group,
    // collected first and written in one call. Seven of the rights, MENU_KONYVELES and AIDOKERET
    // among them, are granted to neither group.
    QList<QVariantList> grants;
    // The names must match the list above letter by letter: QHash::value gives 0 for an unknown
    // key, so a misspelt name would compile and produce a grant for right 0.
    for (const char* name :
         {"MENU_TORZS", "MENU_TORZSLISTA", "MENU_SZAMFEJTES", "MENU_ZARAS", "MENU_KIFIZETES",
          "MENU_LEKERDEZESEK", "MENU_TB", "ASZEMELYTORZS", "AJOGCIMTORZS", "AGYEREKTORZS", "AKODKARB",
          "ATBELOZMENY", "ATAPPENZ", "AKIFLIS", "AALAIRO", "AOSSZESITO", "ACIMLET", "AKIFIZ", "AKIFIZMF"})
        grants.append({rightIds.value(QString::fromLatin1(name)), payrollGroup});
    // SZAMFEJTESLEKERDEZO goes to this group alone; by its description it limits the payroll data
    // to viewing, which would not suit the group that does the payroll.
    for (const char* name :
         {"MENU_SZAMFEJTES", "MENU_LEKERDEZESEK", "MENU_TORZSLISTA", "SZAMFEJTESLEKERDEZO"})
        grants.append({rightIds.value(QString::fromLatin1(name)), queryGroup});
    insertRows(common,
               QStringLiteral("INSERT INTO zrk_ejog_csoport (ejog_id, csoport_id) VALUES (:ejog, :csoport)"),
               grants, {QStringLiteral("ejog"), QStringLiteral("csoport")});

    // The user and the pld_id are the literals 1 and 1, and only the group is bound, so this adds
    // exactly one membership.
    Query member(
        common,
        QStringLiteral("INSERT INTO zrk_csoport_user (csoport_id, user_id, pld_id) VALUES (:csoport, 1, 1)"));
    member.bind(QStringLiteral("csoport"), payrollGroup);
    member.execSql();
}

// A second user besides the administrator: a payroll clerk who may open the demo company, member of the
// payroll group there (login KOVACS, password KOVACS1).
void seedUsersDemo(platform::Connection& common)
{
    // The id is fixed at 2 because the two statements after this one name the user by that number.
    // Both switches are written as 'N'.
    Query user(common, QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) "
                                      "VALUES (2, :nev, :u_nev, :u_pwd, 'N', 'N')"));
    // The password passes through HashPassword before it is bound, so the row receives the hash
    // and not the typed text.
    user.bind(QStringLiteral("nev"), QStringLiteral("Kovács Anna"))
        .bind(QStringLiteral("u_nev"), QStringLiteral("KOVACS"))
        .bind(QStringLiteral("u_pwd"), HashPassword(QStringLiteral("KOVACS1")));
    user.execSql();
    // Opening the company and belonging to a group are separate rows. The membership also carries
    // pld_id, so it is recorded for company 1 and says nothing about another one.
    Query(common, QStringLiteral("INSERT INTO zrk_pld_user (pld_id, user_id) VALUES (1, 2)")).execSql();
    Query(common,
          QStringLiteral("INSERT INTO zrk_csoport_user (csoport_id, user_id, pld_id) VALUES (201, 2, 1)"))
        .execSql();
}

// Help texts of the payroll workbench, so "Segítség" and the help buttons have something to show.
void seedHelpTextsDemo(platform::Connection& common)
{
    // Both rows belong to the form USZAMF and differ in mezo_nev. The title, a blank line and the
    // body travel in one string, and the five values of each row follow the order of the names at
    // the end of the call.
    insertRows(
        common,
        QStringLiteral("INSERT INTO zrk_help (form_nev, mezo_nev, sz, m, szoveg) "
                       "VALUES (:form, :mezo, :sz, :m, :szoveg)"),
        {{QStringLiteral("USZAMF"), QStringLiteral(""), 600, 380,
          QStringLiteral("Bérszámfejtés\n\nA bal oldali rácsban válassza ki a dolgozót, a lapokon rögzítse a "
                         "hónap jogcímeit, majd indítsa a számfejtést.")},
         {QStringLiteral("USZAMF"), QStringLiteral("GRID"), 640, 400,
          QStringLiteral("Dolgozók listája\n\nA sor kiválasztásával a dolgozó adatai töltődnek be; a szűrő "
                         "gombbal szűkítheti a listát.")}},
        {QStringLiteral("form"), QStringLiteral("mezo"), QStringLiteral("sz"), QStringLiteral("m"),
         QStringLiteral("szoveg")});
}

} // namespace

// No existing rows are looked for and no transaction is opened here. The tables must therefore not
// yet hold these ids, and whether a failure halfway leaves earlier rows behind depends on the
// caller's transaction.
void seedCoreDemo(platform::Connection& common)
{
    seedRights(common);
    seedUsersDemo(common);
    seedHelpTextsDemo(common);
}

} // namespace demo::seeds
