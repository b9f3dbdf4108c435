#include "core/startup/DemoData.h"

#include "core/login/InstallationSettings.h"
#include "core/login/LoginFiles.h"
#include "core/login/PasswordHash.h"
#include "core/session/SessionState.h"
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

namespace {

struct Setting {
    const char* key;
    const char* type;
    QString value;
    int length;
};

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
    insertRows(common,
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
    Query instance(common, QStringLiteral("INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES (1, :pld, :fiznev, 'N')"));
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

// Student employment: two client firms, a student at each, and one staged hours record of the
// outside system; the persons' paying places, units and open exit dates, which the employee filter
// reads; the filter's firm row switched on.
void seedStudentEmployment(platform::Connection& db)
{
    const QStringList personColumns{QStringLiteral("szem_id"), QStringLiteral("kifh"), QStringLiteral("szerv"),
                                    QStringLiteral("kilep")};
    insertRows(db, QStringLiteral("UPDATE zrk_kszt SET kifh = :kifh, szerv = :szerv, kilep = :kilep WHERE szem_id = :szem_id"),
               {{1, 1, 1, QDate(9999, 12, 31)}, {2, 2, 2, QDate(9999, 12, 31)}, {3, 1, 3, QDate(9999, 12, 31)}},
               personColumns);
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_ceg (id, megnevezes, szekhely, telephely, adoszam, ugyintezo, ertekhatar) "
                              "VALUES (:id, :megnevezes, :szekhely, :telephely, :adoszam, :ugyintezo, :ertekhatar)"),
               {{301, QStringLiteral("Alma Kft."), QStringLiteral("1117 Budapest, Fehérvári út 12."),
                 QStringLiteral("1117 Budapest, Fehérvári út 12."), 10000001LL, QStringLiteral("Tóth Gábor"), 200000},
                {302, QStringLiteral("Körte Bt."), QStringLiteral("9021 Győr, Baross Gábor út 5."),
                 QStringLiteral("9021 Győr, Baross Gábor út 5."), 10000002LL, QStringLiteral("Fehér Judit"), 150000}},
               {QStringLiteral("id"), QStringLiteral("megnevezes"), QStringLiteral("szekhely"), QStringLiteral("telephely"),
                QStringLiteral("adoszam"), QStringLiteral("ugyintezo"), QStringLiteral("ertekhatar")});
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_dyx_kszt (id, szem_id, ceg_id, besbero, besberj) "
                              "VALUES (:id, :szem_id, :ceg_id, :besbero, 'O')"),
               {{311, 2, 301, 1800}, {312, 3, 302, 2100}},
               {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("ceg_id"), QStringLiteral("besbero")});
    insertRows(db,
               QStringLiteral("INSERT INTO adok_kapok (id, szem_id, szemely, ev, ho, ceg_adoszam, ora, besbero, nev, adoazon, "
                              "tulajdonsagok) VALUES (:id, 2, 2, :ev, :ho, 10000001, 42, 1800, :nev, :adoazon, :tulajdonsagok)"),
               {{321, PeriodYear, PeriodMonth, QStringLiteral("Nagy Péter"), QStringLiteral("8459621022"),
                 QStringLiteral("00") + QString(30, QLatin1Char('0'))}},
               {QStringLiteral("id"), QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("nev"),
                QStringLiteral("adoazon"), QStringLiteral("tulajdonsagok")});
    insertRows(db, QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (:id, 'PWKSZTSZ1', 'C', 'CEG', 10)"),
               {{331}}, {QStringLiteral("id")});
}

