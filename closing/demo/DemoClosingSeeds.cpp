// The demo company's closing rows: a private pension fund, the persons' fund memberships, their
// month's private pension bases, and the current month's return of the private fund to look at.
#include "closing/demo/ClosingDemoRows.h"
#include "core/demo/DemoSeeds.h"

#include <QDate>

namespace demo::seeds {

void seedClosingDemo(platform::Connection& db)
{
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_ptar (penztar, nev, bszam, szla, ankod, id, ver, kezelo) "
                              "VALUES ('0021', 'Demo Magánnyugdíjpénztár', '117730160000000000000021', "
                              "'987654321', '147', 116, '0', '99')"),
               {{}}, {});

    // The fund files go to the working folder; the company query of the return needs PWNYTHAT.
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (:id, :nev, 'C', :kod, :hossz)"),
               {{900, QStringLiteral("PWNYTHAT"), QStringLiteral("I"), 1},
                {901, QStringLiteral("PWNYFILE"), QStringLiteral("."), 100}},
               {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("kod"), QStringLiteral("hossz")});

    // Kovács Anna and Nagy Péter are members of the private fund (she with a 1 % employer supplement),
    // Szabó Éva of the voluntary one with a monthly employer contribution.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_ptag (id, szem_id, penztar, tip, kod, belep, kilep, szaz, osszeg, "
                       "elso, crd, cru) VALUES (:id, :szem_id, :penztar, :tip, :kod, :belep, :kilep, :szaz, "
                       ":osszeg, 0, :crd, '1')"),
        {{910, 1, QStringLiteral("0021"), 1, QStringLiteral("MP-000101"), QDate(2015, 3, 1),
          QDate(9999, 12, 31), 1, 0, QDateTime(QDate(PeriodYear, 1, 2), QTime(8, 0))},
         {911, 2, QStringLiteral("0021"), 1, QStringLiteral("MP-000102"), QDate(2020, 9, 1),
          QVariant(QMetaType::fromType<QDate>()), 0, 0, QDateTime(QDate(PeriodYear, 1, 2), QTime(8, 0))},
         {912, 3, QStringLiteral("0012"), 2, QStringLiteral("ÖP-3"), QDate(2010, 1, 15), QDate(9999, 12, 31),
          0, 5000, QDateTime(QDate(PeriodYear, 1, 2), QTime(8, 0))}},
        {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("penztar"), QStringLiteral("tip"),
         QStringLiteral("kod"), QStringLiteral("belep"), QStringLiteral("kilep"), QStringLiteral("szaz"),
         QStringLiteral("osszeg"), QStringLiteral("crd")});

    // The private pension base and the member fee of every month of the year.
    insertRows(db,
               QStringLiteral(
                   "UPDATE zrk_havi SET nyjalapt = :alap, nyjlevt = :dij WHERE szem_id = :id AND ev = :ev"),
               {{450000, 45000, 1, PeriodYear}, {380000, 38000, 2, PeriodYear}, {520000, 0, 3, PeriodYear}},
               {QStringLiteral("alap"), QStringLiteral("dij"), QStringLiteral("id"), QStringLiteral("ev")});

    // The current month's return of the private fund, collected and not yet sent.
    const int period = PeriodYear * 100 + PeriodMonth;
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_ptar2 (idoszak, penztar, mainap, k_szem, k_tel, f3, r3, db, jalap, "
                       "tagdij, fkieg, fkieg_sz, mkieg, kespot, befiz, vissza1, vissza2, bevtip) VALUES "
                       "(:idoszak, '0021', :mainap, 'Kovács Anna', '+36 1 555 0100', 'F3 file.', 0, 2, "
                       "830000, 83000, 4500, 0.542, 0, 0, 87500, 0, 0, 'T')"),
        {{period, QDate(PeriodYear, PeriodMonth, 28).toString(QStringLiteral("yyyyMMdd"))}},
        {QStringLiteral("idoszak"), QStringLiteral("mainap")});
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_ptar3 (idoszak, penztar, szem_id, jalap, tagdij, fkieg, mkieg, "
                       "mkieg_sz, osszeg, te_jalap, te_tagdij, te_fkieg, te_mkieg, jogcimkod) VALUES "
                       "(:idoszak, '0021', :szem_id, :jalap, :tagdij, :fkieg, 0, 0, :osszeg, 0, 0, 0, 0, "
                       "'20')"),
        {{period, 1, 450000, 45000, 4500, 49500}, {period, 2, 380000, 38000, 0, 38000}},
        {QStringLiteral("idoszak"), QStringLiteral("szem_id"), QStringLiteral("jalap"),
         QStringLiteral("tagdij"), QStringLiteral("fkieg"), QStringLiteral("osszeg")});
}

} // namespace demo::seeds
