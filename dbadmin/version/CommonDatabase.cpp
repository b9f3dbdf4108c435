/*
 * Sets up an installation in two stages: a common database built from the common schema and filled
 * with seed rows in one transaction, then the company's own database made through NewCompany.
 * CreateInstallation checks both names, calls CreateCommonDatabase and goes on only when that
 * returns an empty text. The link between the stages is the seeded register row: NewCompany finds
 * the company there by its database name and adds no second one.
 */
#include "dbadmin/version/CommonDatabase.h"

#include "dbadmin/version/NewCompany.h"

#include "core/admin/CommonSeedRows.h"
#include "database/SchemaBuilder.h"
#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"

namespace dbadmin {

QString CreateCommonDatabase(const QString& serverConnectionString, const QString& common,
                             const QString& company, const QString& instanceDatabase,
                             const QString& administratorPasswordHash)
{
    if (administratorPasswordHash.isEmpty())
        return NoAdministratorPasswordMessage;
    const platform::DatabaseServer server(serverConnectionString);
    try {
        if (server.exists(common))
            return QStringLiteral("A %1 adatbázis már létezik!!").arg(common);
        database::createDatabase(serverConnectionString, common, database::commonSchema());
    } catch (const platform::DbError& error) {
        return error.message();
    }
    // From here the database exists, so a failure has to undo it. The connection and its
    // transaction are local to the try block and so are gone before the handler drops the
    // database.
    try {
        platform::Connection connection(server.connectionStringFor(common));
        connection.open();
        platform::TransactionGuard transaction(connection);
        CommonSeed seed;
        seed.administratorId = 2;
        seed.administratorName = QStringLiteral("RENDSZERGAZDA");
        seed.administratorLogin = QStringLiteral("ZRKQV");
        seed.passwordHash = administratorPasswordHash;
        seed.instanceId = 1;
        // The register keeps the names with one blank on either side.
        seed.instanceName = QLatin1Char(' ') + company + QLatin1Char(' ');
        seed.instanceDatabase = QLatin1Char(' ') + instanceDatabase + QLatin1Char(' ');
        seed.idCounter = 30;
        SeedCommonRows(connection, seed);
        transaction.commit();
    } catch (const platform::DbError& error) {
        try {
            server.drop(common);
        } catch (const platform::DbError&) {
            // Keep the first error.
        }
        return error.message();
    }
    return {};
}

QString CreateInstallation(const QString& serverConnectionString, const QString& common,
                           const QString& company, const QString& instanceDatabase,
                           const QString& administratorPasswordHash)
{
    // Each step runs only while problem is empty, so the first refusal is the one returned.
    // CreateCommonDatabase does not check the names itself.
    QString problem = NewCompany::companyNameProblem(company);
    if (problem.isEmpty())
        problem = NewCompany::databaseNameProblem(instanceDatabase);
    if (problem.isEmpty())
        problem = CreateCommonDatabase(serverConnectionString, common, company, instanceDatabase,
                                       administratorPasswordHash);
    if (!problem.isEmpty())
        return problem;
    try {
        platform::Connection connection(
            platform::DatabaseServer(serverConnectionString).connectionStringFor(common));
        connection.open();
        // The company stands in the register already, so no new id is drawn.
        const NewCompanyOutcome outcome = NewCompany(connection, serverConnectionString, [] {
                                              return 0;
                                          }).create(company, instanceDatabase);
        // A company database that was there before yields its notice, so the result can be
        // non-empty although the company is registered.
        return outcome.failure.isEmpty() ? outcome.notice : outcome.failure;
    } catch (const platform::DbError& error) {
        return error.message();
    }
}

} // namespace dbadmin