// The persons' full records (the monthly return's demo gives their sex, birth place, citizenship and flag
// strings): mother's and birth names, addresses, schedules, the month rows of the current year, the
// year row, the payment-place, unit and occupation series, the own bank accounts; the company's
// registration numbers and bank account, a few program parameters and the contribution defaults of the
// five kinds of new employee.
void seedPersonnelDemo(platform::Connection& db)
{
    const QDate open(9999, 12, 31);
    struct Person {
        int id;
        const char* mother;
        const char* birthName;
        int kifh;
        int szerv;
        const char* feor;
        const char* postcode;
        const char* town;
        const char* street;
        int wage;
        const char* account;
    };
    const Person persons[] = {
        {1, "Fekete Ilona", "Kovács Anna", 1, 1, "4122", "1139", "Budapest",
         "Váci út 81. II. em. 5.", 612000, "117730166000000000000006"},
        {2, "Horváth Erzsébet", "Nagy Péter", 2, 2, "8211", "9024", "Győr", "Szent István út 12.",
         498000, "1177301660000006"},
        {3, "Tóth Mária", "Kiss Éva", 1, 3, "3611", "2040", "Budaörs",
         "Szabadság út 143/B.", 705000, "116000066000000012345672"},
    };
    for (const Person& p : persons) {
        Query person(db, QStringLiteral(
                             "UPDATE zrk_kszt SET anev = :anev, lnev = :lnev, allom = '0', mrendn = 8, mrendr = 8, munkarend = 1, "
                             "feor = :feor, acimi = :irsz, acimv = :varos, acimu = :utca, alkmin2 = '1101', ekho = '0', ev = :ev, dnap = 1, ver = 1, "
                             "kezelo = 1, aktkif = 1, bszamf = 0, a08 = 'I0N', "
                             "tartozik = 'N', crd = :crd, cru = '1' WHERE szem_id = :id"));
        person.bind(QStringLiteral("anev"), QString::fromUtf8(p.mother))
            .bind(QStringLiteral("lnev"), QString::fromUtf8(p.birthName))
            .bind(QStringLiteral("feor"), QString::fromLatin1(p.feor))
            .bind(QStringLiteral("irsz"), QString::fromLatin1(p.postcode))
            .bind(QStringLiteral("varos"), QString::fromUtf8(p.town))
            .bind(QStringLiteral("utca"), QString::fromUtf8(p.street))
            .bind(QStringLiteral("ev"), PeriodYear)
            .bind(QStringLiteral("crd"), QDateTime(QDate(PeriodYear, 1, 2), QTime(8, 0)))
            .bind(QStringLiteral("id"), p.id);
        person.execSql();

        Query months(
            db,
            QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, besbero, besberj, mrendn, mrendr, "
                           "jogvi, allom, dej_s, dep_s, dnj_s, dtb_s, mnj_s, dio, adomod, adojo, adojo5, "
                           "szemely, ver) VALUES (:id, :ev, :ho, :ber, 'H', 8, 8, 1, 0, 7, 3, 10, 18.5, 13, "
                           "'NNNNNNNN', 'I', 'I', 'N', :id, 1)"));
        Query bases(
            db, QStringLiteral(
                    "INSERT INTO zrk_havi (id, szem_id, ev, honap, ver) VALUES (:rid, :id, :ev, :ho, 1)"));
        for (int month = 1; month <= 12; ++month) {
            months.bind(QStringLiteral("id"), p.id)
                .bind(QStringLiteral("ev"), PeriodYear)
                .bind(QStringLiteral("ho"), month)
                .bind(QStringLiteral("ber"), p.wage);
            months.execSql();
            bases.bind(QStringLiteral("rid"), 600 + p.id * 20 + month)
                .bind(QStringLiteral("id"), p.id)
                .bind(QStringLiteral("ev"), PeriodYear)
                .bind(QStringLiteral("ho"), month);
            bases.execSql();
        }
        insertRows(db,
                   QStringLiteral("INSERT INTO zrk_havih (id, szem_id, ev, ver) VALUES (:rid, :id, :ev, 1)"),
                   {{600 + p.id * 20, p.id, PeriodYear}},
                   {QStringLiteral("rid"), QStringLiteral("id"), QStringLiteral("ev")});

        Query series(db, QStringLiteral(
                             "INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch2, tol, ig, crd, cru) "
                             "SELECT :rid, szem_id, :tipus, :kod, :nev, belep, :ig, :crd, '1' FROM zrk_kszt "
                             "WHERE szem_id = :id"));
        const std::pair<const char*, const char*> kinds[] = {
            {"K", "Kifizető hely"}, {"S", "Szervezeti egység"}, {"F", "FEOR"}};
        const int codes[] = {p.kifh, p.szerv, QString::fromLatin1(p.feor).toInt()};
        for (int k = 0; k < 3; ++k) {
            series.bind(QStringLiteral("rid"), 600 + p.id * 20 + 13 + k)
                .bind(QStringLiteral("tipus"), QString::fromLatin1(kinds[k].first))
                .bind(QStringLiteral("kod"), codes[k])
                .bind(QStringLiteral("nev"), QString::fromUtf8(kinds[k].second))
                .bind(QStringLiteral("ig"), open)
                .bind(QStringLiteral("crd"), QDateTime(QDate(PeriodYear, 1, 2), QTime(8, 0)))
                .bind(QStringLiteral("id"), p.id);
            series.execSql();
        }
        insertRows(
            db,
            QStringLiteral("INSERT INTO zrk_cim (szem_id, tipus, irsz, varos, utca, hazszam) "
                           "VALUES (:id, 'AL', :irsz, :varos, :utca, '')"),
            {{p.id, QString::fromLatin1(p.postcode), QString::fromUtf8(p.town), QString::fromUtf8(p.street)}},
            {QStringLiteral("id"), QStringLiteral("irsz"), QStringLiteral("varos"), QStringLiteral("utca")});
        insertRows(
            db,
            QStringLiteral(
                "INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam, bank, crd, cru) "
                "SELECT :rid, szem_id, 1, nev, acimi, acimv, acimu, :bszam, 1, crd, cru FROM zrk_kszt "
                "WHERE szem_id = :id"),
            {{600 + p.id * 20 + 16, QString::fromLatin1(p.account), p.id}},
            {QStringLiteral("rid"), QStringLiteral("bszam"), QStringLiteral("id")});
    }

    // The company's registration numbers and switches, and a few program parameters.
    const QList<Setting> settings{
        {"PWMNB", "C", QStringLiteral("117730166000000000000006"), 24},
        {"PWTBSZ", "C", QStringLiteral("123456789"), 14},
        {"PWKSH", "C", QStringLiteral("12345676-6201-113-01"), 17},
        {"PWTEAOR", "C", QStringLiteral("6201"), 8},
        {"PWFK", "C", QStringLiteral("N"), 1},
        {"PWTB", "C", QStringLiteral("I"), 1},
        {"PWKIVA", "C", QStringLiteral("N"), 1},
        {"PWIDOKERETES", "C", QStringLiteral("N"), 1},
        {"PWCOVID20", "C", QStringLiteral("____________"), 12},
        {"PWCOVID20_2", "C", QStringLiteral("____________"), 12},
        {"PWAUTOT", "C", QStringLiteral("I"), 1},
        {"PWAUTOTTOL", "N", QStringLiteral("100"), 6},
        {"PWLI_BANK_FAJLFORMA", "C", QStringLiteral("1"), 1},
        {"PWLI_BANK_KODLAP", "C", QStringLiteral("1250"), 4},
        {"PWLI_ELSZCA", "C", QStringLiteral("I"), 1},
    };
    // Keys whose rows come with the database only get their value; the others are added.
    QSet<QString> seededKeys;
    Query seeded(db, QStringLiteral("SELECT nev FROM zrk_puy"));
    seeded.open();
    for (; !seeded.eof(); seeded.next())
        seededKeys.insert(seeded.field(QStringLiteral("nev")).asString().trimmed());
    QList<QVariantList> settingRows;
    QList<QVariantList> seededValues;
    int id = 640;
    for (const Setting& s : settings) {
        if (seededKeys.contains(QString::fromLatin1(s.key)))
            seededValues.append({QString::fromLatin1(s.key), s.value});
        else
            settingRows.append(
                {id++, QString::fromLatin1(s.key), QString::fromLatin1(s.type), s.value, s.length});
    }
    insertRows(db, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE nev = :nev"), seededValues,
               {QStringLiteral("nev"), QStringLiteral("kod")});
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (:id, :nev, :tipus, :kod, :hossz)"),
        settingRows,
        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"), QStringLiteral("kod"),
         QStringLiteral("hossz")});

    // Contribution defaults of new employees (2024 rates): the kinds in staff pay the employee's social
    // security contribution and the employer the social contribution tax; pensioners pay no pension part.
    QList<QVariantList> defaults;
    for (int kind = 1; kind <= 5; ++kind) {
        const bool pensioner = kind == 3 || kind == 4;
        const auto key = [kind](const char* suffix) {
            return QStringLiteral("PW%1%2").arg(kind).arg(QString::fromLatin1(suffix));
        };
        defaults << QVariantList{key("DTB_S"), pensioner ? QStringLiteral("0") : QStringLiteral("18.5")}
                 << QVariantList{key("MNJ_S"), pensioner ? QStringLiteral("0") : QStringLiteral("13")}
                 << QVariantList{key("AADOJO"), QStringLiteral("N")}
                 << QVariantList{key("ALKMIN"), kind == 5 ? QStringLiteral("25") : QStringLiteral("20")}
                 << QVariantList{key("ALKMIN2"), QStringLiteral("1101")};
    }
    insertRows(db, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE nev = :nev"), defaults,
               {QStringLiteral("nev"), QStringLiteral("kod")});
}

