// The health-insurance statistics of the demo company: where its three files go (the program's
// working folder), so that the quarter's case collected from the demo's incapacity and the month's
// statistics can be written as files.
#include "core/demo/DemoSeeds.h"
#include "returns/demo/ReturnsDemoRows.h"

#include "platform/data/Query.h"

namespace demo::seeds {

void seedHealthStatsDemo(platform::Connection& db)
{
    const QList<std::pair<QString, QString>> settings{
        {QStringLiteral("PWSTATJEL_II"), QStringLiteral("./II_")},
        {QStringLiteral("PWSTATJEL_CSED"), QStringLiteral("./CSED_")},
        {QStringLiteral("PWSTATJEL_III"), QStringLiteral(".")}};
    for (const auto& [key, value] : settings) {
        platform::Query known(db, QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE UPPER(nev) = :nev"));
        known.bind(QStringLiteral("nev"), key).open();
        if (known.field(0).asInt() > 0) {
            insertRows(db, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE UPPER(nev) = :nev"),
                       {{value, key}}, {QStringLiteral("kod"), QStringLiteral("nev")});
            continue;
        }
        platform::Query next(db, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM zrk_puy"));
        next.open();
        insertRows(db,
                   QStringLiteral(
                       "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (:id, :nev, 'C', :kod, 30)"),
                   {{next.field(0).asInt(), key, value}},
                   {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("kod")});
    }
}

} // namespace demo::seeds
