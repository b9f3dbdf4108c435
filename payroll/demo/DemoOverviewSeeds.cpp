// The demo company's last payout of the year before the current period: December's month-end items of
// Kovács Anna and Nagy Péter closed under closing number 12, and Kovács Anna's closed time rows, so the
// workbench's overview page has closed packages to show. The payout's journal row comes with the closings
// administration's demo (closing/demo/DemoClosingAdminSeeds.cpp).
#include "core/demo/DemoSeeds.h"
#include "payroll/demo/PayrollDemoRows.h"

#include <QDate>
#include <QDateTime>

namespace demo::seeds {

void seedOverviewDemo(platform::Connection& db, int year)
{
    const int last = year - 1;
    const int closing = 12;
    const QDateTime stamp(QDate(last, 12, 28), QTime(14, 0));
    // Wage, union fee, tax (15 %), contribution (18.5 %) and the transfer of the rest.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, kifsz, fokifsz, "
                       "osszeg, kezeles, szazalek, also, felso, keret, korrekcio, partner, hatralek, crd, "
                       "cru) VALUES (:id, :p, :p2, :jogcim, :ev, 12, 'A', 1, :fok, CAST(:osszeg AS "
                       "NUMERIC(15, 2)), 0, 0, 0, 0, 0, 0, 0, 0, :crd, '1')"),
        {{9301, 1, 1, 100, last, closing, QStringLiteral("612000"), stamp},
         {9302, 1, 1, 600, last, closing, QStringLiteral("2500"), stamp},
         {9303, 1, 1, 500, last, closing, QStringLiteral("91800"), stamp},
         {9304, 1, 1, 510, last, closing, QStringLiteral("113220"), stamp},
         {9305, 1, 1, 950, last, closing, QStringLiteral("404480"), stamp},
         {9311, 2, 2, 100, last, closing, QStringLiteral("498000"), stamp},
         {9312, 2, 2, 500, last, closing, QStringLiteral("74700"), stamp},
         {9313, 2, 2, 510, last, closing, QStringLiteral("92130"), stamp},
         {9314, 2, 2, 950, last, closing, QStringLiteral("331170"), stamp}},
        {QStringLiteral("id"), QStringLiteral("p"), QStringLiteral("p2"), QStringLiteral("jogcim"),
         QStringLiteral("ev"), QStringLiteral("fok"), QStringLiteral("osszeg"), QStringLiteral("crd")});
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO zrk_tido (id, szem_id, szemely, ev, honap, kod, tol, ig, nap1, nap2, ora, "
                   "snap, sora, ab, kifsz, fokifsz) VALUES (:id, 1, 1, :ev, 12, :kod, :tol, :ig, :n1, "
                   ":n2, :ora, 0, 0, 'A', 1, :fok)"),
               {{9321, last, 10, 1, 22, 22, 16, 128, closing}, {9322, last, 11, 27, 29, 3, 3, 24, closing}},
               {QStringLiteral("id"), QStringLiteral("ev"), QStringLiteral("kod"), QStringLiteral("tol"),
                QStringLiteral("ig"), QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("ora"),
                QStringLiteral("fok")});
}

} // namespace demo::seeds
