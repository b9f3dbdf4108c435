#include "core/demo/DemoSeeds.h"
#include "personnel/demo/PersonnelDemoRows.h"

#include <QDate>
#include <QDateTime>

namespace demo::seeds {

// What the dependants register shows: Nagy Péter's child (seeded with the payroll's demo rows) gets
// its row id, birth data and address, and Kovács Anna has a grown-up son who no longer counts in any
// month (quality code 0), so her payroll stays as it is.
void seedDependantsDemo(platform::Connection& db)
{
    insertRows(db,
               QStringLiteral("UPDATE zrk_csp SET id = :id, szuldat = :szuldat, szulhely = :szulhely, "
                              "anev = :anev, fnev = :fnev, kod = 0 WHERE szem_id = 2 AND id IS NULL"),
               {{796, QDate(2016, 4, 9), QStringLiteral("Győr"), QStringLiteral("Horváth Mária"),
                 QStringLiteral("Nagy Péter")}},
               {QStringLiteral("id"), QStringLiteral("szuldat"), QStringLiteral("szulhely"),
                QStringLiteral("anev"), QStringLiteral("fnev")});
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_csp (id, szem_id, nev, adosz, tajszam, szuldat, szulhely, anev, "
                       "irsz, varos, utca, utcaj, hsz, honapok, kod, crd) VALUES (:id, 1, :nev, :adosz, "
                       ":tajszam, :szuldat, :szulhely, :anev, :irsz, :varos, :utca, :utcaj, :hsz, "
                       ":honapok, 0, :crd)"),
        {{795, QStringLiteral("Kovács Ádám"), QStringLiteral("8490791007"), QStringLiteral("123456788"),
          QDate(2001, 5, 17), QStringLiteral("Székesfehérvár"), QStringLiteral("Kovács Anna"),
          QStringLiteral("8000"), QStringLiteral("Székesfehérvár"), QStringLiteral("Rákóczi"),
          QStringLiteral("utca"), QStringLiteral("12"), QStringLiteral("000000000000            "),
          QDateTime(QDate(2024, 3, 1), QTime(9, 0))}},
        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("adosz"), QStringLiteral("tajszam"),
         QStringLiteral("szuldat"), QStringLiteral("szulhely"), QStringLiteral("anev"),
         QStringLiteral("irsz"), QStringLiteral("varos"), QStringLiteral("utca"), QStringLiteral("utcaj"),
         QStringLiteral("hsz"), QStringLiteral("honapok"), QStringLiteral("crd")});
}

} // namespace demo::seeds
