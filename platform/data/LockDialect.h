#pragma once

#include "platform/data/ConnectionString.h"

#include <QString>

namespace platform {

// What the engines say differently about locks and sessions (beside Dialect, for the few statements
// that hold a row or ask after another client).
class LockDialect {
public:
    virtual ~LockDialect() = default;

    // Appended to a SELECT of one row inside a transaction: the row stays locked for the transaction
    // (PostgreSQL). SQLite needs none: its write transaction, opened at once, already holds the file.
    virtual QString rowLockClause() const = 0;
    // One row with the field "sid" that names this connection's server session; empty where the
    // engine has no sessions (SQLite, where the process stands for it).
    virtual QString sessionQuery() const = 0;
    // One row while the session :sid (as sessionQuery gave it) is still connected; empty on SQLite.
    virtual QString sessionAliveQuery() const = 0;

    static const LockDialect& of(Engine engine);
};

} // namespace platform
