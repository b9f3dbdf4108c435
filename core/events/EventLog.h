#pragma once

#include <QString>

namespace platform {
class Connection;
}

namespace core {

// One row of the event log `zrk_esemeny`: the record of a dangerous action (a release, a deletion of
// closed data, a step back). Insert-only; nothing in the program reads the rows back.
struct Event {
    QString tipus;  // the fixed kind of the action, e.g. "CsomagTörlése"
    QString szoveg; // the user's reason or the action's own text
    QString megj;   // the keys of what was changed
    QString azonc;  // the table concerned; empty writes NULL
};

// Writes events with the program clock's date and time, on the caller's connection, so an event joins
// the transaction of the action it records. Throws platform::DbError when the insert fails.
class EventLog {
public:
    explicit EventLog(platform::Connection& db) : db_(db) {}

    void record(const Event& event);

    // "a + b + c": the keys of an event, each trimmed, in the form the log has always used.
    static QString keys(std::initializer_list<QString> parts);

private:
    platform::Connection& db_;
};

} // namespace core
