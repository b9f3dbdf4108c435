#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace platform {
class Connection;
class Query;
} // namespace platform

// The instance settings table zrk_puy (one row per key, the value in kod), read and written by key.
// A key finds its row whatever the letter case of either, as the server's collation compares them,
// so every reader, writer and count of the program finds the same row.
class InstanceSettings {
public:
    explicit InstanceSettings(platform::Connection& instance) : instance_(instance) {}

    // The condition that picks the key's row, the key bound as :nev.
    static QString keyCondition();

    // The trimmed value of the key; empty when there is no row or its value is null.
    QString read(const QString& key) const;
    // The same on a query that the caller reuses for every read (the data module's settings query).
    static QString read(platform::Query& query, const QString& key);
    bool exists(const QString& key) const;
    // Sets the value of the key's row (a null variant stores SQL NULL); no row: nothing changes.
    void update(const QString& key, const QVariant& value) const;
    // Stores the value as the settings windows do: trimmed, NULL when blank, a doubled apostrophe as
    // one. A key without a row gets one of the type letter and length, its id from nextId, in its own
    // (sub)transaction; a failed insert is dropped. "I" under PWZRK_WLIST_TOROLNI empties the work
    // list instead of being stored.
    void store(const QString& key, const QString& typeLetter, const QString& value, int length,
               const std::function<int()>& nextId) const;

private:
    platform::Connection& instance_;
};