// Easter Sunday of a year (Gregorian calendar).
QDate easterSunday(int year)
{
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return {year, month, day};
}

// The general calendar of a year: weekends are rest days, the public holidays holidays, every other day
// a normal working day; the current year carries its minimum wages.
void seedCalendar(platform::Connection& db, int year, int firstId)
{
    const QDate easter = easterSunday(year);
    QList<QDate> holidays{easter.addDays(-2), easter.addDays(1), easter.addDays(50)};
    for (const auto& [month, day] : {std::pair{1, 1}, {3, 15}, {5, 1}, {8, 20}, {10, 23}, {11, 1}, {12, 25}, {12, 26}})
        holidays.append(QDate(year, month, day));
    const QStringList monthNames{QStringLiteral("Január"), QStringLiteral("Február"), QStringLiteral("Március"),
                                 QStringLiteral("Április"), QStringLiteral("Május"), QStringLiteral("Június"),
                                 QStringLiteral("Július"), QStringLiteral("Augusztus"), QStringLiteral("Szeptember"),
                                 QStringLiteral("Október"), QStringLiteral("November"), QStringLiteral("December")};
    Query q(db, QStringLiteral("INSERT INTO zrk_pszak (id, azonosito, azonosito_nev, ev, ho, honev, munkarend, napnm, naprm, "
                               "napp, napu, hohatar, lezarva, feladva, minber, garber) VALUES (:id, 0, :nev, :ev, :ho, :honev, "
                               ":m, :nm, 0, :p, :u, 0, 'N', 'N', :minber, :garber)"));
    for (int month = 1; month <= 12; ++month) {
        QString munkarend;
        int normal = 0;
        int rest = 0;
        int holiday = 0;
        for (QDate day(year, month, 1); day.month() == month; day = day.addDays(1)) {
            if (holidays.contains(day)) {
                munkarend += QLatin1Char('U');
                ++holiday;
            } else if (day.dayOfWeek() >= 6) {
                munkarend += QLatin1Char('P');
                ++rest;
            } else {
                munkarend += QLatin1Char('M');
                ++normal;
            }
        }
        const bool current = year == PeriodYear;
        q.bind(QStringLiteral("id"), firstId + month)
            .bind(QStringLiteral("nev"), QStringLiteral("Naptár szerinti munkarend"))
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("honev"), monthNames.at(month - 1))
            .bind(QStringLiteral("m"), munkarend)
            .bind(QStringLiteral("nm"), normal)
            .bind(QStringLiteral("p"), rest)
            .bind(QStringLiteral("u"), holiday)
            .bind(QStringLiteral("minber"), current ? QVariant(266800) : QVariant())
            .bind(QStringLiteral("garber"), current ? QVariant(326000) : QVariant())
            .execSql();
    }
}

