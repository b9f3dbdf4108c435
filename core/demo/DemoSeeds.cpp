/*
 * Runs one SQL statement for each row of literal values, with a fresh query every time, so no
 * binding carries over.
 */
#include "core/demo/DemoSeeds.h"

#include "platform/data/Query.h"

namespace demo::seeds {

void insertRows(platform::Connection& connection, const QString& sql, const QList<QVariantList>& rows,
                const QStringList& names)
{
    for (const QVariantList& row : rows) {
        platform::Query q(connection, sql);
        // The names set the count: a row needs at least that many values, and extra ones are
        // ignored.
        for (int i = 0; i < names.size(); ++i)
            q.bind(names.at(i), row.at(i));
        q.execSql();
    }
}

} // namespace demo::seeds
