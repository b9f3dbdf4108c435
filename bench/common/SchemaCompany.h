#pragma once

#include "bench/common/PairedRuns.h"
#include "core/session/DataModule.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <memory>
#include <span>

namespace bench {

// The scratch company a benchmark measures on: a common and an instance database with the program's
// schema on the engine of the test variables, signed in as the session, and its data module.
void openSchemaCompany(std::unique_ptr<testsupport::SchemaDatabase>& common,
                       std::unique_ptr<testsupport::SchemaDatabase>& instance,
                       std::unique_ptr<TDataModule1>& dm, platform::ProcedureRegistry& procedures);

// What a benchmark program measures on: the scratch company, the procedures it runs, its data module
// and the size of the generated company.
struct SchemaEnvironment {
    std::unique_ptr<testsupport::SchemaDatabase> common;
    std::unique_ptr<testsupport::SchemaDatabase> instance;
    platform::ProcedureRegistry procedures = testsupport::coreProcedures();
    std::unique_ptr<TDataModule1> dm;
    int persons = 0;

    // Opens the company (openSchemaCompany) with the procedures as registered so far.
    void open();
    // Closes the data module and removes the databases, the data module first.
    void close();
};

// The number of "--persons=N" on the command line, or fallback without it.
int personsArgument(int argc, char* argv[], int fallback);

// Runs the registered pairs of the operations at the one size and prints their table for the engine.
void runAndPrintPairs(std::span<const Operation> operations, int size);

} // namespace bench
