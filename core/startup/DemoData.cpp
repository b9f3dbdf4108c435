#include "core/startup/DemoData.h"
#include "core/startup/DemoSeeds.h"

#include "core/login/InstallationSettings.h"
#include "core/login/LoginFiles.h"
#include "core/login/PasswordHash.h"
#include "core/registry/ProgramRegistry.h"
#include "core/session/SessionState.h"
#include "core/startup/Subsystems.h"
#include "database/SchemaBuilder.h"
#include "database/SchemaModel.h"
#include "database/procedures/reference/ReferenceProcedures.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "reference/schedules/TimeFrames.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QVariant>

#include <stdexcept>
#include <utility>

using platform::Query;

namespace demo {

namespace seeds {

void insertRows(platform::Connection& connection, const QString& sql, const QList<QVariantList>& rows,
                const QStringList& names)
{
    for (const QVariantList& row : rows) {
        Query q(connection, sql);
        for (int i = 0; i < names.size(); ++i)
            q.bind(names.at(i), row.at(i));
        q.execSql();
    }
}

} // namespace seeds

namespace {

using namespace seeds;

// The rights that the program tests, two groups, and the administrator in the payroll group of the
// demo company. The rights stay off (the instance has no PW_JOGOSULTSAG = "I") until the user turns
// them on.
void seedRights(platform::Connection& common)
{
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
    QList<QVariantList> rightRows;
    QHash<QString, int> rightIds;
    int id = 101;
    for (const auto& [name, description] : rights) {
        rightIds.insert(QString::fromLatin1(name), id);
        rightRows.append({id++, QString::fromLatin1(name), description});
    }
    insertRows(common, QStringLiteral("INSERT INTO zrk_ejog (id, nev, leiras) VALUES (:id, :nev, :leiras)"),
               rightRows, {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("leiras")});

    constexpr int payrollGroup = 201;
    constexpr int queryGroup = 202;
    insertRows(common,
               QStringLiteral("INSERT INTO zrk_csoport (id, nev, leiras) VALUES (:id, :nev, :leiras)"),
               {{payrollGroup, QStringLiteral("Bérszámfejtők"),
                 QStringLiteral("Törzsadatok, számfejtés, zárás és kifizetés")},
                {queryGroup, QStringLiteral("Lekérdezők"),
                 QStringLiteral("A számfejtés megtekintése és a lekérdezések")}},
               {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("leiras")});

    QList<QVariantList> grants;
    for (const char* name :
         {"MENU_TORZS", "MENU_TORZSLISTA", "MENU_SZAMFEJTES", "MENU_ZARAS", "MENU_KIFIZETES",
          "MENU_LEKERDEZESEK", "MENU_TB", "ASZEMELYTORZS", "AJOGCIMTORZS", "AGYEREKTORZS", "AKODKARB",
          "ATBELOZMENY", "ATAPPENZ", "AKIFLIS", "AALAIRO", "AOSSZESITO", "ACIMLET", "AKIFIZ", "AKIFIZMF"})
        grants.append({rightIds.value(QString::fromLatin1(name)), payrollGroup});
    for (const char* name :
         {"MENU_SZAMFEJTES", "MENU_LEKERDEZESEK", "MENU_TORZSLISTA", "SZAMFEJTESLEKERDEZO"})
        grants.append({rightIds.value(QString::fromLatin1(name)), queryGroup});
    insertRows(common,
               QStringLiteral("INSERT INTO zrk_ejog_csoport (ejog_id, csoport_id) VALUES (:ejog, :csoport)"),
               grants, {QStringLiteral("ejog"), QStringLiteral("csoport")});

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
    Query user(common, QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) "
                                      "VALUES (2, :nev, :u_nev, :u_pwd, 'N', 'N')"));
    user.bind(QStringLiteral("nev"), QStringLiteral("Kovács Anna"))
        .bind(QStringLiteral("u_nev"), QStringLiteral("KOVACS"))
        .bind(QStringLiteral("u_pwd"), HashPassword(QStringLiteral("KOVACS1")));
    user.execSql();
    Query(common, QStringLiteral("INSERT INTO zrk_pld_user (pld_id, user_id) VALUES (1, 2)")).execSql();
    Query(common,
          QStringLiteral("INSERT INTO zrk_csoport_user (csoport_id, user_id, pld_id) VALUES (201, 2, 1)"))
        .execSql();
}

