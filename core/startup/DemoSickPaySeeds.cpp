// The demo's incapacity case: Szabó Éva is ill from 4 to 15 March of the period, five days of sick
// leave and then sick pay ("Táppénz"), the incapacity closed; both parts still open for payment.
#include "core/startup/DemoSeeds.h"

namespace demo::seeds {

void seedSickPayDemo(platform::Connection& db, int year, int month)
{
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, ora, kod, kifsz, fokifsz, "
                       "k, f, v, osszeg, dio, megallapitott, csp_id, jogc_id) VALUES (:id, 3, :ev, :honap, "
                       ":nap, :x, 0, :kod, 1, 0, :k, :f, :v, 0, '', 'N', 0, 0)"),
        {{9301, year, month, 4, 5, 21, QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("N")},
         {9302, year, month, 9, 7, 22, QStringLiteral("N"), QStringLiteral("I"), QStringLiteral("I")}},
        {QStringLiteral("id"), QStringLiteral("ev"), QStringLiteral("honap"), QStringLiteral("nap"),
         QStringLiteral("x"), QStringLiteral("kod"), QStringLiteral("k"), QStringLiteral("f"),
         QStringLiteral("v")});
}

} // namespace demo::seeds