// The monthly 08 return of the current period: the 08 columns of the persons, the file-name prefix
// and contact settings, a row catalogue and field map of the few rows used, and each person's sheet
// rows, so that the file writer can write the return. The field map is a stand-in for the one the
// authority publishes, which a real installation loads.
void seedEfilingDemo(platform::Connection& db)
{
    // The file-name prefix of the return; the company's street address and contact person, whose rows
    // come with the database.
    insertRows(db, QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (60, 'PW08_XML_ELOTAG', 'C', :kod, 80)"),
               {{QStringLiteral("bevallas_")}}, {QStringLiteral("kod")});
    insertRows(db, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE nev = :nev"),
               {{QStringLiteral("PWCIMUTCA"), QStringLiteral("Nádor")},
                {QStringLiteral("PWCIMKJ"), QStringLiteral("utca")},
                {QStringLiteral("PWCIMHSZ"), QStringLiteral("7.")},
                {QStringLiteral("PWK_SZEM"), QStringLiteral("Kovács Anna")},
                {QStringLiteral("PWK_TEL"), QStringLiteral("+36 1 555 0100")}},
               {QStringLiteral("nev"), QStringLiteral("kod")});

    insertRows(db, QStringLiteral("UPDATE zrk_kszt SET neme = :neme, allamp = 'HU', szulh = :szulh, dio = 'NNNNNNNNN', "
                                  "alkmin0 = '1', alkmin1 = '20', a08ba = 0 WHERE szem_id = :szem_id"),
               {{1, QStringLiteral("2"), QStringLiteral("Budapest")},
                {2, QStringLiteral("1"), QStringLiteral("Győr")},
                {3, QStringLiteral("2"), QStringLiteral("Pécs")}},
               {QStringLiteral("szem_id"), QStringLiteral("neme"), QStringLiteral("szulh")});

    // Rows 301 (tax base), 512 (contribution base) and 563 (days insured), on pages 40, 80 and 90.
    const struct {
        int row;
        int page;
        const char* letter;
    } rows[] = {{301, 40, "B"}, {512, 80, "F"}, {563, 90, "G"}};
    for (const auto& r : rows) {
        insertRows(db, QStringLiteral("INSERT INTO zrk_0608_b (ev, lap, sor, szoveg) VALUES (:ev, :lap, :sor, :szoveg)"),
                   {{PeriodYear, r.page, r.row, QStringLiteral("%1. sor").arg(r.row)}},
                   {QStringLiteral("ev"), QStringLiteral("lap"), QStringLiteral("sor"), QStringLiteral("szoveg")});
        for (int column = 1; column <= 12; ++column)
            insertRows(db, QStringLiteral("INSERT INTO zrk_0608_xml (ev, nyomtatvany, kod, sor, oszlop, eazon) "
                                          "VALUES (:ev, :ny, :kod, :sor, :oszlop, :eazon)"),
                       {{PeriodYear, QStringLiteral("%1M").arg(PeriodYear % 100 * 100 + 8, 4, 10, QLatin1Char('0')),
                         r.row * 100 + column, r.row, column,
                         QStringLiteral("0") + QLatin1String(r.letter) + QStringLiteral("0001D") +
                             QString::number(r.row) + QChar(u'A' + column - 1) + QStringLiteral("A")}},
                       {QStringLiteral("ev"), QStringLiteral("ny"), QStringLiteral("kod"), QStringLiteral("sor"),
                        QStringLiteral("oszlop"), QStringLiteral("eazon")});
    }
    const struct {
        int person;
        qint64 wage;
    } wages[] = {{1, 620000}, {2, 485000}, {3, 540000}};
    for (const auto& w : wages)
        insertRows(db, QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor, ertek_1, ertek_2, ertek_3) "
                                      "VALUES (:szem, :ev, :ho, 1, :sor, :e1, :e2, :e3)"),
                   {{w.person, PeriodYear, PeriodMonth, 301, 11, w.wage, w.wage * 15 / 100},
                    {w.person, PeriodYear, PeriodMonth, 512, w.wage, QVariant(), QVariant()},
                    {w.person, PeriodYear, PeriodMonth, 563, QVariant(), QVariant(), 31}},
                   {QStringLiteral("szem"), QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("sor"),
                    QStringLiteral("e1"), QStringLiteral("e2"), QStringLiteral("e3")});
}

