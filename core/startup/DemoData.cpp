/*
 * Builds a demo working folder in two steps: an ini when the folder has none, then the two
 * databases that the ini and the caller name. Creation reads the ini back, so the ini must exist
 * first. Both schemas are created before either is filled, and the common and instance connections
 * then go together to the registered seed functions. An error after the common database is created
 * drops both databases and reaches the caller unchanged.
 */
#include "core/startup/DemoData.h"

#include "core/admin/CommonSeedRows.h"
#include "core/login/InstallationSettings.h"
#include "core/login/LoginFiles.h"
#include "core/login/PasswordHash.h"
#include "core/registry/ProgramRegistry.h"
#include "core/session/SessionState.h"
#include "core/startup/Subsystems.h"
#include "database/SchemaBuilder.h"
#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DatabaseServer.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace demo {

namespace {

// The administrator and the demo instance in the common database, which every sign-in needs. The common
// id counter starts above every demo row, so the registers' new rows get free ids.
void seedAdministrator(platform::Connection& common, const QString& instanceDb)
{
    CommonSeed seed;
    seed.administratorName = QStringLiteral("Demo Rendszergazda");
    seed.administratorLogin = AdminLogin;
    seed.passwordHash = HashPassword(AdminPassword);
    seed.instanceName = InstanceName;
    // Must be the name the instance database is created under, so CreateDemoDatabases passes the
    // same value to both.
    seed.instanceDatabase = instanceDb;
    seed.idCounter = 1000;
    SeedCommonRows(common, seed);
}

// The subsystems' parts of the demo company in their order, each database in one transaction.
void seedDemoRows(const ProgramRegistry& registry, platform::Connection& common,
                  platform::Connection& instance, const QString& instanceDb)
{
    platform::TransactionGuard commonTransaction(common);
    seedAdministrator(common, instanceDb);
    platform::TransactionGuard instanceTransaction(instance);
    const DemoTarget target{common, instance, PeriodYear, PeriodMonth};
    // The administrator and instance rows are already in the common database when the first part
    // runs. The parts run in the sequence in which demoRows() yields them.
    for (const auto& [order, rows] : registry.demoRows())
        rows(target);
    // Nothing is committed until every part has run. The two commits are separate, so a failure of
    // the second leaves the first in place; the caller's handler then drops both databases.
    commonTransaction.commit();
    instanceTransaction.commit();
}

} // namespace

bool WriteEmbeddedIni(const QString& folder)
{
    QFile file(QDir(folder).filePath(ConnectionIni::fileName()));
    if (file.exists())
        return false;
    // NewOnly makes the open fail if the file has appeared since the check above, so an existing
    // ini is never overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    // Server empty (SQLite files in data/), the common database, login and password unused by SQLite,
    // the instance of the query-only start.
    const QString line =
        QStringList{QString(), ConnectionIni::defaultCommonDb(), QString(), QString(), InstanceName}.join(
            QStringLiteral("$$"));
    file.write(line.toUtf8() + "\r\n");
    return file.flush();
}

void CreateDemoDatabases(const ProgramRegistry& registry, const QString& folder, const QString& instanceDb)
{
    const InstallationSettings settings(folder);
    const std::optional<ConnectionIni> ini = ReadConnectionIni(folder, settings);
    if (!ini)
        throw std::runtime_error("no " + ConnectionIni::fileName().toStdString() + " in " +
                                 folder.toStdString());
    platform::DataLocation::setDefaultFolder(QDir(folder).filePath(QStringLiteral("data")));

    // Neither database exists yet, so the server is addressed through master; the strings for the
    // two databases are derived from this one.
    const QString serverString =
        BuildConnectionString(ini->server, QStringLiteral("master"), ini->sqlLogin, ini->sqlPassword);
    const platform::DatabaseServer server(serverString);
    // Both names are checked before anything is created. A name already taken ends the call here,
    // outside the try, so the drop loop below never touches that database.
    for (const QString& name : {ini->commonDb, instanceDb}) {
        if (server.exists(name))
            throw std::runtime_error("the database " + name.toStdString() + " exists already");
    }

    database::createDatabase(serverString, ini->commonDb, database::commonSchema());
    try {
        database::createDatabase(serverString, instanceDb, database::instanceSchema());
        platform::Connection common(server.connectionStringFor(ini->commonDb));
        common.setProcedures(&registry.procedures());
        common.open();
        platform::Connection instance(server.connectionStringFor(instanceDb));
        instance.setProcedures(&registry.procedures());
        instance.open();
        seedDemoRows(registry, common, instance, instanceDb);
    } catch (...) {
        // The connections were declared inside the try, so they are already destroyed when this
        // runs. Each drop has its own try: if the instance database was never created and its drop
        // throws, the common database is still dropped.
        for (const QString& name : {instanceDb, ini->commonDb}) {
            try {
                server.drop(name);
            } catch (...) {
                // Keep the first error.
            }
        }
        throw;
    }
}

void CreateDemoDatabases(const QString& folder, const QString& instanceDb)
{
    // The connections receive a pointer to this registry's procedures; as a local it lives until
    // the call below has returned.
    ProgramRegistry registry;
    RegisterSubsystems(registry);
    CreateDemoDatabases(registry, folder, instanceDb);
}

} // namespace demo
