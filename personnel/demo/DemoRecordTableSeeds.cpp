// The person record's table pages in the demo: notes and warnings, a non-regular income item with its
// period, a childcare benefit period and the SZOCHO of the current year's first months.
#include "core/demo/DemoSeeds.h"
#include "personnel/demo/PersonnelDemoRows.h"

#include <QDate>

namespace demo::seeds {

void seedRecordTablesDemo(platform::Connection& db, int year)
{
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_alarm (id, szem_id, datum, szoveg, crd, aktiv) "
                              "VALUES (:id, :szem_id, :datum, :szoveg, :crd, :aktiv)"),
               {{9101, 1, QDate(year, 4, 15), QStringLiteral("Foglalkozás-egészségügyi vizsgálat esedékes"),
                 QStringLiteral("%1.01.10").arg(year), QStringLiteral("I")},
                {9102, 1, QDate(year, 1, 31), QStringLiteral("Bankszámlaszám-változás bejelentve, rögzítve"),
                 QStringLiteral("%1.01.20").arg(year), QStringLiteral("N")},
                {9103, 2, QDate(year, 6, 30), QStringLiteral("Határozott idejű szerződés lejár"),
                 QStringLiteral("%1.02.01").arg(year), QVariant(QMetaType(QMetaType::QString))}},
               {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("datum"),
                QStringLiteral("szoveg"), QStringLiteral("crd"), QStringLiteral("aktiv")});

    // The SZOCHO of the year's first two months (13 % of the base).
    insertRows(db,
               QStringLiteral("UPDATE zrk_havi SET tbjalapn = :alap, tbjlevn = :szocho "
                              "WHERE szem_id = :szem_id AND ev = :ev AND honap = :honap"),
               {{1, year, 1, 612000, 79560}, {1, year, 2, 612000, 79560}},
               {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("honap"),
                QStringLiteral("alap"), QStringLiteral("szocho")});

    // A bonus paid in the previous year as a non-regular income item, its period set.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_list_nrjov (id, szem_id, ev, honap, osszeg, jogcim, kifiz, iszaktol, "
                       "iszakig) VALUES (:id, :szem_id, :ev, :honap, :osszeg, :jogcim, :kifiz, :tol, :ig)"),
        {{9111, 2, year - 1, 12, 150000, 0, QStringLiteral("%1.12").arg(year - 1), QDate(year - 1, 1, 1),
          QDate(year - 1, 12, 31)}},
        {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("honap"),
         QStringLiteral("osszeg"), QStringLiteral("jogcim"), QStringLiteral("kifiz"), QStringLiteral("tol"),
         QStringLiteral("ig")});

    // A childcare fee period (CSED) of the third person.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, tol, ig, kodch2) "
                       "VALUES (:id, :szem_id, '21', 0, :tol, :ig, 'CSED')"),
        {{9121, 3, QDate(year - 1, 3, 1), QDate(year - 1, 8, 15)}},
        {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("tol"), QStringLiteral("ig")});
}

} // namespace demo::seeds
