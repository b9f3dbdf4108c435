#pragma once

#include <QString>

namespace platform {

class Connection;

// Names the client session behind a connection, so that a mark a session leaves (a lock row, say) can
// be told from one whose session is gone. On PostgreSQL it is the server's session; on SQLite, whose
// files are opened by the program itself, the machine and the process.
class SessionMark {
public:
    explicit SessionMark(Connection& connection) : connection_(connection) {}

    // This connection's session.
    QString current() const;
    // False once the session is known to be gone; a session of another machine (SQLite) counts as alive.
    bool alive(const QString& session) const;

private:
    Connection& connection_;
};

} // namespace platform
