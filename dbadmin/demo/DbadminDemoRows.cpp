/*
 * Inserts a single `zrk_sys_sa` row for the connected database through bound values, without
 * looking for an existing one, so a second call attempts a second insert.
 */
#include "dbadmin/demo/DbadminDemoRows.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace demo::seeds {

void seedVersionToolDemo(platform::Connection& db)
{
    platform::Query insert(db, QStringLiteral("INSERT INTO zrk_sys_sa (saname, sapwd, sadb, olvan) "
                                              "VALUES (:name, :password, :database, :flags)"));
    // A database name longer than 100 characters is stored by its first 100.
    insert.bind(QStringLiteral("name"), QString())
        .bind(QStringLiteral("password"), QString())
        .bind(QStringLiteral("database"), db.databaseName().left(100))
        .bind(QStringLiteral("flags"), QStringLiteral("NNNNNNNNNN"));
    insert.execSql();
}

} // namespace demo::seeds
