#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

namespace conversion {

// What every import of a conversion run writes with: the instance connection (the run's one
// transaction is open on it), the id source, the audit stamps of the run and the clerk's message box.
struct ConversionContext {
    platform::Connection& db;
    std::function<int()> nextId;
    QDateTime now;
    QString user;
    std::function<void(const QString&)> inform;
    // The older program's current month as the settings file gives it (three characters as read),
    // empty until that file names it; the second reading of the person supplement updates that month.
    QString currentMonth;
};

// The import of one file: begin runs once after the file is read, before its lines; importLine once per
// line that the run hands over.
class LineImport {
public:
    virtual ~LineImport() = default;
    virtual void begin() {}
    virtual void importLine(const QString& line) = 0;
    // What the run log tells of the import once its file is done (rows it left, and why).
    virtual QStringList notes() const { return {}; }
};

// Runs the statements of a step that may be refused without stopping the run, in a savepoint of the
// run's transaction: false, and nothing of the step kept, when a field did not convert or the database
// refused a statement.
bool runRefusable(platform::Connection& db, const std::function<void()>& step);

// Finds a person of the instance by the personnel number of a line's field (blanks around the digits
// ignored); of several persons with the number, the first. A field that holds no whole number stops
// the run. The persons are read once, at the first look-up; a number not among them is looked up again
// each time, so a person added since is found.
class PersonLookup {
public:
    explicit PersonLookup(platform::Connection& db) : db_(db) {}
    // The person's `szem_id`, nothing when no person has the number.
    std::optional<int> find(const QString& field) const;

private:
    platform::Connection& db_;
    mutable QHash<qlonglong, int> known_;
    mutable bool loaded_ = false;
};

} // namespace conversion
