#include "core/demo/DemoSeeds.h"
#include "personnel/presets/SheetTemplate.h"
#include "returns/demo/ReturnsDemoRows.h"
#include "returns/leaver/IncomeCertificate.h"

#include <QDate>
#include <QDateTime>

namespace demo::seeds {

void seedReturnsDemo(platform::Connection& db, int year)
{
    const int taxYear = year - 1;
    const QString I = QStringLiteral("I");
    const QString N = QStringLiteral("N");
    const QString M30 = QStringLiteral("M30");
    // id, ev, tipus, sor, sorrend, megjelen_sor, szoveg, m1..m4, ho, gyujtes, hh
    const QList<QVariantList> lines{
        // The collection rules of the year the calculation computes, in the program's rule language.
        {1, taxYear, M30, 1, 10, QStringLiteral("1."), QStringLiteral("Bérjövedelem"), I, I, N, I, I,
         QStringLiteral("o1 = elem(100-199); o4 = elem(100-199); ho = honap(100-199)"), QStringLiteral("1")},
        {2, taxYear, M30, 2, 20, QStringLiteral("2."),
         QStringLiteral("Egyéb munkaviszonyból származó jövedelem"), I, N, N, I, N,
         QStringLiteral("o1 = elem(200-299); o4 = elem(200-299)"), QStringLiteral("1")},
        {3, taxYear, M30, 4, 30, QStringLiteral("4."),
         QStringLiteral("Összevont adóalapba tartozó jövedelem"), I, N, N, N, N,
         QStringLiteral("o1 = elem(100-299)"), QStringLiteral("1")},
        {4, taxYear, M30, 653, 40, QStringLiteral("653."),
         QStringLiteral("Adókülönbözet: visszajár (+) / hátralék (-)"), N, I, N, N, N, QString(),
         QStringLiteral("1")},
        {5, taxYear, M30, 655, 50, QStringLiteral("655."),
         QStringLiteral("Munkáltatói adómegállapítás: igen / nem"), I, I, N, N, N, QString(),
         QStringLiteral("1")},
        {6, taxYear, M30, 657, 60, QStringLiteral("657."),
         QStringLiteral("Családi kedvezmény közös érvényesítése: igen / nem"), I, I, N, N, N, QString(),
         QStringLiteral("1")},
        {7, taxYear, M30, 658, 70, QStringLiteral("658."),
         QStringLiteral("Első házasok kedvezménye: igen / nem"), I, I, N, N, N, QString(),
         QStringLiteral("1")},
        {8, taxYear - 1, M30, 1, 10, QStringLiteral("1."), QStringLiteral("Bérjövedelem"), I, I, N, I, I,
         QStringLiteral("o1 = elem(100-199, 300); ho = honap(100-199)"), QStringLiteral("1")},
        {9, taxYear - 1, M30, 2, 20, QStringLiteral("2."),
         QStringLiteral("Egyéb munkaviszonyból származó jövedelem"), I, N, N, I, N,
         QStringLiteral("o1 = elem(200-299)"), QStringLiteral("1")},
        // The menu opens the rules of a year from the lines of two years before being there.
        {10, taxYear - 2, M30, 1, 10, QStringLiteral("1."), QStringLiteral("Bérjövedelem"), I, I, N, I, I,
         QStringLiteral("o1 = elem(100-199)"), QStringLiteral("1")},
    };
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO zrk_ado_gyf (id, szem_id, ev, tipus, sor, sorrend, megjelen_sor, szoveg, "
                   "m1_kell, m2_kell, m3_kell, m4_kell, ho_kell, gyujtes, hh) VALUES (:id, 0, :ev, :tipus, "
                   ":sor, :sorrend, :megjelen_sor, :szoveg, :m1, :m2, :m3, :m4, :ho, :gyujtes, :hh)"),
               lines,
               {QStringLiteral("id"), QStringLiteral("ev"), QStringLiteral("tipus"), QStringLiteral("sor"),
                QStringLiteral("sorrend"), QStringLiteral("megjelen_sor"), QStringLiteral("szoveg"),
                QStringLiteral("m1"), QStringLiteral("m2"), QStringLiteral("m3"), QStringLiteral("m4"),
                QStringLiteral("ho"), QStringLiteral("gyujtes"), QStringLiteral("hh")});
    // The persons' values beside the launcher's (lines 1 and 2): the tax base, the tax difference and the
    // yes/no lines (column 1 = 1 for yes, column 2 = 1 for no).
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, ho, o1, o2, o3, o4) VALUES (:id, "
                       ":gyf_id, :szem_id, 0, :o1, :o2, 0, 0)"),
        {{9111, 3, 1, 5400000, 0},
         {9112, 4, 1, 0, 12500},
         {9113, 5, 1, 1, 0},
         {9114, 6, 1, 0, 1},
         {9115, 3, 2, 4200000, 0},
         {9116, 4, 2, 0, -3200},
         {9117, 5, 2, 0, 1},
         {9118, 7, 2, 1, 0}},
        {QStringLiteral("id"), QStringLiteral("gyf_id"), QStringLiteral("szem_id"), QStringLiteral("o1"),
         QStringLiteral("o2")});
    // The closed pay items of the tax year that the collection sums, beside the payroll's December
    // package: a monthly base wage for two persons from January to November, an overtime supplement in
    // two months and a bonus of another kind.
    QList<QVariantList> items;
    int id = 9700;
    for (int month = 1; month <= 11; ++month) {
        items.append({id++, 1, 1, 100, taxYear, month, month, QStringLiteral("450000")});
        items.append({id++, 2, 2, 100, taxYear, month, month, QStringLiteral("350000")});
    }
    items.append({id++, 1, 1, 110, taxYear, 3, 3, QStringLiteral("42500")});
    items.append({id++, 1, 1, 110, taxYear, 11, 11, QStringLiteral("38250")});
    items.append({id++, 2, 2, 200, taxYear, 10, 10, QStringLiteral("120000")});
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, kifsz, fokifsz, "
                       "osszeg) VALUES (:id, :szem_id, :szemely, :jogcim, :ev, :honap, 'A', 1, :fokifsz, "
                       "CAST(:osszeg AS NUMERIC(15, 2)))"),
        items,
        {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("szemely"), QStringLiteral("jogcim"),
         QStringLiteral("ev"), QStringLiteral("honap"), QStringLiteral("fokifsz"), QStringLiteral("osszeg")});
}