// Positions marked 'I' in a flag string of the given length filled with '_'; the listed positions
// outside the marks become 'N' (as the time-factor dialog writes the time codes it shows).
QString marks(int length, const QList<int>& yes, const QList<int>& no = {})
{
    QString s(length, QLatin1Char('_'));
    for (int p : no)
        s[p - 1] = QLatin1Char('N');
    for (int p : yes)
        s[p - 1] = QLatin1Char('I');
    return s;
}

// A pay-element master a payroll office expects to find: earnings, absence pay, taxes, contributions,
// deductions and the bank transfer, each with its calculation, grouping, posting and reporting flags,
// and the setting that names the bank-transfer element.
void seedPayElements(platform::Connection& db)
{
    const QList<int> shownTimeCodes{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28,
                                    31, 32, 35, 41, 42, 43, 51, 52, 53, 56, 61, 62, 63, 64, 65, 66, 67, 68,
                                    71, 72, 73, 74, 75, 76, 77, 78, 79, 81, 82, 83, 84, 89, 91, 92, 93};
    const auto time = [&shownTimeCodes](const QList<int>& yes) { return marks(100, yes, shownTimeCodes); };
    const QList<int> earnings{100, 110, 120, 150, 160, 200, 220};
    // A `dio` as a calculation-tab save writes it: 'I', positions 2..17, two reserved, the posting flags
    // (itemised no, distributed and ledger yes), no tax flags, one reserved.
    const auto dio = [](const char* positions2to17) {
        return QStringLiteral("I") + QString::fromLatin1(positions2to17) + QStringLiteral("__NIINNNNNNN_");
    };
    struct Element {
        int code;
        const char* name;
        int order, tipus, forras, szmod, szalap;
        const char* szszaz;
        qint64 szossz;
        QString idoadat, jogcok;
        QString dio;
        int admod, adalap;
        int ki1, g081;
        const char* hs16;
        const char* nyejut;
        int felveszvele;
        const char* dio2;
        const char* szla;
        const char* eszla;
    };
    // dio: 1 saved, 2-17 contributions and grouping, 18-19 reserved, 20-22 posting, 23-29 tax, 30 reserved.
    const QList<Element> elements{
        {100,   "Alapbér",
         10,    1,
         0,     2,
         4,     "100.00",
         0,     time({10, 11, 12, 13, 14, 15, 16, 17, 18, 31, 41}),
         {},    dio("IIIINIININNINIII"),
         1,     2,
         1,     1,
         "B",   "N",
         0,     "N0NNINN",
         "541", "471"},
        {110,   "Túlóra pótlék",
         20,    1,
         0,     2,
         4,     "50.00",
         0,     time({61, 62, 63, 64}),
         {},    dio("IIIINIININNINIII"),
         1,     2,
         1,     1,
         "B",   "N",
         0,     "N0NNNNN",
         "541", "471"},
        {120,   "Műszakpótlék",
         30,    1,
         0,     2,
         4,     "30.00",
         0,     time({71, 72, 73, 74}),
         {},    dio("IIIINIININNINIII"),
         1,     2,
         1,     1,
         "B",   "N",
         0,     "N0NNNNN",
         "541", "471"},
        {150, "Jutalom", 40, 1, 0,   1,   4, "0.00",    0,     QString(), {}, dio("IIIINIININNININN"),
         2,   2,         2,  1, "B", "J", 0, "I0INNNN", "541", "471"},
        {160,   "Munkába járás költségtérítése",
         50,    1,
         1,     1,
         4,     "0.00",
         12000, QString(),
         {},    dio("NNNNNNNNNNNNNINN"),
         0,     1,
         0,     0,
         "N",   "N",
         0,     "N0INNNI",
         "549", "471"},
        {200,   "Betegszabadság",
         60,    1,
         0,     2,
         5,     "70.00",
         0,     time({21}),
         {},    dio("IIIINIININNININN"),
         1,     2,
         1,     1,
         "B",   "N",
         0,     "N0NNNNN",
         "541", "471"},
        {210, "Táppénz", 70, 1, 4,   7,   5, "60.00",   0,     time({22, 23}), {}, dio("NNNNNNNNNNNNNINN"),
         1,   2,         3,  1, "N", "N", 0, "N0NNNNN", "471", "471"},
        {220,   "Szabadságmegváltás",
         80,    1,
         0,     2,
         5,     "100.00",
         0,     time({82}),
         {},    dio("IIIINIININNININN"),
         2,     2,
         2,     1,
         "B",   "N",
         0,     "I0NNNNN",
         "541", "471"},
        {500,
         "Személyi jövedelemadó",
         500,
         2,
         5,
         4,
         23,
         "15.00",
         0,
         QString(),
         marks(530, earnings),
         dio("NNNNNNNNNNNNNINN"),
         1,
         2,
         0,
         0,
         "N",
         "N",
         0,
         "N0NNNNN",
         "471",
         "462"},
        {510,
         "Társadalombiztosítási járulék",
         510,
         3,
         4,
         4,
         23,
         "18.50",
         0,
         QString(),
         marks(530, {100, 110, 120, 150, 200, 220}),
         dio("NNNNNNNNNNNNNINN"),
         0,
         1,
         0,
         0,
         "N",
         "N",
         0,
         "N0NNNNN",
         "471",
         "4731"},
        {520,
         "Szociális hozzájárulási adó",
         520,
         2,
         5,
         4,
         23,
         "13.00",
         0,
         QString(),
         marks(530, {100, 110, 120, 150, 200, 220}),
         dio("NNNNNNNNNNNNNNNN"),
         0,
         1,
         0,
         0,
         "N",
         "N",
         0,
         "N0NNNNN",
         "561",
         "4732"},
        {600,   "Szakszervezeti tagdíj",
         600,   6,
         3,     1,
         4,     "0.00",
         2500,  QString(),
         {},    dio("NNNNNNNNNNNNNINN"),
         0,     1,
         0,     0,
         "N",   "N",
         0,     "N0NNNNN",
         "471", "479"},
        {610,   "Letiltás (végrehajtás)",
         610,   5,
         3,     4,
         2,     "33.00",
         0,     QString(),
         {},    dio("NNNNNNNNNNNNNINN"),
         0,     1,
         0,     0,
         "N",   "N",
         0,     "N0NNNNN",
         "471", "479"},
        {950,   "Bankba utalás",
         950,   6,
         3,     4,
         2,     "100.00",
         0,     QString(),
         {},    dio("NNNNNNNNNNNNNINN"),
         0,     1,
         0,     0,
         "N",   "N",
         0,     "N0NNNNN",
         "471", "384"},
    };
    const QDateTime stamp(QDate(PeriodYear, 1, 2), QTime(8, 0));
    int id = 201;
    for (const Element& e : elements) {
        Query q(
            db,
            QStringLiteral(
                "INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus, forras, szmod, szalap, szszaz, szossz, "
                "idoadat, jogcok, dio, admod, adalap, adcsok, adocsok, stat, ki1, ki2, ki3, ki4, n11, n12, "
                "n13, n14, szla, eszla, id, ev, hs16, hs9, g081, g082, g083, g084, adonemkod, crd, cru, "
                "lmd, lmu, nyejut, felveszvele, dio2) VALUES (:jogcim, :nev, :kezeles, :tipus, :forras, "
                ":szmod, :szalap, CAST(:szszaz AS NUMERIC(7, 2)), :szossz, :idoadat, :jogcok, :dio, "
                ":admod, :adalap, 0, 0, ' ', :ki1, 0, 0, 0, 0, 0, 0, 0, :szla, :eszla, :id, :ev, :hs16, "
                "'N', :g081, 0, 0, 0, 0, :crd, '1', :crd, '1', :nyejut, :felveszvele, :dio2)"));
        const auto blankIfEmpty = [](const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
        q.bind(QStringLiteral("jogcim"), e.code)
            .bind(QStringLiteral("nev"), QString::fromUtf8(e.name))
            .bind(QStringLiteral("kezeles"), e.order)
            .bind(QStringLiteral("tipus"), e.tipus)
            .bind(QStringLiteral("forras"), e.forras)
            .bind(QStringLiteral("szmod"), e.szmod)
            .bind(QStringLiteral("szalap"), e.szalap)
            .bind(QStringLiteral("szszaz"), QString::fromLatin1(e.szszaz))
            .bind(QStringLiteral("szossz"), e.szossz)
            .bind(QStringLiteral("idoadat"), blankIfEmpty(e.idoadat))
            .bind(QStringLiteral("jogcok"), blankIfEmpty(e.jogcok))
            .bind(QStringLiteral("dio"), e.dio)
            .bind(QStringLiteral("admod"), e.admod)
            .bind(QStringLiteral("adalap"), e.adalap)
            .bind(QStringLiteral("ki1"), e.ki1)
            .bind(QStringLiteral("szla"), QString::fromLatin1(e.szla))
            .bind(QStringLiteral("eszla"), QString::fromLatin1(e.eszla))
            .bind(QStringLiteral("id"), id++)
            .bind(QStringLiteral("ev"), PeriodYear)
            .bind(QStringLiteral("hs16"), QString::fromLatin1(e.hs16))
            .bind(QStringLiteral("g081"), e.g081)
            .bind(QStringLiteral("crd"), stamp)
            .bind(QStringLiteral("nyejut"), QString::fromLatin1(e.nyejut))
            .bind(QStringLiteral("felveszvele"), e.felveszvele)
            .bind(QStringLiteral("dio2"), QString::fromLatin1(e.dio2))
            .execSql();
    }
    // The chart of ledger accounts that the elements post to.
    insertRows(
        db, QStringLiteral("INSERT INTO zrk_pszlatuk (id, szlaszam, szoveg) VALUES (:id, :sz, :szoveg)"),
        {{231, QStringLiteral("384"), QStringLiteral("Elszámolási betétszámla")},
         {232, QStringLiteral("462"), QStringLiteral("Személyi jövedelemadó elszámolása")},
         {233, QStringLiteral("471"), QStringLiteral("Jövedelemelszámolási számla")},
         {234, QStringLiteral("4731"), QStringLiteral("Társadalombiztosítási járulék elszámolása")},
         {235, QStringLiteral("4732"), QStringLiteral("Szociális hozzájárulási adó elszámolása")},
         {236, QStringLiteral("479"), QStringLiteral("Különféle egyéb rövid lejáratú kötelezettségek")},
         {237, QStringLiteral("541"), QStringLiteral("Bérköltség")},
         {238, QStringLiteral("549"), QStringLiteral("Egyéb személyi jellegű kifizetések")},
         {239, QStringLiteral("561"), QStringLiteral("Szociális hozzájárulási adó")}},
        {QStringLiteral("id"), QStringLiteral("sz"), QStringLiteral("szoveg")});
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (30, 'PWBANKIUT', 'N', :kod, 4)"),
               {{QStringLiteral("950")}}, {QStringLiteral("kod")});
}

