/*
 * Picks the connection string for work on the outside database. reachesInstance decides whether
 * the two names leave the caller on the instance database. connectionString asks it first, and
 * then either hands back the string it was given or checks the outside name and has DatabaseServer
 * build a string for it.
 */
#include "core/settings/OutsideDatabase.h"

#include "core/query/SqlStatement.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"

namespace outsidedb {

bool reachesInstance(const QString& instanceConnectionString, const QString& outsideName,
                     const QString& instanceName)
{
    const QString outside = outsideName.trimmed();
    const QString instance = instanceName.trimmed();
    if (outside.isEmpty() || instance.isEmpty())
        return true;
    return platform::ConnectionParams::parse(instanceConnectionString).database != instance;
}

QString connectionString(const QString& instanceConnectionString, const QString& outsideName,
                         const QString& instanceName)
{
    // The name checks below run only when this is false, so an unusable outside name raises no
    // error while the instance is used.
    if (reachesInstance(instanceConnectionString, outsideName, instanceName))
        return instanceConnectionString;
    const QString name = outsideName.trimmed();
    if (!query::IsPlainIdentifier(name))
        throw platform::DbError(
            QStringLiteral("A külső adatbázis neve (PWFELAD_DIAK_HONNAN) nem használható: \"%1\".")
                .arg(name));
    if (platform::DatabaseServer::isReservedName(name))
        throw platform::DbError(platform::DatabaseServer::reservedNameMessage(name));
    return platform::DatabaseServer(instanceConnectionString).connectionStringFor(name);
}

} // namespace outsidedb
