/*
 * Fills the demo database with rows for student employment: one client firm, two settings, six
 * pending records in adok_kapok and three monthly performance rows. The rows are tied together by
 * numbers written out in the code, so a firm is named by its id in the performance rows but by its
 * firm number in the pending records. The pending records go in with year, month and entry date
 * empty, and one UPDATE afterwards gives them all the payroll month. Firms 301 and 302 and persons
 * 2 and 3 are used here without being inserted, so the personnel demo has to run first.
 */
#include "student/demo/StudentDemoRows.h"

#include "core/demo/DemoSeeds.h"

#include <QVariant>

namespace demo::seeds {

// Takes a month from 1 to 12 and uses fixed ids, so a second run on the same database would offer
// the same ids again. The UPDATE after the pending records picks them by id >= 322 and not by a
// list, so it also rewrites other adok_kapok rows that already have such ids; it copies szemely
// into s_szemely too, which the INSERT leaves at 0. Record 323 is the one with the faulty tax
// identifier: in 8450000000 the weighted sum 8*1 + 4*2 + 5*3 = 31 leaves 9 when divided by 11, but
// the last digit is 0.
void seedStudentDemo(platform::Connection& db, int year, int month)
{
    // The nine values stand in the order of the nine placeholder names in the last list, so a new
    // column has to be added to the SQL, the values and the names alike. The firm number
    // 24567890211 does not fit in 32 bits, hence the LL suffix. Pending record 323 carries the
    // same number in ceg_adoszam, and the two must be changed together or that record no longer
    // points to this firm.
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_ceg (id, megnevezes, szekhely, telephely, nytszam, adoszam, ugyintezo, "
            "telefon_ugyintezo, ertekhatar) VALUES (:id, :nev, :szekhely, :telephely, :nyt, :adoszam, "
            ":ugyintezo, :telefon, :hatar)"),
        {{303, QStringLiteral("Őrségi Gyümölcsfeldolgozó és Árufuvarozó Szövetkezet"),
          QStringLiteral("9941 Őriszentpéter, Városszer utca 106."),
          QStringLiteral("9970 Szentgotthárd, Füzesi út 2."), QStringLiteral("0702001234"), 24567890211LL,
          QStringLiteral("Kiss-Szőllősi Ágnes"), QStringLiteral("+36 94 548 000"), 50000}},
        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("szekhely"), QStringLiteral("telephely"),
         QStringLiteral("nyt"), QStringLiteral("adoszam"), QStringLiteral("ugyintezo"),
         QStringLiteral("telefon"), QStringLiteral("hatar")});
    // The start number is stored as text, which FirmRegister::nextFirmNumber turns into a whole
    // number. Counting from 10000001, it passes over the numbers already taken one by one and
    // stops at the first gap, so the much higher number of firm 303 does not push the next
    // automatic number up.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (:id, :nev, 'C', :kod, 11)"),
        {{341, QStringLiteral("PWCEGAUTOT"), QStringLiteral("I")},
         {342, QStringLiteral("PWCEGAUTOTTOL"), QStringLiteral("10000001")}},
        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("kod")});

    // Filler for the tulajdonsagok column: a two-character prefix and these 29 zeros make 31
    // characters in each record. The prefix goes with the kind of record. Those with 00 (322 and
    // 323) carry hours, wage and days, 01 (327) has no amounts and no firm number, and 02, 03 and
    // 04 (324 to 326) carry only an amount in rj_levonando, such as 12000.
    const QString zeros(29, QLatin1Char('0'));
    // The first day of the payroll month as text in the form of the other dates here, with the
    // month padded to two digits: year 2024 and month 3 give 2024.03.01. It is bound as belepes
    // only in the UPDATE after the INSERT, which itself writes NULL there and an open end of
    // 9999.12.31 in kilepes.
    const QString monthStart = QStringLiteral("%1.%2.01").arg(year).arg(month, 2, 10, QLatin1Char('0'));
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO adok_kapok (id, szem_id, szemely, s_nev, s_szemely, s_szuldat, ev, ho, "
                   "ceg_adoszam, ora, "
                   "besbero, nap, rj_levonando, kifh, szerv, nev, tulajdonsagok, adoazon, tajsz, anev, lnev, "
                   "neme, szulh, "
                   "szuldat, irsz, varos, utca, bszam, allamp, email, belepes, kilepes) VALUES (:id, :szem, "
                   ":szemely, "
                   ":snev, 0, :sszul, 0, 0, :ceg, :ora, :ber, :nap, :rj, 1, 1, :nev, :t, :adoazon, :taj, "
                   ":anev, :nev, :neme, :szulh, :szuldat, :irsz, :varos, :utca, :bszam, 'HU', :email, NULL, "
                   "'9999.12.31')"),
               {{322,
                 3,
                 3,
                 QStringLiteral("Szabó Éva"),
                 QStringLiteral("1975.02.28"),
                 10000002LL,
                 37.5,
                 2100,
                 5,
                 0,
                 QStringLiteral("Szabó Éva"),
                 QStringLiteral("00") + zeros,
                 QStringLiteral("8395041039"),
                 QStringLiteral("345678128"),
                 QStringLiteral("Tóth Ilona"),
                 QStringLiteral("F"),
                 QStringLiteral("Győr"),
                 QStringLiteral("1975.02.28"),
                 QStringLiteral("9021"),
                 QStringLiteral("Győr"),
                 QStringLiteral("Baross Gábor út 5."),
                 QStringLiteral("11773016-01234567-00000000"),
                 QStringLiteral("szabo.eva@pelda.hu")},
                {323,
                 0,
                 0,
                 QString(30, QLatin1Char(' ')),
                 QString(10, QLatin1Char(' ')),
                 24567890211LL,
                 0.4,
                 1650,
                 1,
                 0,
                 QStringLiteral("Árvai-Szőllősi Borbála Krisztina"),
                 QStringLiteral("00") + zeros,
                 QStringLiteral("8450000000"),
                 QStringLiteral("123456789"),
                 QStringLiteral("Szőllősi Erzsébet"),
                 QStringLiteral("N"),
                 QStringLiteral("Szombathely"),
                 QStringLiteral("2004.06.12"),
                 QStringLiteral("9700"),
                 QStringLiteral("Szombathely"),
                 QStringLiteral("Kőszegi utca 11/B. 3. emelet 12. ajtó"),
                 QString(),
                 QStringLiteral("borbala.arvai@pelda.hu")},
                {324,
                 2,
                 2,
                 QStringLiteral("Nagy Péter"),
                 QStringLiteral("1992.11.03"),
                 10000001LL,
                 0,
                 0,
                 0,
                 12000,
                 QStringLiteral("Nagy Péter"),
                 QStringLiteral("02") + zeros,
                 QStringLiteral("8459621022"),
                 QStringLiteral("234567812"),
                 QStringLiteral("Kiss Mária"),
                 QStringLiteral("F"),
                 QStringLiteral("Budapest"),
                 QStringLiteral("1992.11.03"),
                 QStringLiteral("1117"),
                 QStringLiteral("Budapest"),
                 QStringLiteral("Fehérvári út 12."),
                 QString(),
                 QStringLiteral("nagy.peter@pelda.hu")},
                {325,
                 2,
                 2,
                 QStringLiteral("Nagy Péter"),
                 QStringLiteral("1992.11.03"),
                 10000001LL,
                 0,
                 0,
                 0,
                 18500,
                 QStringLiteral("Nagy Péter"),
                 QStringLiteral("03") + zeros,
                 QStringLiteral("8459621022"),
                 QStringLiteral("234567812"),
                 QStringLiteral("Kiss Mária"),
                 QStringLiteral("F"),
                 QStringLiteral("Budapest"),
                 QStringLiteral("1992.11.03"),
                 QStringLiteral("1117"),
                 QStringLiteral("Budapest"),
                 QStringLiteral("Fehérvári út 12."),
                 QString(),
                 QStringLiteral("nagy.peter@pelda.hu")},
                {326,
                 3,
                 3,
                 QStringLiteral("Szabó Éva"),
                 QStringLiteral("1975.02.28"),
                 10000002LL,
                 0,
                 0,
                 0,
                 7200,
                 QStringLiteral("Szabó Éva"),
                 QStringLiteral("04") + zeros,
                 QStringLiteral("8395041039"),
                 QStringLiteral("345678128"),
                 QStringLiteral("Tóth Ilona"),
                 QStringLiteral("F"),
                 QStringLiteral("Győr"),
                 QStringLiteral("1975.02.28"),
                 QStringLiteral("9021"),
                 QStringLiteral("Győr"),
                 QStringLiteral("Baross Gábor út 5."),
                 QString(),
                 QStringLiteral("szabo.eva@pelda.hu")},
                {327,
                 0,
                 0,
                 QString(30, QLatin1Char(' ')),
                 QString(10, QLatin1Char(' ')),
                 0LL,
                 0,
                 0,
                 0,
                 0,
                 QStringLiteral("Hegedűs-Várkonyi Zsófia Eszter"),
                 QStringLiteral("01") + zeros,
                 QStringLiteral("8449841003"),
                 QStringLiteral("123456788"),
                 QStringLiteral("Várkonyi Katalin"),
                 QStringLiteral("N"),
                 QStringLiteral("Pécs"),
                 QStringLiteral("1990.03.01"),
                 QStringLiteral("7621"),
                 QStringLiteral("Pécs"),
                 QStringLiteral("Király utca 24."),
                 QStringLiteral("10918001-00000012-34560000"),
                 QStringLiteral("zsofia.hegedus@pelda.hu")}},
               {QStringLiteral("id"),      QStringLiteral("szem"),  QStringLiteral("szemely"),
                QStringLiteral("snev"),    QStringLiteral("sszul"), QStringLiteral("ceg"),
                QStringLiteral("ora"),     QStringLiteral("ber"),   QStringLiteral("nap"),
                QStringLiteral("rj"),      QStringLiteral("nev"),   QStringLiteral("t"),
                QStringLiteral("adoazon"), QStringLiteral("taj"),   QStringLiteral("anev"),
                QStringLiteral("neme"),    QStringLiteral("szulh"), QStringLiteral("szuldat"),
                QStringLiteral("irsz"),    QStringLiteral("varos"), QStringLiteral("utca"),
                QStringLiteral("bszam"),   QStringLiteral("email")});
    // Every pending record of the demo enters in the payroll month.
    insertRows(db,
               QStringLiteral("UPDATE adok_kapok SET ev = :ev, ho = :ho, belepes = :belep, s_szemely = "
                              "szemely WHERE id >= 322"),
               {{year, month, monthStart}},
               {QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("belep")});

    // The monthly performance entry's rows: an open month handed to payroll, an open one kept back and
    // a closed earlier month.
    const int previousYear = month > 1 ? year : year - 1;
    // The year above and the month here test the same condition and must stay in step: for January
    // 2024 they give 2023 and 12, for March 2024 they give 2024 and 2.
    const int previousMonth = month > 1 ? month - 1 : 12;
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_dyx_telj (id, szem_id, ceg_id, ev, honap, ora, osszeg, besbero, "
                       "besberj, ab, kifsz, fokifsz, jogc_id) VALUES (:id, :szem, :ceg, :ev, :ho, :ora, "
                       ":osszeg, :ber, 'O', :ab, :kifsz, :fokifsz, NULL)"),
        {{331, 2, 301, year, month, 42.5, 76500, 1800, QStringLiteral("I"), 0, 0},
         {332, 3, 302, year, month, 12, 25200, 2100, QStringLiteral("N"), 0, 0},
         {333, 2, 301, previousYear, previousMonth, 40, 72000, 1800, QStringLiteral("I"), 1, 1}},
        {QStringLiteral("id"), QStringLiteral("szem"), QStringLiteral("ceg"), QStringLiteral("ev"),
         QStringLiteral("ho"), QStringLiteral("ora"), QStringLiteral("osszeg"), QStringLiteral("ber"),
         QStringLiteral("ab"), QStringLiteral("kifsz"), QStringLiteral("fokifsz")});
}

} // namespace demo::seeds
