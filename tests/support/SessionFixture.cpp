/*
 * Gives a test a signed-in session on two fresh databases and removes both afterwards. SetUp
 * copies the databases from their schema templates, stores their names and the login in the
 * session state, and only then lets the data module connect. TearDown runs the other way:
 * connections first, databases next, session state last.
 */
#include "tests/support/SessionFixture.h"

#include "core/procedures/CoreProcedures.h"
#include "core/session/SessionState.h"
#include "database/SchemaModel.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SchemaTemplates.h"

namespace testsupport {

// The base constructor only picks the name, so the copy is made here. If createCopy throws, the
// base destructor still runs and drops whatever exists under that name.
SchemaDatabase::SchemaDatabase(Kind kind, const QString& prefix) : ScratchDatabase(prefix, NameOnly{})
{
    SchemaTemplates::createCopy(kind == Kind::Common ? database::commonSchema() : database::instanceSchema(),
                                name());
}

platform::ProcedureRegistry coreProcedures()
{
    platform::ProcedureRegistry registry;
    database::registerCoreProcedures(registry);
    return registry;
}

void SessionFixture::SetUp()
{
    common = std::make_unique<SchemaDatabase>(SchemaDatabase::Kind::Common, QStringLiteral("zc"));
    instance = std::make_unique<SchemaDatabase>(SchemaDatabase::Kind::Instance, QStringLiteral("zi"));
    ResetSession();
    SetSessionConnection(TestServer::server(), common->name(), instance->name(), TestServer::login(),
                         TestServer::password());
    SetSessionUser(QStringLiteral("Demo Kft."), QStringLiteral("TESZT"));
    SetUserId(7);
    module->DataModuleCreate();
}

void SessionFixture::TearDown()
{
    // The databases go; the data module stays, unconnected, as long as the windows given it.
    module->adoPeldany.close();
    module->adoKozos.close();
    module->adoJogcim.close();
    // Resetting drops the database, so the module's connections must be closed by now.
    instance.reset();
    common.reset();
    ResetSession();
}

void SessionFixture::instanceSql(const QString& sql)
{
    module->adoPeldany.execute(sql);
}

QVariant SessionFixture::instanceValue(const QString& sql)
{
    platform::Query q(module->adoPeldany, sql);
    q.open();
    // With no row the result is an invalid QVariant, which instanceCount turns into 0.
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

void SessionFixture::commonSql(const QString& sql)
{
    module->adoKozos.execute(sql);
}

} // namespace testsupport