// Help texts of the payroll workbench, so "Segítség" and the help buttons have something to show.
void seedHelpTextsDemo(platform::Connection& common)
{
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

void seedCommon(platform::Connection& common, const QString& instanceDb)
{
    platform::TransactionGuard transaction(common);
    Query user(common, QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) "
                                      "VALUES (1, :nev, :u_nev, :u_pwd, 'N', 'I')"));
    user.bind(QStringLiteral("nev"), QStringLiteral("Demo Rendszergazda"))
        .bind(QStringLiteral("u_nev"), AdminLogin)
        .bind(QStringLiteral("u_pwd"), HashPassword(AdminPassword));
    user.execSql();
    Query instance(
        common,
        QStringLiteral("INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES (1, :pld, :fiznev, 'N')"));
    instance.bind(QStringLiteral("pld"), InstanceName).bind(QStringLiteral("fiznev"), instanceDb);
    instance.execSql();
    Query(common, QStringLiteral("INSERT INTO zrk_pld_user (pld_id, user_id) VALUES (1, 1)")).execSql();
    seedRights(common);
    seedUsersDemo(common);
    seedHelpTextsDemo(common);
    // The common id counter starts above every demo row, so the registers' new rows get free ids.
    Query(common, QStringLiteral("INSERT INTO zrk_param (kod, nev, ertek) VALUES ('ZRK', 'ID', '1000')"))
        .execSql();
    transaction.commit();
}

void seedInstance(platform::Connection& db)
{
    platform::TransactionGuard transaction(db);

    // Company and current period. Ids stay below the id sequence's first value.
    const QList<Setting> settings{
        {"PWNAPEV", "N", QString::number(PeriodYear), 4},
        {"PWNAPHO", "N", QString::number(PeriodMonth), 2},
        {"PWHN", "C", InstanceName, 80},
        {"PWCIMI", "C", QStringLiteral("1051"), 4},
        {"PWCCIMI", "C", QStringLiteral("1051"), 4},
        {"PWCIMV", "C", QStringLiteral("Budapest"), 20},
        {"PWCCIMV", "C", QStringLiteral("Budapest"), 20},
        {"PWCIMU", "C", QStringLiteral("Nádor utca 7."), 30},
        {"PWCCIMU", "C", QStringLiteral("Nádor utca 7."), 30},
        {"PWADO", "C", QStringLiteral("12345676241"), 14},
    };
    QList<QVariantList> settingRows;
    int id = 1;
    for (const Setting& s : settings)
        settingRows.append(
            {id++, QString::fromLatin1(s.key), QString::fromLatin1(s.type), s.value, s.length});
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (:id, :nev, :tipus, :kod, :hossz)"),
        settingRows,
        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"), QStringLiteral("kod"),
         QStringLiteral("hossz")});

    // Codes: paying places, organisational units, occupations, a bank with its account row.
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (:id, :tipus, :kod, :nev)"),
               {{101, QStringLiteral("K"), 1, QStringLiteral("Központ")},
                {102, QStringLiteral("K"), 2, QStringLiteral("Győri telephely")},
                {103, QStringLiteral("S"), 1, QStringLiteral("Bérügy")},
                {104, QStringLiteral("S"), 2, QStringLiteral("Gyártás")},
                {105, QStringLiteral("S"), 3, QStringLiteral("Értékesítés")},
                {106, QStringLiteral("F"), 3611, QStringLiteral("Könyvelő")},
                {107, QStringLiteral("F"), 4122, QStringLiteral("Bérelszámoló")},
                {108, QStringLiteral("F"), 8211, QStringLiteral("Gépi forgácsoló")},
                {109, QStringLiteral("BA"), 1, QStringLiteral("OTP Bank Nyrt.")},
                {109, QStringLiteral("BB"), 1, QStringLiteral("11773016-00000000-00000000")}},
               {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"), QStringLiteral("nev")});
    // Working-time frame kinds with their months, country codes and a pension fund.
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, kodch, nev) VALUES (:id, :tipus, :kod, :kodch, :nev)"),
        {{110, QStringLiteral("IK"), 1, QStringLiteral("1"), QStringLiteral("Havi keret")},
         {111, QStringLiteral("IK"), 2, QStringLiteral("4"), QStringLiteral("Négyhavi keret")},
         {112, QStringLiteral("OR"), QVariant(), QStringLiteral("HU"), QStringLiteral("Magyarország")},
         {113, QStringLiteral("OR"), QVariant(), QStringLiteral("AT"), QStringLiteral("Ausztria")},
         {114, QStringLiteral("OR"), QVariant(), QStringLiteral("SK"), QStringLiteral("Szlovákia")}},
        {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"), QStringLiteral("kodch"),
         QStringLiteral("nev")});
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_ptar (penztar, nev, bszam, szla, ankod, id, ver, kezelo) "
                       "VALUES (:penztar, :nev, :bszam, :szla, :ankod, :id, '0', '99')"),
        {{QStringLiteral("0012"), QStringLiteral("Demo Önkéntes Nyugdíjpénztár"),
          QStringLiteral("117730160000000000000000"), QStringLiteral("123456"), QStringLiteral("146"), 115}},
        {QStringLiteral("penztar"), QStringLiteral("nev"), QStringLiteral("bszam"), QStringLiteral("szla"),
         QStringLiteral("ankod"), QStringLiteral("id")});

    // Persons in the active staff, with tax and social-security numbers whose check digits are right.
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, nev_vez, nev_ker1, szuldat, adosz, tajsz, "
            "belep, jogvi, szamfa, szamfb) VALUES (:szem_id, :szemely, :nev, :vez, :ker, :szuldat, "
            ":adosz, :tajsz, :belep, 1, 'N', 'N')"),
        {{1, 1, QStringLiteral("Kovács Anna"), QStringLiteral("Kovács"), QStringLiteral("Anna"),
          QDate(1980, 5, 17), QStringLiteral("8414091016"), QStringLiteral("123456788"), QDate(2015, 3, 1)},
         {2, 2, QStringLiteral("Nagy Péter"), QStringLiteral("Nagy"), QStringLiteral("Péter"),
          QDate(1992, 11, 3), QStringLiteral("8459621022"), QStringLiteral("234567812"), QDate(2020, 9, 1)},
         {3, 3, QStringLiteral("Szabó Éva"), QStringLiteral("Szabó"), QStringLiteral("Éva"),
          QDate(1975, 2, 28), QStringLiteral("8395041039"), QStringLiteral("345678128"), QDate(2010, 1, 15)}},
        {QStringLiteral("szem_id"), QStringLiteral("szemely"), QStringLiteral("nev"), QStringLiteral("vez"),
         QStringLiteral("ker"), QStringLiteral("szuldat"), QStringLiteral("adosz"), QStringLiteral("tajsz"),
         QStringLiteral("belep")});

    seedPayElements(db);

    // The general calendar of the current and the next year.
    seedCalendar(db, PeriodYear, 400);
    seedCalendar(db, PeriodYear + 1, 420);

    seedStudentEmployment(db);
    seedEfilingDemo(db);
    seedSchedulesDemo(db);
    seedPersonnelDemo(db);
    seedPersonRecordDemo(db);
    seedContactsDemo(db);
    seedPayrollDemo(db, PeriodYear, PeriodMonth);
    seedDependantsDemo(db);
    seedLeaveDemo(db, PeriodYear);
    seedFilingDemo(db);
    seedClosingDemo(db);
    seedWorkbenchDemo(db, PeriodYear, PeriodMonth);
    seedTransferDemo(db);
    seedTimeDemo(db, PeriodYear, PeriodMonth);
    seedRunDemo(db, PeriodYear, PeriodMonth);
    seedClosingAdminDemo(db);
    seedRecordTablesDemo(db, PeriodYear);
    seedPresetDemo(db);
    seedSickPayDemo(db, PeriodYear, PeriodMonth);
    seedSickBaseDemo(db);
    seedLauncherDemo(db, PeriodYear);
    seedOverviewDemo(db, PeriodYear);
    seedPayeeDemo(db);

    transaction.commit();
}

} // namespace

