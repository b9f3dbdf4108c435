#pragma once

#include "core/session/DataModule.h"
#include "core/ui/WindowContext.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// A scratch database at the current version of the schema of its kind (common or instance), copied
// from the run's template of that schema; dropped at the end.
class SchemaDatabase : public ScratchDatabase {
public:
    enum class Kind { Common, Instance };
    explicit SchemaDatabase(Kind kind, const QString& prefix = QStringLiteral("zs"));
};

// A registry with the stored-procedure stand-ins that the data module itself calls (the core's), as
// the core's registration registers them.
platform::ProcedureRegistry coreProcedures();

// A signed-in session on a fresh common and instance database, with the program's data module
// connected. The data module exists from the fixture's construction on, so that windows that are
// members of a test fixture can be given it; it connects in SetUp. Its connections run procedure
// calls from the fixture's own registry: the core's stand-ins, and what the test adds to it (its
// subsystem's with database::register...Procedures(procedures), or stand-ins of its own).
class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TDataModule1& dm() { return *module; }
    // Runs one statement on the instance or the common database.
    void instanceSql(const QString& sql);
    void commonSql(const QString& sql);
    // The first value of the first row a query on the instance database gives (invalid when none).
    QVariant instanceValue(const QString& sql);
    int instanceCount(const QString& sql) { return instanceValue(sql).toInt(); }
    // What a window of the tests is given: the data module (and the program's current dialogs).
    WindowContext windowContext() const { return WindowContext{module.get(), nullptr, nullptr, {}}; }

    platform::ProcedureRegistry procedures = coreProcedures();
    std::unique_ptr<TDataModule1> module = std::make_unique<TDataModule1>(procedures);
    std::unique_ptr<SchemaDatabase> common;
    std::unique_ptr<SchemaDatabase> instance;
};

} // namespace testsupport
