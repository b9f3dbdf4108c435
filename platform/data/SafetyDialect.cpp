/*
 * Supplies the SQL for row locks, sessions and file checks, with one stateless class per engine,
 * picked by of(). An empty string means that the engine has no such statement, so callers test for
 * it before running one.
 */
#include "platform/data/SafetyDialect.h"

namespace platform {

namespace {

class SqliteSafety final : public SafetyDialect {
public:
    QString rowLockClause() const override { return {}; }
    QString sessionQuery() const override { return {}; }
    QString sessionAliveQuery() const override { return {}; }
    QString integrityQuery() const override { return QStringLiteral("PRAGMA quick_check"); }
};

// A session is the server process and the moment it started: a process number alone is reused.
const char* const postgresSession =
    "CAST(pid AS VARCHAR(12)) || '@' || "
    "CAST(CAST(EXTRACT(EPOCH FROM backend_start) * 1000 AS BIGINT) AS VARCHAR(20))";

class PostgresSafety final : public SafetyDialect {
public:
    // The leading space lets the clause be appended directly to the SELECT.
    QString rowLockClause() const override { return QStringLiteral(" FOR UPDATE"); }
    // Shares its expression with sessionAliveQuery, so the two texts match exactly: process 4321
    // started at epoch second 1700000000.123 gives 4321@1700000000123.
    QString sessionQuery() const override
    {
        return QStringLiteral("SELECT %1 AS sid FROM pg_stat_activity WHERE pid = pg_backend_pid()")
            .arg(QLatin1String(postgresSession));
    }
    QString sessionAliveQuery() const override
    {
        return QStringLiteral("SELECT pid FROM pg_stat_activity WHERE %1 = :sid")
            .arg(QLatin1String(postgresSession));
    }
    QString integrityQuery() const override { return {}; }
};

} // namespace

const SafetyDialect& SafetyDialect::of(Engine engine)
{
    // Both instances live until the program ends, so a caller may keep the reference.
    static const SqliteSafety sqlite;
    static const PostgresSafety postgres;
    if (engine == Engine::Postgres)
        return postgres;
    return sqlite;
}

} // namespace platform
