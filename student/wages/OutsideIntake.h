#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

// The intake of outside records: the outside accounting system delivers workers' records into its
// staging table `adok_kapok` (outside database); the intake gives each new record an id, copies it
// with the person it matches by tax identifier into the local staging table `adok_kapok` (instance
// database), marks the outside row fetched ('E'), and then validates the pending local records of its
// kind, marking on the outside row whether and why a record was rejected ('2' with the marks of
// positions 4 to 7) or passed ('E' again). Each phase (ids, fetch, validation) runs in one transaction
// per connection, every statement as a step of its own: a failing statement is reported and undone
// alone, and the run goes on. The instance's writes are committed before the outside marks, so that
// no outside row is marked for a local copy that was not kept.
//
// An outside row is marked fetched only once its local copy is written; a record whose local copy
// already exists (an earlier run wrote it) is only marked. When the outside connection reaches the
// instance database itself (the database-name settings blank), each record is its own local copy: it
// gets its id and person, keeps position 1 ('0', pending) and carries its rejection marks, so that no
// record leaves the pending lists before a takeover. Every value read from outside is bound, never
// written into a statement.
namespace student {

class OutsideIntake {
public:
    enum class Kind {
        Hours,      // kinds '0' hours, '2', '3', '4' other pay items
        MasterData, // kind '1' worker master data
    };

    // The firm answer of the pick list that validates every firm's records.
    static inline const QString AllFirms = QStringLiteral("$$MIND$$");

    struct Settings {
        int payrollYear = 0;  // PWNAPEV
        int payrollMonth = 0; // PWNAPHO
    };

    struct Result {
        int fetched = 0;
        int marked = 0;   // outside rows marked fetched
        int rejected = 0; // records that failed validation
        int validated = 0;
    };

    OutsideIntake(platform::Connection& instance, platform::Connection& outside, Settings settings,
                  std::function<int()> nextId, std::function<void(const QString&)> report);

    // Fetches the new outside records of the kind and validates the pending ones; chooseFirm (hours
    // only) answers the firm number whose records are validated, AllFirms, or "0" after "Mégsem".
    Result run(Kind kind, const std::function<QString()>& chooseFirm = {});

    // The two halves, for tests and the benchmark.
    void assignIds(Kind kind);
    Result fetch(Kind kind);
    Result validate(Kind kind, const QString& firm);

    // The text of the rejected count ("3 rekord kimaradt a feldolgozásból"), empty for none.
    static QString rejectedText(int rejected);
    // The first day of the payroll month as the staging table writes it ("2024.03.01").
    static QString monthStartText(int year, int month);

private:
    struct Person {
        int personId = 0;
        int number = 0;
        QString name;
        QString birthDate;
    };

    platform::Connection& instance_;
    platform::Connection& outside_;
    bool sameDatabase_;
    Settings settings_;
    std::function<int()> nextId_;
    std::function<void(const QString&)> report_;

    // The outside table's connection: the instance's own when both are the same database.
    platform::Connection& outsideDb() const { return sameDatabase_ ? instance_ : outside_; }
    void tell(const QString& prefix, const QString& error, const QStringList& values) const;
    QHash<QString, Person> payrollPersons() const;
    QHash<QString, Person> stagedPersons() const;
    QSet<qint64> localIds() const;
};

} // namespace student
