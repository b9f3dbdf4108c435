#pragma once

#include "core/session/DataModule.h"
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

// The stored-procedure stand-ins that the data module calls, registered as the start-up does.
void registerProcedures();

// A signed-in session on a fresh common and instance database, with the program's data module
// connected (DataModule1() points at it while the fixture lives) and the procedures registered.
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

    std::unique_ptr<SchemaDatabase> common;
    std::unique_ptr<SchemaDatabase> instance;
    std::unique_ptr<TDataModule1> module;
};

} // namespace testsupport
