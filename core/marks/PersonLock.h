#pragma once

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace core {

// The lock on one person that a calculation and a closing of the person take before they read or
// write the person's items: the person's row of `zrk_kszt`, locked in the caller's transaction
// (PostgreSQL a row lock, SQLite the write transaction itself). A second calculation or closing of the
// same person waits until the first one's transaction ends, so it works on what the first one left;
// one that waits longer than the connection's command time-out is refused with a message naming the
// person, and its transaction rolls back.
class PersonLock {
public:
    explicit PersonLock(platform::Connection& db) : db_(db) {}

    // Takes the lock; the caller's transaction must be open. A person without a row takes none.
    void take(int personId) const;
    // Takes the locks of several persons: those nobody else holds in one statement, the others one by
    // one as take() does.
    void takeAll(const QList<int>& personIds) const;

    // The message of a refused wait, naming the person ("101 Kovács Éva", or the id without a row).
    static QString busyMessage(const QString& person);

private:
    platform::Connection& db_;
};

} // namespace core
