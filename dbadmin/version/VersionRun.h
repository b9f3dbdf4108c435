#pragma once

#include "dbadmin/version/VersionFile.h"
#include "dbadmin/version/VersionLog.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

namespace dbadmin {

// What one run is given.
struct VersionRunSetup {
    QString sourceName;                     // shown as "source -> target"
    QString targetName;                     // names the log file and the zrk_sys_sa row
    QString mask = QStringLiteral("IIIII"); // steps E, T, I, P, U: each runs where its character is "I"
    QString administratorLogin;             // written into zrk_sys_sa; its password is never kept
    QString logFolder;                      // the log "<target>_verzio.log" goes here; none when empty
    bool sessionMayWrite = true;            // a read-only session never runs a version
};

// Where a window shows a run's progress (the run holds the caller's thread; each call may repaint).
class VersionRunDisplay {
public:
    virtual ~VersionRunDisplay() = default;
    virtual void showVersion(const QString& version) = 0;
    virtual void showStep(const QString& step) = 0;
    virtual void showObject(const QString& object) = 0;
    virtual void showProgress(int position, int maximum) = 0;
};

struct VersionRunResult {
    bool failed = false;
    QString reason;  // the Hungarian text to show when failed
    QString version; // the file's version, once checked
};

// Brings the database of a connection to the schema of a version file: creates the tool's tables,
// loads the file into them, then runs the pre-run scripts (E), tables (T), indexes (I), procedures (P)
// and post-run scripts (U) where the mask says "I", and records the version. The run is one
// transaction and every statement a savepoint of it: a statement that fails is logged and, unless its
// record tolerates failures, fails the run, which then changes nothing in the database. A database
// error outside the statements (a catalog read, a load) rolls back, closes the log and reaches the
// caller. Names from the file are checked identifiers, quoted; defaults are checked literals.
class VersionRun {
public:
    // elapsedMilliseconds: the time since an arbitrary start (a test fixes it); a monotonic clock by
    // default.
    VersionRun(platform::Connection& target, VersionRunSetup setup, VersionRunDisplay* display = nullptr,
               std::function<qint64()> elapsedMilliseconds = {});

    // file: the version file as read; nothing when it was not found.
    VersionRunResult run(const std::optional<VersionFile>& file);

    const QStringList& logLines() const { return log_.lines(); }
    // Every statement the steps passed to the database, in order (the tool's tables not included).
    const QStringList& issuedStatements() const { return issued_; }

    static QString logFileName(const QString& targetName);

private:
    class Steps;

    platform::Connection& target_;
    VersionRunSetup setup_;
    VersionRunDisplay* display_;
    std::function<qint64()> elapsed_;
    VersionLog log_;
    QStringList issued_;
};

} // namespace dbadmin
