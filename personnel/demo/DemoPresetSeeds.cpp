// The person record's preset pay elements and entry data sheet in the demo company: recurring elements
// of two persons with their months, the union fee marked for take-over, and an entry sheet of a
// person who joined during the year.
#include "core/demo/DemoSeeds.h"
#include "personnel/demo/PersonnelDemoRows.h"

#include "platform/data/Query.h"

namespace demo::seeds {

void seedPresetDemo(platform::Connection& db)
{
    // "Előkészítésbe" takes over the union fee (position 5 of dio2).
    platform::Query(db, QStringLiteral("UPDATE zrk_jt SET dio2 = 'NNNNINN' WHERE jogcim = 600")).execSql();

    const QString all = QStringLiteral("X");
    const QString none = QStringLiteral(" ");
    QList<QVariantList> rows;
    // id, person, element, amount, percent, limit, arrears, then January .. December.
    const auto row = [&](int id, int person, int element, int amount, const QString& percent,
                         const QList<int>& months) {
        QVariantList r{id, person, element, amount, percent, 0, 0};
        for (int m = 1; m <= 12; ++m)
            r << (months.contains(m) ? all : none);
        rows << r;
    };
    row(960, 1, 160, 12000, QStringLiteral("0"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    row(961, 1, 120, 0, QStringLiteral("15"), {PeriodMonth, PeriodMonth + 1});
    row(962, 2, 160, 9500, QStringLiteral("0"), {1, 2, 3, 4, 5, 6});
    row(963, 2, 150, 50000, QStringLiteral("0"), {12});
    QStringList names{QStringLiteral("id"),      QStringLiteral("szem"), QStringLiteral("jogcim"),
                      QStringLiteral("osszeg"),  QStringLiteral("szaz"), QStringLiteral("keret"),
                      QStringLiteral("hatralek")};
    QStringList columns;
    QStringList params;
    for (int m = 1; m <= 12; ++m) {
        names << QStringLiteral("a%1").arg(m);
        columns << QStringLiteral("a%1").arg(m);
        params << QStringLiteral(":a%1").arg(m);
    }
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_kjt (id, szem_id, jogcim, osszeg, szaz, keret, hatralek, %1) VALUES "
                       "(:id, :szem, :jogcim, :osszeg, CAST(:szaz AS NUMERIC(9, 2)), :keret, :hatralek, %2)")
            .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
        rows, names);

    // Nagy Péter brought amounts from his earlier employer of the year.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_belap (szem_id, ev, rtip, sor, ho, osszeg_a, osszeg_b, osszeg_c, "
                       "osszeg_d, cru) VALUES (:szem, :ev, 'B', :sor, :ho, :a, :b, :c, :d, '1')"),
        {{2, PeriodYear, QStringLiteral("01."), 0, 1240000, 0, 0, 0},
         {2, PeriodYear, QStringLiteral("03."), 0, 186000, 0, 0, 0},
         {2, PeriodYear, QStringLiteral("06."), 0, 0, 0, 59, 0}},
        {QStringLiteral("szem"), QStringLiteral("ev"), QStringLiteral("sor"), QStringLiteral("ho"),
         QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
}

} // namespace demo::seeds
