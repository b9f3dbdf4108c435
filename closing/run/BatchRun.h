#pragma once

#include "core/query/Select.h"
#include "core/ui/HandOffs.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
class Query;
} // namespace platform

namespace closing {

// The printers that the jobs' closing steps call; an empty one is skipped.
struct RunPrinters {
    std::function<void(int listId)> payCard;                   // TfBerkarton_rep.PrintPayCard
    std::function<void(int listId, QChar letter)> paymentList; // TfAlairolista_rep.PrintList
    std::function<void(int listId, QChar code)> workList;      // TfJcAnal_rep.PrintWorkList
    std::function<void(int listId, int orderFlag, QChar code)>
        personDocuments; // TfSzt1_rep.PrintPersonDocuments
};

// The choices of the time-data analytics window that job 'I' reads at every call.
using AnalyticsChoices = TimeAnalyticsChoices;

// What the runner window shows while a job runs.
class RunProgress {
public:
    virtual ~RunProgress() = default;
    virtual void begin(int total) = 0;
    // Before the person's call: the running number (from 1) and the person's label.
    virtual void person(int done, const QString& label) = 0;
    // After the person's call: the remaining time (empty until there is an estimate).
    virtual void remaining(const QString& text) = 0;
    // Every person is done; the closing steps follow.
    virtual void finished() = 0;
};

// One job of the batch runner without its window: the set-up (job text, selection, year text, the
// current period and the main payment number), the per-person procedure calls and the closing steps
// of the job. Each procedure call is one transaction; the first error ends the run (it propagates),
// the persons done keep their results and no closing step, run-log entry or printout follows, except
// that a payment closing that closed anyone sets the month's limit to its number (it is a payout).
//
// Closings of payments ('A', 'B') and months ('H') with no person run nothing: the month is not
// advanced, no closing number is spent and nothing is logged.
//
// A closing holds its kind for the instance while it runs (ClosingLock): a second one is refused. A
// payment closing writes its journal row, unfinished, before its first person and finishes it at its
// end (PayoutJournal); one that finds an unfinished row of its kind in the period, left by a closing
// that was cut off, continues that payout under its number.
class BatchRun {
public:
    // nextId: the instance's id sequence, for the list ids and the rows of missing settings.
    BatchRun(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    // The set-up: keeps the job text, the caller's selection (a select with the columns szem_id,
    // szemely and nev) and the year text; reads the current period; a job with a fixed selection
    // replaces the caller's; computes the main payment number.
    void setUp(const QString& jobText, const query::Select& selection, const QString& yearText);

    // Written by callers of jobs 'L', 'U', 'd', 'm'; a set-up leaves it as it is.
    int selectedYear = 0;

    const QString& jobText() const { return jobText_; }
    QChar letter() const { return jobText_.isEmpty() ? QChar() : jobText_.at(0); }
    // The caption of the job, empty for a letter outside the table.
    QString caption() const;
    const query::Select& selection() const { return selection_; }
    const QString& currentYearText() const { return yearText_; }
    const QString& currentMonthText() const { return monthText_; }
    int mainPaymentNumber() const { return mainPaymentNumber_; }
    int listId() const { return listId_; }
    int personsDone() const { return done_; }
    // Payment closings: the persons of the run and those whose closing call went through (fewer when
    // the run stopped at an error).
    int personsSelected() const { return selected_; }
    int personsClosed() const { return closed_; }
    // True once the job's closing steps have run (a closing of no person never succeeds).
    bool succeeded() const { return succeeded_; }

    // The procedures of the job that the connection's database lacks (empty when it can run). run()
    // refuses such a job with a DbError in Hungarian before it changes anything.
    QStringList missingProcedures() const;

    // Runs the job.
    void run(RunProgress& progress, const RunPrinters& printers = {},
             const std::function<AnalyticsChoices()>& analytics = {});

    // The run-log texts of the jobs that log (empty for the others).
    QString logText(const QString& version) const;

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
    QString jobText_;
    query::Select selection_;
    QString givenYearText_;
    QString yearText_;
    QString monthText_;
    int mainPaymentNumber_ = 1;
    int listId_ = 0;
    int done_ = 0;
    int closed_ = 0;
    int selected_ = 0;
    bool succeeded_ = false;
    bool analyticsPending_ = true;

    int year() const { return yearText_.trimmed().toInt(); }
    int month() const { return monthText_.trimmed().toInt(); }
    int givenYear() const;
    void runPayment(RunProgress& progress);
    void freeze(platform::Query& selected);
    void finishPayment();
    void runGeneral(RunProgress& progress, const RunPrinters& printers,
                    const std::function<AnalyticsChoices()>& analytics);
    void callForPerson(const platform::Query& rows, int done,
                       const std::function<AnalyticsChoices()>& analytics);
    void closingSteps(int persons, const RunPrinters& printers,
                      const std::function<AnalyticsChoices()>& analytics);
    void refuseWithoutProcedures() const;
    void setMonthLimit();
    void closeMonth();
    // The month's close of a batch of persons in one transaction.
    void closeMonthOf(const QList<int>& persons);
    static constexpr int kMonthCloseBatch = 100;
    void prepareYear();
    void writeLog();
    void call(const QString& procedure, const QVariantList& values);
};

} // namespace closing