// A work schedule of one week (five working days of 8 hours, a weekend) and a four-month working-time
// frame of Nagy Péter from the current period on, laid out by the frame's stand-in procedure.
void seedSchedulesDemo(platform::Connection& db)
{
    insertRows(db, QStringLiteral("INSERT INTO zrk_ik_apa (id, azonosito, azonosito_nev, hasznalt) VALUES (:id, :szam, :nev, 'I')"),
               {{451, 1, QStringLiteral("Általános munkarend (hétfőtől péntekig)")}},
               {QStringLiteral("id"), QStringLiteral("szam"), QStringLiteral("nev")});
    const QDate monday(PeriodYear, PeriodMonth, 4);
    QList<QVariantList> days;
    for (int i = 0; i < 7; ++i) {
        const QDate day = monday.addDays(i);
        const bool working = day.dayOfWeek() <= 5;
        days.append({452 + i, day.year(), day.month(), day.day(), working ? QStringLiteral("1") : QStringLiteral("3"),
                     working ? 8 : 0, i == 0 ? QVariant(QStringLiteral("X")) : QVariant(),
                     i == 0 ? QVariant(40) : QVariant(), i == 0 ? QVariant(7) : QVariant()});
    }
    insertRows(db, QStringLiteral("INSERT INTO zrk_ik_fiu (id, ik_apa_id, ev, ho, nap, jelleg, ora, elsonap, keret, napok) "
                                  "VALUES (:id, 451, :ev, :ho, :nap, :jelleg, :ora, :elso, :keret, :napok)"),
               days,
               {QStringLiteral("id"), QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("nap"),
                QStringLiteral("jelleg"), QStringLiteral("ora"), QStringLiteral("elso"), QStringLiteral("keret"),
                QStringLiteral("napok")});

    database::registerReferenceProcedures(platform::ProcedureRegistry::instance());
    int nextId = 470;
    const TimeFrames frames(db, [&nextId] { return nextId++; });
    const TimeFrames::Kind kind = frames.kind(2);
    const QDate start(PeriodYear, PeriodMonth, 1);
    const QDate end = start.addMonths(kind.months.toInt()).addDays(-1);
    frames.create(2, kind, start, end, frames.plan(2, start, end));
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
        settingRows.append({id++, QString::fromLatin1(s.key), QString::fromLatin1(s.type), s.value, s.length});
    insertRows(db, QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (:id, :nev, :tipus, :kod, :hossz)"),
               settingRows, {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"), QStringLiteral("kod"),
                             QStringLiteral("hossz")});

    // Codes: paying places, organisational units, occupations, a bank with its account row.
    insertRows(db, QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (:id, :tipus, :kod, :nev)"),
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
    insertRows(db, QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, kodch, nev) VALUES (:id, :tipus, :kod, :kodch, :nev)"),
               {{110, QStringLiteral("IK"), 1, QStringLiteral("1"), QStringLiteral("Havi keret")},
                {111, QStringLiteral("IK"), 2, QStringLiteral("4"), QStringLiteral("Négyhavi keret")},
                {112, QStringLiteral("OR"), QVariant(), QStringLiteral("HU"), QStringLiteral("Magyarország")},
                {113, QStringLiteral("OR"), QVariant(), QStringLiteral("AT"), QStringLiteral("Ausztria")},
                {114, QStringLiteral("OR"), QVariant(), QStringLiteral("SK"), QStringLiteral("Szlovákia")}},
               {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"), QStringLiteral("kodch"),
                QStringLiteral("nev")});
    insertRows(db, QStringLiteral("INSERT INTO zrk_ptar (penztar, nev, bszam, szla, ankod, id, ver, kezelo) "
                                  "VALUES (:penztar, :nev, :bszam, :szla, :ankod, :id, '0', '99')"),
               {{QStringLiteral("0012"), QStringLiteral("Demo Önkéntes Nyugdíjpénztár"),
                 QStringLiteral("117730160000000000000000"), QStringLiteral("123456"), QStringLiteral("146"), 115}},
               {QStringLiteral("penztar"), QStringLiteral("nev"), QStringLiteral("bszam"), QStringLiteral("szla"),
                QStringLiteral("ankod"), QStringLiteral("id")});

    // Persons in the active staff, with tax and social-security numbers whose check digits are right.
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, nev_vez, nev_ker1, szuldat, adosz, tajsz, "
                              "belep, jogvi, szamfa, szamfb) VALUES (:szem_id, :szemely, :nev, :vez, :ker, :szuldat, "
                              ":adosz, :tajsz, :belep, 1, 'N', 'N')"),
               {{1, 1, QStringLiteral("Kovács Anna"), QStringLiteral("Kovács"), QStringLiteral("Anna"), QDate(1980, 5, 17),
                 QStringLiteral("8414091016"), QStringLiteral("123456788"), QDate(2015, 3, 1)},
                {2, 2, QStringLiteral("Nagy Péter"), QStringLiteral("Nagy"), QStringLiteral("Péter"), QDate(1992, 11, 3),
                 QStringLiteral("8459621022"), QStringLiteral("234567812"), QDate(2020, 9, 1)},
                {3, 3, QStringLiteral("Szabó Éva"), QStringLiteral("Szabó"), QStringLiteral("Éva"), QDate(1975, 2, 28),
                 QStringLiteral("8395041039"), QStringLiteral("345678128"), QDate(2010, 1, 15)}},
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
    const QString line = QStringList{QString(), ConnectionIni::defaultCommonDb(), QString(), QString(), InstanceName}
                             .join(QStringLiteral("$$"));
    file.write(line.toUtf8() + "\r\n");
    return file.flush();
}

void CreateDemoDatabases(const QString& folder, const QString& instanceDb)
{
    const InstallationSettings settings(folder);
    const std::optional<ConnectionIni> ini = ReadConnectionIni(folder, settings);
    if (!ini)
        throw std::runtime_error("no " + ConnectionIni::fileName().toStdString() + " in " + folder.toStdString());
    platform::DataLocation::setDefaultFolder(QDir(folder).filePath(QStringLiteral("data")));

    const QString serverString = BuildConnectionString(ini->server, QStringLiteral("master"), ini->sqlLogin, ini->sqlPassword);
    const platform::DatabaseServer server(serverString);
    for (const QString& name : {ini->commonDb, instanceDb}) {
        if (server.exists(name))
            throw std::runtime_error("the database " + name.toStdString() + " exists already");
    }

    database::createDatabase(serverString, ini->commonDb, database::commonSchema());
    try {
        database::createDatabase(serverString, instanceDb, database::instanceSchema());
        {
            platform::Connection common(server.connectionStringFor(ini->commonDb));
            common.open();
            seedCommon(common, instanceDb);
        }
        platform::Connection instance(server.connectionStringFor(instanceDb));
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
