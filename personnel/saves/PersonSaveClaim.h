#pragma once

#include <QString>

namespace platform {
class Connection;
}

// The person row's save number (`verzio` of `zrk_kszt`). A save of the person record claims the
// number the record was loaded at and raises it, in the save's own transaction; when another clerk
// saved the person meanwhile the number has moved on, and the save is refused instead of overwriting
// that clerk's change. The claim also holds the person row until the transaction ends, so two saves of
// one person run one after the other.
class PersonSaveClaim {
public:
    // The refusal, with the clerk's message.
    struct Stale {
        QString message;
    };

    explicit PersonSaveClaim(platform::Connection& db);

    // The save number the person row stands at (0 for a row that never had one, or no row).
    int current(int personId) const;
    // Raises the number from loaded; throws Stale when the row stands at another number. Runs inside
    // the caller's transaction, which the refusal leaves for the caller to roll back.
    void claim(int personId, int loaded);

    static QString staleMessage(const QString& savedAt, const QString& savedBy);

private:
    platform::Connection& db_;
};
