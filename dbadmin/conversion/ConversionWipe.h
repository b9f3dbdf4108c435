#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

namespace conversion {

// Empties what a conversion fills, so that it can run again on a cleared instance: every row of the
// pay-element master, the settings, the codes and the persons with their tables, and the rows of the
// persons in every other table of the instance that has a `szem_id` (addresses, transfer targets,
// court orders, totals, time, leave and sick-pay rows among them). The settings and codes that a new
// instance carries come back at once, so the windows that only update their keys keep them. One
// transaction: a refused statement leaves every table as it was.
class ConversionWipe {
public:
    explicit ConversionWipe(platform::Connection& db);

    // The tables that lose every row, in the order they are emptied.
    static QStringList emptiedTables();
    // The other tables of the instance whose rows belong to a person.
    static QStringList personTables();
    // The tables whose seed rows are put back.
    static QStringList reseededTables();

    // Runs the wipe; progress is told each table before its statement, with its place among all.
    // Throws platform::DbError with the engine's message.
    void run(const std::function<void(int step, int steps, const QString& table)>& progress = {});

private:
    platform::Connection& db_;
};

} // namespace conversion
