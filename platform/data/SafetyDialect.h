#pragma once

#include "platform/data/ConnectionString.h"

#include <QString>

namespace platform {

// What the engines say differently about locks, sessions and a file's soundness (beside Dialect, for
// the few statements that hold a row, ask after another client or check a database file).
class SafetyDialect {
public:
    virtual ~SafetyDialect() = default;

    // Appended to a SELECT of one row inside a transaction: the row stays locked for the transaction
    // (PostgreSQL). SQLite needs none: its write transaction, opened at once, already holds the file.
    virtual QString rowLockClause() const = 0;
    // One row with the field "sid" that names this connection's server session; empty where the
    // engine has no sessions (SQLite, where the process stands for it).
    virtual QString sessionQuery() const = 0;
    // One row while the session :sid (as sessionQuery gave it) is still connected; empty on SQLite.
    virtual QString sessionAliveQuery() const = 0;
    // A quick check of the database file's pages: one row "ok" when sound, otherwise rows that say
    // what is wrong; empty where the server keeps its files itself (PostgreSQL).
    virtual QString integrityQuery() const = 0;

    static const SafetyDialect& of(Engine engine);
};

} // namespace platform
