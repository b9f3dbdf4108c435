/*
 * Builds the scratch company that benchmark programs measure on, takes it down again, and runs a
 * set of operation pairs on it. The two databases come first, since their names go into the
 * session connection, and the data module is created after that. SchemaEnvironment holds all of it
 * between open and close.
 */
#include "bench/common/SchemaCompany.h"

#include "core/session/SessionState.h"
#include "tests/support/TestServer.h"

#include <cstdlib>
#include <cstring>

namespace bench {

void openSchemaCompany(std::unique_ptr<testsupport::SchemaDatabase>& common,
                       std::unique_ptr<testsupport::SchemaDatabase>& instance,
                       std::unique_ptr<TDataModule1>& dm, platform::ProcedureRegistry& procedures)
{
    common = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Common,
                                                           QStringLiteral("zp"));
    instance = std::make_unique<testsupport::SchemaDatabase>(testsupport::SchemaDatabase::Kind::Instance,
                                                             QStringLiteral("zp"));
    SetSessionConnection(testsupport::TestServer::server(), common->name(), instance->name(),
                         testsupport::TestServer::login(), testsupport::TestServer::password());
    dm = std::make_unique<TDataModule1>(procedures);
    dm->DataModuleCreate();
}

void SchemaEnvironment::open()
{
    openSchemaCompany(common, instance, dm, procedures);
}

void SchemaEnvironment::close()
{
    // reset() on an empty pointer does nothing, so a second close, or one without open, has no
    // effect.
    dm.reset();
    instance.reset();
    common.reset();
}

int personsArgument(int argc, char* argv[], int fallback)
{
    int persons = fallback;
    // The last --persons= wins. The prefix is 10 characters long, so "--persons=500" leaves "500"
    // for atoi, which gives 0 for text without a number.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            persons = std::atoi(argv[i] + 10);
    }
    return persons;
}

void runAndPrintPairs(std::span<const Operation> operations, int size)
{
    const char* engine = testsupport::TestServer::isPostgres() ? "postgres" : "sqlite";
    RatioReporter reporter;
    // Registration must come before the run, and the table after it, when the reporter holds the
    // times.
    registerPairs(operations, size);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable(engine, operations, {size});
}

} // namespace bench