void seedLeaverDemo(platform::Connection& db, int year, int month)
{
    // Lakatos-Szentgyörgyi Zsófia left in the month before the period (in January when the
    // period is January), on the 15th.
    const int exitMonth = month > 1 ? month - 1 : 1;
    const QDate exit(year, exitMonth, 15);
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, nev_vez, nev_ker1, lnev, anev, szulh, szuldat, "
            "neme, allamp, adosz, tajsz, belep, kilep, kilapdate, jogvi, szamfa, szamfb, szerv, allom, "
            "kifh, feor, acimi, acimv, acimu, tartozik, vegkiegho) VALUES (5, 5, 'Lakatos-Szentgyörgyi "
            "Zsófia', 'Lakatos-Szentgyörgyi', 'Zsófia', 'Lakatos-Szentgyörgyi Zsófia', "
            "'Ördögh Erzsébet Gyöngyvér', 'Hódmezővásárhely', :szuldat, 2, 'HUN', '8443961007', "
            "'567890128', :belep, :kilep, :kilapdate, 1, 'N', 'N', 1, 1, 1, '4122', '6800', "
            "'Hódmezővásárhely', 'Szőnyi utca 12. fszt. 3.', 'N', 0)"),
        {{QDate(1988, 7, 21), QDate(year - 1, 9, 16), exit, exit}},
        {QStringLiteral("szuldat"), QStringLiteral("belep"), QStringLiteral("kilep"),
         QStringLiteral("kilapdate")});
    // The year's template of both data sheets and her leaver sheet as "Gyűjtés" collected it from her
    // payouts of the year (kept outside the demo's pay items, which the demo's own month closes): the
    // wage of the whole months in A, the half exit month in B, all of it in C; the tax advance.
    SheetTemplate::ensure(db, year);
    const int wholeMonths = exitMonth - 1;
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_belap (szem_id, ev, rtip, sor, ho, osszeg_a, osszeg_b, osszeg_c, "
                       "osszeg_d, osszeg_e, osszeg_f, crd, cru) VALUES (5, :ev, 'K', :sor, :ho, :a, :b, "
                       ":c, :d, 0, 0, :crd, 'kilap')"),
        {{year, QStringLiteral("01."), exitMonth, 520000 * wholeMonths, 260000, 520000 * wholeMonths + 260000,
          0, QDateTime(exit, QTime(10, 0))},
         {year, QStringLiteral("28."), 0, 78000 * wholeMonths + 39000, 0, 0, 0,
          QDateTime(exit, QTime(10, 0))}},
        {QStringLiteral("ev"), QStringLiteral("sor"), QStringLiteral("ho"), QStringLiteral("a"),
         QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("crd")});
    // The exit reasons of the employment certificate, her answers on its page, and a court order whose
    // debt is still being deducted.
    insertRows(db, QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (:id, 'KI', :kod, :nev)"),
               {{9811, 1, QStringLiteral("Munkáltatói felmondás")},
                {9812, 2, QStringLiteral("Munkavállalói felmondás")},
                {9813, 3, QStringLiteral("Közös megegyezés")},
                {9814, 4, QStringLiteral("Határozott idő lejárta")}},
               {QStringLiteral("id"), QStringLiteral("kod"), QStringLiteral("nev")});
    insertRows(
        db,
        QStringLiteral("UPDATE zrk_kszt SET kilepkod = 3, rehabkieg = 'N', vasut50 = 'N', tartozik = 'I' "
                       "WHERE szem_id = :p"),
        {{5}}, {QStringLiteral("p")});
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam) VALUES "
                       "(9820, 5, 3, :nev, '6800', 'Hódmezővásárhely', 'Kossuth tér 1.', "
                       "'1177301620000003')"),
        {{QStringLiteral("Szentgyörgyi Ábel (gyermektartás)")}}, {QStringLiteral("nev")});
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, also, szazalek, "
                   "hatralek, elozo, torlesztve, utalas_id, ab) VALUES (9821, 5, 'GY.118/2023/6', :kiado, "
                   "360000, 30000, 33, 0, 0, 120000, 9820, 2)"),
               {{QStringLiteral("Hódmezővásárhelyi Járásbíróság")}}, {QStringLiteral("kiado")});
    // The income certificate's template with the base wage and the overtime supplement as income.
    const CertificateTemplate income = CertificateTemplates::builtIn(CertificateTemplates::incomeKey);
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_szd (id, kod, c1, c2, c3, c4, c5, c8, c9) VALUES (9830, :kod, :c1, "
                       ":c2, 'Kovács Anna', 'bérszámfejtő', 'I', '100,110', '')"),
        {{CertificateTemplates::incomeKey, income.text, income.closing}},
        {QStringLiteral("kod"), QStringLiteral("c1"), QStringLiteral("c2")});
}

} // namespace demo::seeds
