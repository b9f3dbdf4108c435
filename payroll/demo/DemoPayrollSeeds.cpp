// The demo company's payroll month: the roles of the computed pay elements, the open pay items of the
// current period for the three employees (their base wages come from the calculation), a dependant and
// a court order, so that the month can be calculated straight away.
#include "core/demo/DemoSeeds.h"
#include "payroll/demo/PayrollDemoRows.h"

#include "platform/data/Query.h"

#include <QDate>

namespace demo::seeds {

void seedPayrollDemo(platform::Connection& db, int year, int month)
{
    using platform::Query;
    // The tax and the contribution elements (role keys of the payroll settings window), the employer's
    // tax and the garnishment (keys that the schema brings with the value 0).
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (:id, :nev, 'N', :kod, 8)"),
        {{660, QStringLiteral("PWADORLE"), QStringLiteral("500")},
         {661, QStringLiteral("PWTBJ300"), QStringLiteral("510")}},
        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("kod")});
    insertRows(db, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE nev = :nev"),
               {{QStringLiteral("PWSZOCHOLE"), QStringLiteral("520")},
                {QStringLiteral("PWLETILTAS"), QStringLiteral("610")}},
               {QStringLiteral("nev"), QStringLiteral("kod")});

    // Open items of the month-end run: overtime, commuting, a bonus and a union fee. The base wages are
    // the calculation's: each person's monthly wage for the time worked in the month's time data.
    const QDateTime stamp(QDate(year, month, 1), QTime(9, 0));
    const QList<QVariantList> items{
        {672, 1, 1, 600, "2500", 600},
        {674, 2, 2, 110, "45000", 20},
        {675, 2, 2, 160, "12000", 50},
        {677, 3, 3, 150, "100000", 40},
    };
    Query item(db,
               QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, kifsz, "
                              "fokifsz, osszeg, kezeles, szazalek, also, felso, keret, korrekcio, partner, "
                              "hatralek, crd, cru) VALUES (:id, :p, :szemely, :jogcim, :ev, :ho, 'A', 1, 0, "
                              "CAST(:osszeg AS NUMERIC(15, 2)), :kezeles, 0, 0, 0, 0, 0, 0, 0, :crd, '1')"));
    for (const QVariantList& row : items)
        item.bind(QStringLiteral("id"), row.at(0))
            .bind(QStringLiteral("p"), row.at(1))
            .bind(QStringLiteral("szemely"), row.at(2))
            .bind(QStringLiteral("jogcim"), row.at(3))
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("osszeg"), row.at(4).toString())
            .bind(QStringLiteral("kezeles"), row.at(5))
            .bind(QStringLiteral("crd"), stamp)
            .execSql();

    // Nagy Péter's child brings the family allowance all year.
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO zrk_csp (szem_id, nev, adosz, honapok) VALUES (2, :nev, :adosz, :honapok)"),
               {{QStringLiteral("Nagy Bence"), QStringLiteral("8765432106"),
                 QStringLiteral("111111111111            ")}},
               {QStringLiteral("nev"), QStringLiteral("adosz"), QStringLiteral("honapok")});

    // Szabó Éva's wages are garnished by a court order: a third of the net to the bailiff's account.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, nev, bszam, szoveg, bank, crd, cru) "
                       "VALUES (682, 3, 2, :nev, '117730160000000000009999', :szoveg, 1, :crd, '1')"),
        {{QStringLiteral("Dr. Példa Végrehajtói Iroda"), QStringLiteral("V.1234/2024 letiltás"), stamp}},
        {QStringLiteral("nev"), QStringLiteral("szoveg"), QStringLiteral("crd")});
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, also, szazalek, "
                       "hatralek, utalas_id, crd, cru) VALUES (683, 3, 'V.1234/2024', :kiado, 0, 0, 33, "
                       "850000, 682, :crd, '1')"),
        {{QStringLiteral("Budai Központi Kerületi Bíróság"), stamp}},
        {QStringLiteral("kiado"), QStringLiteral("crd")});
}

} // namespace demo::seeds
