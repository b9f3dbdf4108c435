// The demo month's ad-hoc run: a bonus paid outside the month-end payroll, so the workbench's "Eseti"
// page has an item to calculate.
#include "core/demo/DemoSeeds.h"
#include "payroll/demo/PayrollDemoRows.h"

#include <QDate>
#include <QDateTime>

namespace demo::seeds {

void seedWorkbenchDemo(platform::Connection& db, int year, int month)
{
    const QDateTime stamp(QDate(year, month, 1), QTime(9, 0));
    insertRows(
        db,
        QStringLiteral(
            "INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, kifsz, fokifsz, "
            "osszeg, kezeles, szazalek, also, felso, keret, korrekcio, partner, hatralek, crd, "
            "cru) VALUES (:id, :p, :szemely, :jogcim, :ev, :ho, 'B', 1, 0, CAST(:osszeg AS NUMERIC(15, "
            "2)), :kezeles, 0, 0, 0, 0, 0, 0, 0, :crd, '1')"),
        {{691, 2, 2, 150, year, month, QStringLiteral("80000"), 40, stamp}},
        {QStringLiteral("id"), QStringLiteral("p"), QStringLiteral("szemely"), QStringLiteral("jogcim"),
         QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("osszeg"), QStringLiteral("kezeles"),
         QStringLiteral("crd")});
}

} // namespace demo::seeds
