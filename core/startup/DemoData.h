#pragma once

#include "core/demo/DemoSeeds.h"

#include <QString>

class ProgramRegistry;

// The demo working folder: a connection ini for the embedded engine, a common database with one
// administrator, the program's rights in two groups, and one demo company instance with a few rows of
// everyday data (its name and period: core/demo/DemoSeeds.h).
namespace demo {

inline const QString AdminLogin = QStringLiteral("ADMIN");
inline const QString AdminPassword = QStringLiteral("ADMIN");
inline const QString InstanceDb = QStringLiteral("ZRK_Demo");

// Writes "RUDAVEZiv_oru.ini" for SQLite files in data/ of the folder (the query-only user opens the
// demo instance) unless the folder has one. True when it was written.
bool WriteEmbeddedIni(const QString& folder);

// Creates the common database that the folder's ini names and the demo instance database on the
// server the ini names, with the demo rows. Throws (std::runtime_error, DbError) when the ini is
// missing or either database exists already; a failure leaves neither database behind.
// The rows are the registered subsystems' parts (ProgramRegistry::addDemoRows), run in their order;
// without a registry, those of the program's subsystems.
void CreateDemoDatabases(const QString& folder, const QString& instanceDb = InstanceDb);
void CreateDemoDatabases(const ProgramRegistry& registry, const QString& folder,
                         const QString& instanceDb = InstanceDb);

} // namespace demo
