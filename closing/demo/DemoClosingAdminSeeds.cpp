// The closings administration's demo: the previous year's general calendar, all of it closed, and the
// December payout of that year in the closing journal, so the list shows a payout from the start.
// Its closing number belongs to the previous year and leaves the current year's numbering alone.
#include "closing/demo/ClosingDemoRows.h"
#include "core/demo/DemoSeeds.h"
#include "reference/demo/ReferenceDemoRows.h"

#include <QDate>
#include <QDateTime>

namespace demo::seeds {

void seedClosingAdminDemo(platform::Connection& db)
{
    const int year = PeriodYear - 1;
    seedCalendar(db, year, 380);
    insertRows(db,
               QStringLiteral("UPDATE zrk_pszak SET lezarva = 'I', hohatar = :f WHERE ev = :ev AND ho = :ho"),
               {{12, year, 12}}, {QStringLiteral("f"), QStringLiteral("ev"), QStringLiteral("ho")});
    insertRows(db, QStringLiteral("UPDATE zrk_pszak SET lezarva = 'I' WHERE ev = :ev"), {{year}},
               {QStringLiteral("ev")});
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_naplo (id, ev, ho, datum, fokifsz, sz_szemtol, sz_szemig, "
                              "sz_szervtol, sz_szervig, sz_kifhtol, sz_kifhig, megjegyzes, bankba_feladva) "
                              "VALUES (:id, :ev, 12, :datum, 12, 1, 3, 1, 3, 1, 2, :megj, 1)"),
               {{960, year, QDateTime(QDate(year, 12, 20), QTime(14, 5)), QStringLiteral("december >> ")}},
               {QStringLiteral("id"), QStringLiteral("ev"), QStringLiteral("datum"), QStringLiteral("megj")});
}

} // namespace demo::seeds
