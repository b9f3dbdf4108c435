/*
 * Adds code lists and the details around three persons who must already exist. The absence-fee
 * step is an UPDATE on zrk_havi, so it takes effect only after seedPersonnelDemo has inserted the
 * month rows of PeriodYear; the other steps insert rows of their own under fixed ids from 701 to
 * 731. The transfer target is written before the court order that names it by id.
 */
#include "core/demo/DemoSeeds.h"
#include "personnel/demo/PersonnelDemoRows.h"

#include <QDate>

namespace demo::seeds {

// What the person record shows beside the persons' rows: the code lists of its combos (legal
// relationship, staff category, wage unit, sex, tax-advance mode, tax credit) and the names of the
// contribution-allowance types; for the persons a telephone number and e-mail address, a
// qualification, the posting page's account, the absence-fee base of the first months, and for one
// of them a court order paid to a second transfer target.
void seedPersonRecordDemo(platform::Connection& db)
{
    // One table holds all the lists: tipus picks the list and kod is the value within it, so kod 1
    // occurs in several lists while id runs on through all of them. The codes are values and not
    // positions: S2 and M2 start at 0, and M2 jumps from 0 to 3 and then 8. A new entry needs a
    // free id and a code unused within its tipus.
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (:id, :tipus, :kod, :nev)"),
               {{701, QStringLiteral("S1"), 1, QStringLiteral("Munkaviszony")},
                {702, QStringLiteral("S1"), 2, QStringLiteral("Megbízási jogviszony")},
                {703, QStringLiteral("S1"), 3, QStringLiteral("Társas vállalkozó")},
                {704, QStringLiteral("S2"), 0, QStringLiteral("Aktív állományú")},
                {705, QStringLiteral("S2"), 1, QStringLiteral("Nyugdíjas munkavállaló")},
                {706, QStringLiteral("S2"), 2, QStringLiteral("Tanuló")},
                {707, QStringLiteral("S3"), 1, QStringLiteral("Havibér")},
                {708, QStringLiteral("S3"), 2, QStringLiteral("Órabér")},
                {709, QStringLiteral("S4"), 1, QStringLiteral("Férfi")},
                {710, QStringLiteral("S4"), 2, QStringLiteral("Nő")},
                {711, QStringLiteral("S5"), 1, QStringLiteral("Összevont adóelőleg")},
                {712, QStringLiteral("S5"), 2, QStringLiteral("Nem összevont adóelőleg")},
                {713, QStringLiteral("S6"), 1, QStringLiteral("Igen")},
                {714, QStringLiteral("S6"), 2, QStringLiteral("Nem")},
                {715, QStringLiteral("M2"), 0, QStringLiteral("Nincs kedvezmény")},
                {716, QStringLiteral("M2"), 3, QStringLiteral("Szakképzettséget nem igénylő munkakör")},
                {717, QStringLiteral("M2"), 8, QStringLiteral("Munkaerőpiacra lépők")}},
               {QStringLiteral("id"), QStringLiteral("tipus"), QStringLiteral("kod"), QStringLiteral("nev")});

    // zrk_kszt3 also holds the series written by seedPersonnelDemo, which use kod, tol and ig; the
    // rows here carry text instead, and tipus decides what it means. CT and CE have the number or
    // address in kodch and its label in kodch2, TV the account and its name. The VK row alone
    // fills kodhc2, with the school, and the others pass an empty QVariant. kodch2 and kodhc2 are
    // two different columns. Ids 720 to 726 lie clear of the series, which end at 675.
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch, kodch2, kodhc2) "
                              "VALUES (:id, :szem_id, :tipus, :kodch, :kodch2, :kodhc2)"),
               {{720, 1, QStringLiteral("CT"), QStringLiteral("+36 30 123 4567"),
                 QStringLiteral("Telefonszám"), QVariant()},
                {721, 1, QStringLiteral("CE"), QStringLiteral("kovacs.anna@demo.hu"),
                 QStringLiteral("Email cím"), QVariant()},
                {722, 1, QStringLiteral("VK"), QStringLiteral("OKJ 54 344 01"),
                 QStringLiteral("Bérügyi szakelőadó"), QStringLiteral("Számalk Oktatási Központ")},
                {723, 1, QStringLiteral("TV"), QStringLiteral("5411"), QStringLiteral("Bérköltség – bérügy"),
                 QVariant()},
                {724, 2, QStringLiteral("CT"), QStringLiteral("+36 96 555 0102"),
                 QStringLiteral("Telefonszám"), QVariant()},
                {725, 2, QStringLiteral("TV"), QStringLiteral("5412"), QStringLiteral("Bérköltség – gyártás"),
                 QVariant()},
                {726, 3, QStringLiteral("CE"), QStringLiteral("szabo.eva@demo.hu"),
                 QStringLiteral("Email cím"), QVariant()}},
               {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("tipus"),
                QStringLiteral("kodch"), QStringLiteral("kodch2"), QStringLiteral("kodhc2")});

    // The absence-fee base of January and February.
    insertRows(
        db,
        QStringLiteral("UPDATE zrk_havi SET tavbao = :osszeg, tavbai = :ora WHERE szem_id = :szem_id AND "
                       "ev = :ev AND honap <= 2"),
        {{1, 612000, 168, PeriodYear}, {2, 498000, 160, PeriodYear}, {3, 705000, 168, PeriodYear}},
        {QStringLiteral("szem_id"), QStringLiteral("osszeg"), QStringLiteral("ora"), QStringLiteral("ev")});

    // A child-maintenance order of Nagy Péter, paid to the guardianship office.
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam, szoveg, bank) "
                   "VALUES (:id, 2, 2, :nev, '9021', 'Győr', :utca, :bszam, :szoveg, 1)"),
               {{730, QStringLiteral("Győri Gyámhivatal"), QStringLiteral("Szent István út 5."),
                 QStringLiteral("1177301660000006"), QStringLiteral("Gyermektartás 2024")}},
               {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("utca"), QStringLiteral("bszam"),
                QStringLiteral("szoveg")});
    // utalas_id 730 is written into the SQL and must stay the id of the transfer target inserted
    // just above, whose szem_id 2 it shares. This order works by percentage alone: 15, with the
    // amounts and the arrears at 0. The garnishment in seedPayeeDemo is the contrasting case, with
    // 20 percent, arrears of 300000 and ab 2 where this one has 1.
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, also, szazalek, hatralek, "
            "utalas_id, ab) VALUES (:id, 2, :szam, :kiado, 0, 0, 15, 0, 730, 1)"),
        {{731, QStringLiteral("3.P.21.118/2023"), QStringLiteral("Győri Járásbíróság")}},
        {QStringLiteral("id"), QStringLiteral("szam"), QStringLiteral("kiado")});
}

} // namespace demo::seeds
