/*
 * Supplies the SQL text for row locks and session checks, one stateless object per engine, picked
 * through LockDialect::of.
 */
#include "platform/data/LockDialect.h"

namespace platform {

namespace {

class SqliteLocks final : public LockDialect {
public:
    QString rowLockClause() const override { return {}; }
    QString sessionQuery() const override { return {}; }
    QString sessionAliveQuery() const override { return {}; }
};

// A session is the server process and the moment it started: a process number alone is reused.
const char* const postgresSession =
    "CAST(pid AS VARCHAR(12)) || '@' || "
    "CAST(CAST(EXTRACT(EPOCH FROM backend_start) * 1000 AS BIGINT) AS VARCHAR(20))";

class PostgresLocks final : public LockDialect {
public:
    QString rowLockClause() const override { return QStringLiteral(" FOR UPDATE"); }
    QString sessionQuery() const override
    {
        return QStringLiteral("SELECT %1 AS sid FROM pg_stat_activity WHERE pid = pg_backend_pid()")
            .arg(QLatin1String(postgresSession));
    }
    // Compares the same expression that sessionQuery selects, so a later process that reuses the
    // number does not match: its start time differs.
    QString sessionAliveQuery() const override
    {
        return QStringLiteral("SELECT pid FROM pg_stat_activity WHERE %1 = :sid")
            .arg(QLatin1String(postgresSession));
    }
};

} // namespace

// The returned object is a function-local static, so callers may keep the reference and must not
// delete it. An engine other than Postgres gets the SQLite answers.
const LockDialect& LockDialect::of(Engine engine)
{
    static const SqliteLocks sqlite;
    static const PostgresLocks postgres;
    if (engine == Engine::Postgres)
        return postgres;
    return sqlite;
}

} // namespace platform
