/*
 * Writes three demo persons and the rows that hang on them, in steps that build on each other.
 * seedPersonsDemo inserts the person rows; seedStudentEmployment and seedPersonnelDemo then update
 * those rows by szem_id, so run before it they would leave the persons unchanged.
 * seedPersonnelDemo also copies entry dates, names and addresses back out of zrk_kszt with INSERT
 * ... SELECT, which yields no row for a person not yet there. Rows refer to each other by fixed
 * ids and repeated values, so a changed id has to be changed wherever it recurs. Program
 * parameters in zrk_puy come last.
 */
#include "core/demo/DemoSeeds.h"
#include "personnel/demo/PersonnelDemoRows.h"
#include "platform/data/Query.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

using platform::Query;

namespace demo::seeds {

// The persons in the active staff, with tax and social-security numbers whose check digits are right.
void seedPersonsDemo(platform::Connection& db)
{
    // The tax number depends on the birth date: digits two to six count the days from 1 January
    // 1867, 41409 for 17 May 1980, and the last digit is the sum of the first nine, weighted 1 to
    // 9, modulo 11, here 105 mod 11 = 6. The social-security number ends in 3 times the odd-placed
    // plus 7 times the even-placed of its first eight digits, modulo 10: 48 + 140 = 188 gives 8. A
    // new birth date therefore needs a new tax number.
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
}

// Student employment: two client firms, a student at each, and one staged hours record of the
// outside system; the persons' paying places, units and open exit dates, which the employee filter
// reads; the filter's firm row switched on.
void seedStudentEmployment(platform::Connection& db)
{
    // Names the values of each row below by position, while the statement takes them by name:
    // szem_id comes first in the rows although :szem_id stands last in the SQL.
    const QStringList personColumns{QStringLiteral("szem_id"), QStringLiteral("kifh"),
                                    QStringLiteral("szerv"), QStringLiteral("kilep")};
    // The same kifh and szerv numbers stand in the persons table of seedPersonnelDemo, which
    // writes them as series rows. Both places must agree, or a person's row and series would name
    // different units.
    insertRows(
        db,
        QStringLiteral(
            "UPDATE zrk_kszt SET kifh = :kifh, szerv = :szerv, kilep = :kilep WHERE szem_id = :szem_id"),
        {{1, 1, 1, QDate(9999, 12, 31)}, {2, 2, 2, QDate(9999, 12, 31)}, {3, 1, 3, QDate(9999, 12, 31)}},
        personColumns);
    // The firms go in first because later rows point to them: zrk_dyx_kszt by ceg_id 301 and 302,
    // adok_kapok by the first firm's tax number 10000001.
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_ceg (id, megnevezes, szekhely, telephely, adoszam, ugyintezo, ertekhatar) "
            "VALUES (:id, :megnevezes, :szekhely, :telephely, :adoszam, :ugyintezo, :ertekhatar)"),
        {{301, QStringLiteral("Alma Kft."), QStringLiteral("1117 Budapest, Fehérvári út 12."),
          QStringLiteral("1117 Budapest, Fehérvári út 12."), 10000001LL, QStringLiteral("Tóth Gábor"),
          200000},
         {302, QStringLiteral("Körte Bt."), QStringLiteral("9021 Győr, Baross Gábor út 5."),
          QStringLiteral("9021 Győr, Baross Gábor út 5."), 10000002LL, QStringLiteral("Fehér Judit"),
          150000}},
        {QStringLiteral("id"), QStringLiteral("megnevezes"), QStringLiteral("szekhely"),
         QStringLiteral("telephely"), QStringLiteral("adoszam"), QStringLiteral("ugyintezo"),
         QStringLiteral("ertekhatar")});
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_dyx_kszt (id, szem_id, ceg_id, besbero, besberj) "
                              "VALUES (:id, :szem_id, :ceg_id, :besbero, 'O')"),
               {{311, 2, 301, 1800}, {312, 3, 302, 2100}},
               {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("ceg_id"),
                QStringLiteral("besbero")});
    // Repeats values instead of looking them up: szem_id 2, the name and the tax number are Nagy
    // Péter's from seedPersonsDemo, and 1800 is his rate at firm 301 above. The year and month
    // come from the demo period's constants, so the record moves with it. tulajdonsagok is filled
    // to 32 characters, 2 + 30.
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO adok_kapok (id, szem_id, szemely, ev, ho, ceg_adoszam, ora, besbero, nev, adoazon, "
            "tulajdonsagok) VALUES (:id, 2, 2, :ev, :ho, 10000001, 42, 1800, :nev, :adoazon, "
            ":tulajdonsagok)"),
        {{321, PeriodYear, PeriodMonth, QStringLiteral("Nagy Péter"), QStringLiteral("8459621022"),
          QStringLiteral("00") + QString(30, QLatin1Char('0'))}},
        {QStringLiteral("id"), QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("nev"),
         QStringLiteral("adoazon"), QStringLiteral("tulajdonsagok")});
    // Id 331 stays clear of the numbers from 640 on that seedPersonnelDemo gives to its own
    // zrk_puy rows.
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (:id, 'PWKSZTSZ1', 'C', 'CEG', 10)"),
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
    // Texts are plain literals, turned into QString when bound: fromUtf8 where accents can occur,
    // fromLatin1 for the digit strings. feor serves twice, as text in the person row and as a
    // number in the series.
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
    // The ids must be those of seedPersonsDemo. The birth name may differ from the present one:
    // Kiss Éva is Szabó Éva there.
    const Person persons[] = {
        {1, "Fekete Ilona", "Kovács Anna", 1, 1, "4122", "1139", "Budapest", "Váci út 81. II. em. 5.", 612000,
         "117730166000000000000006"},
        {2, "Horváth Erzsébet", "Nagy Péter", 2, 2, "8211", "9024", "Győr", "Szent István út 12.", 498000,
         "1177301660000006"},
        {3, "Tóth Mária", "Kiss Éva", 1, 3, "3611", "2040", "Budaörs", "Szabadság út 143/B.", 705000,
         "116000066000000012345672"},
    };
    // Each person owns a block of 20 ids from 600 + id * 20: offset 0 for the year row, 1 to 12
    // for the months, 13 to 15 for the series and 16 for the bank account. Kovács Anna uses 620 to
    // 636, Nagy Péter 640 to 656. An offset of 20 or more would run into the next person's block.
    for (const Person& p : persons) {
        Query person(db,
                     QStringLiteral(
                         "UPDATE zrk_kszt SET anev = :anev, lnev = :lnev, allom = '0', mrendn "
                         "= 8, mrendr = 8, munkarend = 0, "
                         "feor = :feor, acimi = :irsz, acimv = :varos, acimu = :utca, alkmin2 "
                         "= '1101', ekho = '0', ev = :ev, dnap = 1, ver = 1, "
                         "kezelo = 1, aktkif = 1, bszamf = 0, a08 = 'I0N', "
                         "tartozik = 'N', torzsber = :torzsber, crd = :crd, cru = '1' WHERE szem_id = :id"));
        // The creation time is fixed at 8:00 on 2 January of PeriodYear and not read from the
        // clock, so every seeding gives the same value.
        person.bind(QStringLiteral("anev"), QString::fromUtf8(p.mother))
            .bind(QStringLiteral("lnev"), QString::fromUtf8(p.birthName))
            .bind(QStringLiteral("feor"), QString::fromLatin1(p.feor))
            .bind(QStringLiteral("irsz"), QString::fromLatin1(p.postcode))
            .bind(QStringLiteral("varos"), QString::fromUtf8(p.town))
            .bind(QStringLiteral("utca"), QString::fromUtf8(p.street))
            .bind(QStringLiteral("ev"), PeriodYear)
            .bind(QStringLiteral("torzsber"), p.wage)
            .bind(QStringLiteral("crd"), QDateTime(QDate(PeriodYear, 1, 2), QTime(8, 0)))
            .bind(QStringLiteral("id"), p.id);
        // Has to run before the zrk_utalas insert at the end of the loop, which copies the
        // address, crd and cru set here.
        person.execSql();

        // :id fills both szem_id and szemely, which fits because seedPersonsDemo gives each person
        // the same number for the two. The statement is built once per person and bound afresh for
        // each month.
        Query months(
            db,
            QStringLiteral("INSERT INTO zrk_kszt2 (szem_id, ev, honap, besbero, besberj, mrendn, mrendr, "
                           "jogvi, allom, dej_s, dep_s, dnj_s, dtb_s, mnj_s, dio, adomod, adojo, adojo5, "
                           "szemely, ver) VALUES (:id, :ev, :ho, :ber, 'H', 8, 8, 1, 0, 7, 3, 10, 18.5, 13, "
                           "'NNNNNNNN', 'I', 'I', 'N', :id, 1)"));
        // These rows start with their keys and no amounts. seedPersonRecordDemo and
        // seedRecordTablesDemo put figures into them by UPDATE, which would find nothing to change
        // without them.
        Query bases(
            db, QStringLiteral(
                    "INSERT INTO zrk_havi (id, szem_id, ev, honap, ver) VALUES (:rid, :id, :ev, :ho, 1)"));
        for (int month = 1; month <= 12; ++month) {
            months.bind(QStringLiteral("id"), p.id)
                .bind(QStringLiteral("ev"), PeriodYear)
                .bind(QStringLiteral("ho"), month)
                .bind(QStringLiteral("ber"), p.wage);
            months.execSql();
            // March of Nagy Péter becomes 600 + 2 * 20 + 3 = 643.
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

        // Taking belep from the person row starts each series on the entry date without a second
        // copy of it here: Kovács Anna's run from 1 March 2015 to the open end date.
        Query series(db, QStringLiteral(
                             "INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, kodch2, tol, ig, crd, cru) "
                             "SELECT :rid, szem_id, :tipus, :kod, :nev, belep, :ig, :crd, '1' FROM zrk_kszt "
                             "WHERE szem_id = :id"));
        const std::pair<const char*, const char*> kinds[] = {
            {"K", "Kifizető hely"}, {"S", "Szervezeti egység"}, {"F", "FEOR"}};
        // Runs parallel to kinds: payment place, unit, occupation. An entry added to one needs its
        // partner in the other and a higher loop bound. toInt turns "4122" into 4122 and would
        // give 0 for text that is not a number.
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
        // The person row already holds this address in acimi, acimv and acimu; both are filled
        // from p, so a change in the table above reaches both.
        insertRows(
            db,
            QStringLiteral("INSERT INTO zrk_cim (szem_id, tipus, irsz, varos, utca, hazszam) "
                           "VALUES (:id, 'AL', :irsz, :varos, :utca, '')"),
            {{p.id, QString::fromLatin1(p.postcode), QString::fromUtf8(p.town), QString::fromUtf8(p.street)}},
            {QStringLiteral("id"), QStringLiteral("irsz"), QStringLiteral("varos"), QStringLiteral("utca")});
        // The own account gets kod 1, while the further payees added by seedPersonRecordDemo and
        // seedPayeeDemo have kod 2. An account for a person missing from zrk_kszt would silently
        // not be created.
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
        {"PWKSH", "C", QStringLiteral("12345676620111301"), 17},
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
    // Trimming drops the padding a fixed-length column would add; with it a present key would not
    // be recognised and would be inserted a second time.
    for (; !seeded.eof(); seeded.next())
        seededKeys.insert(seeded.field(QStringLiteral("nev")).asString().trimmed());
    QList<QVariantList> settingRows;
    QList<QVariantList> seededValues;
    int id = 640;
    for (const Setting& s : settings) {
        // A known key keeps its id, tipus and hossz and gets a new kod only. The id advances for
        // missing keys alone, so new rows are numbered from 640 without gaps, up to 654 if all
        // fifteen are missing.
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
        // Kind 3 with the suffix DTB_S gives the key PW3DTB_S.
        const auto key = [kind](const char* suffix) {
            return QStringLiteral("PW%1%2").arg(kind).arg(QString::fromLatin1(suffix));
        };
        // Five entries per kind, 25 in all. DTB_S and MNJ_S are both 0 for kinds 3 and 4 and 18.5
        // and 13 for the others, the same two figures the month rows above carry.
        defaults << QVariantList{key("DTB_S"), pensioner ? QStringLiteral("0") : QStringLiteral("18.5")}
                 << QVariantList{key("MNJ_S"), pensioner ? QStringLiteral("0") : QStringLiteral("13")}
                 << QVariantList{key("AADOJO"), QStringLiteral("N")}
                 << QVariantList{key("ALKMIN"), kind == 5 ? QStringLiteral("25") : QStringLiteral("20")}
                 << QVariantList{key("ALKMIN2"), QStringLiteral("1101")};
    }
    // Unlike the settings, these keys are updated and never inserted: one without a row in zrk_puy
    // stays absent. A further kind therefore needs its five rows in the database before the loop
    // is extended.
    insertRows(db, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE nev = :nev"), defaults,
               {QStringLiteral("nev"), QStringLiteral("kod")});
}

} // namespace demo::seeds
