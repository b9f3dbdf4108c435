#pragma once

#include "bench/common/PairedRuns.h"
#include "core/session/DataModule.h"
#include "tests/support/SessionFixture.h"

#include <memory>
#include <span>

namespace platform {
class ProcedureRegistry;
}

namespace bench {

// The scratch company a benchmark measures on: a common and an instance database with the program's
// schema on the engine of the test variables, signed in as the session, and its data module.
void openSchemaCompany(std::unique_ptr<testsupport::SchemaDatabase>& common,
                       std::unique_ptr<testsupport::SchemaDatabase>& instance,
                       std::unique_ptr<TDataModule1>& dm, platform::ProcedureRegistry& procedures);

// Runs the registered pairs of the operations at the one size and prints their table for the engine.
void runAndPrintPairs(std::span<const Operation> operations, int size);

} // namespace bench
