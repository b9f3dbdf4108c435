#pragma once

#include "efiling/collection/ReturnMonth.h"
#include "efiling/collection/YearCollector.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

namespace efiling {

// What the run window shows while the persons are walked.
class CollectionProgress {
public:
    virtual ~CollectionProgress() = default;
    virtual void begin(int total) = 0;
    // Before the person: the running number (from 1) and the person's name.
    virtual void person(int done, const QString& name) = 0;
    // After the person: the remaining time (empty until there is an estimate).
    virtual void remaining(const QString& text) = 0;
    // A person whose step failed: its rows are as they were, the run goes on.
    virtual void personFailed(const QString& message) = 0;
    virtual void finished() = 0;
};

struct RunPerson {
    int id = 0;
    QString name;
};

// The month-level run of the 08 return's collection (step 1) and accumulation (step 2): the choice of
// persons, the deletion of the month and the per-person collection by the year's collector. Each
// person is one transaction: a failing step ends the person, its rows roll back, and the run goes
// on with the next person.
class CollectionRun {
public:
    CollectionRun(platform::Connection& instance, const ReturnMonth& month, ReturnCollectors collectors,
                  std::function<void(const QString&)> warn = {});

    // The persons of the month, by their order in the return (a08ba), then by name: those with a pay
    // item of the month, or a time row of the month with one of the codes the return collects, or a
    // leave date from the month on (a far-future date such as 9999-12-31 marks an open employment).
    QList<RunPerson> persons() const;
    // Whether the month holds sheet rows (a collection deletes them, hand edits included).
    bool monthHasRows() const;
    // Why the month cannot be collected; empty when it can.
    QString refusal() const { return collectors_.refusal(month_.year); }
    bool closesRunWindow() const;

    // Step 1: refuses (ReturnError) a year without a collector before anything is deleted; then
    // deletes every row of the month and collects each person. Returns the number of failed persons.
    int collect(CollectionProgress& progress);
    // Step 2: walks the persons with the progress; changes nothing.
    int accumulate(CollectionProgress& progress);

    // The rows of the month: all persons, all page copies.
    void deleteMonthRows();
    // Collects one person in its own transaction (throws what the collector throws, rows rolled back).
    void collectPerson(const RunPerson& person);

private:
    platform::Connection& db_;
    ReturnMonth month_;
    ReturnCollectors collectors_;
    std::function<void(const QString&)> warn_;
    RunMemo memo_;
    bool monthEmptied_ = false; // while collect() walks the persons of the month it emptied

    // Persons collected in one transaction while none of them fails.
    static constexpr int kPersonsATransaction = 50;

    void collectPersonRows(const RunPerson& person, const std::function<void(const QString&)>& warn);
    int collectInBatches(CollectionProgress& progress);
    int walk(CollectionProgress& progress, int step, const std::function<void(const RunPerson&)>& each);
    static QString failureOf(const std::function<void()>& work);
    static QString failureText(int step, const RunPerson& person, const QString& reason);
};

// The time codes whose rows bring a person into the month's collection.
const QList<int>& CollectedTimeCodes();

} // namespace efiling
