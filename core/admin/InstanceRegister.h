#pragma once

#include <QString>

#include <functional>

namespace platform {
class Connection;
} // namespace platform

// The instances of the common database (zrk_peldany) as the instance register edits them: checks of a
// new or renamed instance and its writes. An instance's physical database name is fixed at creation;
// a rename changes only the name users choose at login.
class InstanceRegister {
public:
    enum class Mode { Insert, Update };
    enum class Field { None, Name, Physical };

    struct Entry {
        int id = 0; // the row changed (Update)
        QString name;
        QString physical;
        bool barred = false;
    };

    struct Refusal {
        QString message; // empty: the entry may be saved
        Field field = Field::None;
        bool ok() const { return message.isEmpty(); }
    };

    // Tells whether a database of that name can be reached with the session's login.
    using DatabaseTest = std::function<bool(const QString& database)>;

    // The default test is the session's connection test, which never creates a database.
    // common: the common database; nextCommonId: its id sequence, for a new instance's row.
    InstanceRegister(platform::Connection& common, std::function<int()> nextCommonId, DatabaseTest test = {});

    // The checks in their order, stopping at the first failure. The connection is tried only for a
    // new instance and only after the name checks passed.
    Refusal validate(Mode mode, const Entry& entry) const;

    // Inserts the entry with a new common id (returned), or updates the name and the barred flag of
    // entry.id (returns entry.id). Call after validate.
    int save(Mode mode, const Entry& entry) const;

    // The connection test of the "Teszt" button: the message to show for the physical name.
    QString testMessage(const QString& physical) const;

    // Physical names that the register refuses whatever the server has.
    static bool isReservedDatabase(const QString& physical);

private:
    platform::Connection& common_;
    std::function<int()> nextCommonId_;
    DatabaseTest test_;
};