bool WriteEmbeddedIni(const QString& folder)
{
    QFile file(QDir(folder).filePath(ConnectionIni::fileName()));
    if (file.exists())
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    // Server empty (SQLite files in data/), the common database, login and password unused by SQLite,
    // the instance of the query-only start.
    const QString line =
        QStringList{QString(), ConnectionIni::defaultCommonDb(), QString(), QString(), InstanceName}.join(
            QStringLiteral("$$"));
    file.write(line.toUtf8() + "\r\n");
    return file.flush();
}

void CreateDemoDatabases(const QString& folder, const QString& instanceDb)
{
    const InstallationSettings settings(folder);
    const std::optional<ConnectionIni> ini = ReadConnectionIni(folder, settings);
    if (!ini)
        throw std::runtime_error("no " + ConnectionIni::fileName().toStdString() + " in " +
                                 folder.toStdString());
    platform::DataLocation::setDefaultFolder(QDir(folder).filePath(QStringLiteral("data")));

    const QString serverString =
        BuildConnectionString(ini->server, QStringLiteral("master"), ini->sqlLogin, ini->sqlPassword);
    const platform::DatabaseServer server(serverString);
    for (const QString& name : {ini->commonDb, instanceDb}) {
        if (server.exists(name))
            throw std::runtime_error("the database " + name.toStdString() + " exists already");
    }

    database::createDatabase(serverString, ini->commonDb, database::commonSchema());
    try {
        database::createDatabase(serverString, instanceDb, database::instanceSchema());
        // The rows are written as the program writes them, its procedures run from its registry.
        ProgramRegistry registry;
        RegisterSubsystems(registry);
        {
            platform::Connection common(server.connectionStringFor(ini->commonDb));
            common.setProcedures(&registry.procedures());
            common.open();
            seedCommon(common, instanceDb);
        }
        platform::Connection instance(server.connectionStringFor(instanceDb));
        instance.setProcedures(&registry.procedures());
        instance.open();
        seedInstance(instance);
    } catch (...) {
        for (const QString& name : {instanceDb, ini->commonDb}) {
            try {
                server.drop(name);
            } catch (...) {
                // Keep the first error.
            }
        }
        throw;
    }
}

} // namespace demo
