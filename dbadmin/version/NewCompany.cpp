/*
 * Validates the two names, makes the database if the server lacks it, and then sees to it that the
 * common register has a row for it. A new database is filled by a version run over the file built
 * from the instance schema; one that exists keeps its content and yields a notice. create()
 * reports refusals, failed runs and database errors in the outcome's failure text, while other
 * exceptions pass to the caller.
 */
#include "dbadmin/version/NewCompany.h"

#include "dbadmin/version/OwnVersionFile.h"
#include "dbadmin/version/VersionRun.h"

#include "database/SchemaModel.h"
#include "platform/data/Connection.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/DbError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Query.h"

#include <QRegularExpression>

using platform::Query;

namespace dbadmin {

NewCompany::NewCompany(platform::Connection& common, QString serverConnectionString,
                       std::function<int()> nextCommonId, QString administratorLogin)
    : common_(common), serverConnectionString_(std::move(serverConnectionString)),
      nextCommonId_(std::move(nextCommonId)), administratorLogin_(std::move(administratorLogin))
{
}

QString NewCompany::databaseNameProblem(const QString& database)
{
    // \A and \z hold the pattern to the whole text. It sets the length and the characters but
    // admits a leading digit; isSafeIdentifier() is asked as well.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_]{4,15}\\z"));
    if (!pattern.match(database).hasMatch() || !platform::Dialect::isSafeIdentifier(database))
        return QStringLiteral("Az adatbázis neve 4-15 betű, számjegy vagy \"_\" lehet, betűvel vagy \"_\" "
                              "jellel kezdve !");
    if (platform::DatabaseServer::isReservedName(database))
        return QStringLiteral("A(z) \"%1\" nevet a szerver saját adatbázisai használják, nem választható !")
            .arg(database);
    return {};
}

QString NewCompany::companyNameProblem(const QString& company)
{
    // Blanks at the ends do not count: "  ab  " has 2 characters and is refused, "Alfa" has 4 and
    // passes.
    if (company.trimmed().size() <= 3)
        return QStringLiteral("A cég megnevezése legalább 4 karakter legyen !");
    return {};
}

int NewCompany::registeredId(const QString& database) const
{
    // Stored names carry blanks, hence the TRIM. The result 0 stands for not registered, so no
    // register row may have it as its id.
    Query same(common_, QStringLiteral("SELECT id FROM zrk_peldany WHERE TRIM(fiznev) = :db"));
    same.bind(QStringLiteral("db"), database);
    same.open();
    return same.isEmpty() ? 0 : same.value(0, 0).toInt();
}

NewCompanyOutcome NewCompany::create(const QString& company, const QString& database) const
{
    NewCompanyOutcome outcome;
    QString problem = companyNameProblem(company);
    if (problem.isEmpty())
        problem = databaseNameProblem(database);
    if (!problem.isEmpty()) {
        outcome.failure = problem;
        return outcome;
    }
    try {
        const platform::DatabaseServer server(serverConnectionString_);
        if (server.exists(database)) {
            outcome.notice = QStringLiteral("A %1 adatbázis már létezik!!").arg(database);
        } else {
            server.create(database);
            try {
                platform::Connection target(server.connectionStringFor(database));
                target.open();
                VersionRunSetup setup;
                setup.sourceName = database;
                setup.targetName = database;
                setup.administratorLogin = administratorLogin_;
                VersionRun run(target, setup);
                const VersionRunResult result =
                    run.run(ownVersionFile(database::instanceSchema(), target.engine()));
                // A failed run is reported in its result, not by an exception. The connection is
                // closed first, as an open one can keep the server from dropping the database.
                if (result.failed) {
                    target.close();
                    server.drop(database);
                    outcome.failure = result.reason;
                    return outcome;
                }
            } catch (...) {
                // The drop has a handler of its own, so its failure cannot replace the exception
                // that led here; the bare throw below passes that one on.
                try {
                    server.drop(database);
                } catch (...) {
                    // Keep the first error.
                }
                throw;
            }
            // The new database stays even if registering fails below; a repeated call finds it,
            // gives the notice and tries to register it again.
            outcome.created = true;
        }
        outcome.instanceId = registeredId(database);
        if (outcome.instanceId == 0) {
            outcome.instanceId = nextCommonId_();
            Query insert(common_, QStringLiteral("INSERT INTO zrk_peldany (id, pld, fiznev, tilt) "
                                                 "VALUES (:id, :pld, :fiznev, 'N')"));
            // The register keeps the names with one blank on either side.
            insert.bind(QStringLiteral("id"), outcome.instanceId)
                .bind(QStringLiteral("pld"), QLatin1Char(' ') + company + QLatin1Char(' '))
                .bind(QStringLiteral("fiznev"), QLatin1Char(' ') + database + QLatin1Char(' '));
            insert.execSql();
        }
    } catch (const platform::DbError& error) {
        outcome.failure = error.message();
    }
    return outcome;
}

} // namespace dbadmin
