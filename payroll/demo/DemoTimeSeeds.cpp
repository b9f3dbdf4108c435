// The demo's time data of the open month: each person's month header from the company calendar, the
// scheduled rows the consolidation writes from it, two days of leave and a month's overtime.
#include "core/demo/DemoSeeds.h"
#include "payroll/demo/PayrollDemoRows.h"
#include "payroll/procedures/MonthTimeRows.h"
#include "platform/data/Query.h"

namespace demo::seeds {

// Covers persons 1 to 3 under fixed ids and works in order: the month headers first, then the
// leave and overtime rows, and the consolidation last, because it works from what the earlier
// steps stored.
void seedTimeDemo(platform::Connection& db, int year, int month)
{
    // The month may have several calendar rows, one per schedule; the lowest azonosito comes
    // first, and that single row serves all three persons.
    platform::Query calendar(db, QStringLiteral("SELECT munkarend, napnm, naprm, napp, napu FROM zrk_pszak "
                                                "WHERE ev = :ev AND ho = :ho ORDER BY azonosito"));
    calendar.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    // Without a calendar for the month nothing is written at all, neither headers nor leave nor
    // overtime.
    if (calendar.isEmpty())
        return;
    const QDate first(year, month, 1);
    QList<QVariantList> headers;
    // The headers get the ids 9201 to 9203 and span the whole month, from its first day to its
    // last. The order of the values has to match the list of names passed to insertRows below.
    for (int person = 1; person <= 3; ++person)
        headers.append(
            {9200 + person, person, person, year, month, first, QDate(year, month, first.daysInMonth()),
             calendar.field(QStringLiteral("munkarend")).value(),
             calendar.field(QStringLiteral("napnm")).value(), calendar.field(QStringLiteral("naprm")).value(),
             calendar.field(QStringLiteral("napp")).value(), calendar.field(QStringLiteral("napu")).value()});
    // All three headers go in with kifsz and fokifsz 0, as do the leave and overtime rows that
    // follow.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_ido (id, szem_id, szemely, ev, honap, kifsz, fokifsz, datt, dati, "
                       "munkarend, napnm, naprm, napp, napu) VALUES (:id, :szem_id, :szemely, :ev, :honap, "
                       "0, 0, :datt, :dati, :munkarend, :napnm, :naprm, :napp, :napu)"),
        headers,
        {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("szemely"), QStringLiteral("ev"),
         QStringLiteral("honap"), QStringLiteral("datt"), QStringLiteral("dati"), QStringLiteral("munkarend"),
         QStringLiteral("napnm"), QStringLiteral("naprm"), QStringLiteral("napp"), QStringLiteral("napu")});
    // Nagy Péter takes two days of basic leave; Kovács Anna has six hours of overtime II in the month.
    insertRows(db,
               QStringLiteral(
                   "INSERT INTO zrk_tido (id, szem_id, szemely, ev, honap, kod, tol, ig, nap1, nap2, ora, "
                   "snap, sora, ab, kifsz, fokifsz) VALUES (:id, :szem_id, :szem_id2, :ev, :honap, :kod, "
                   ":tol, :ig, 0, 0, :ora, 0, 0, :ab, 0, 0)"),
               {{9211, 2, 2, year, month, 11, 11, 12, 0, QStringLiteral("C")},
                {9212, 1, 1, year, month, 62, 0, 0, 6, QStringLiteral("B")}},
               {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("szem_id2"),
                QStringLiteral("ev"), QStringLiteral("honap"), QStringLiteral("kod"), QStringLiteral("tol"),
                QStringLiteral("ig"), QStringLiteral("ora"), QStringLiteral("ab")});
    // Person 3 is consolidated too, although no row was added for that person above: the scheduled
    // rows come from the header alone.
    const database::MonthTimeRows rows(db);
    for (int person = 1; person <= 3; ++person)
        rows.consolidate(person, year, month);
}

} // namespace demo::seeds
