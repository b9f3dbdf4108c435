#pragma once

#include "closing/run/BatchRun.h"
#include "core/query/Select.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace platform {
class Connection;
} // namespace platform

namespace returns {

// One procedure call of a job's step for a person: the procedure and its values in its order.
struct AnnualCall {
    QString procedure;
    QVariantList values;
    bool operator==(const AnnualCall&) const = default;
};

// The printers that the jobs' printouts call; an empty one is skipped.
struct AnnualPrinters {
    std::function<void(int listId, const QString& form, int year)> certificates; // Tflista_ado_07M30_nyomtat
    std::function<void(int listId, int kind)> declarations;                      // TfAdotetel_rep1
};

// The annual-tax runner's jobs without their window: for every person of the selection, the
// procedures that the job letter and the year name, each person in one transaction (the first error
// ends the run, the persons done keep their results and no printout follows), then the job's
// printout of the run's work list.
//
// Jobs by letter: 'a' collection (the year of the set-up's year text, 2020 to 2023), 'b' M30 printing
// (SelectedYear 2020 to 2023), 'c' the 2009 declaration, 'd' the student M30 lines, 'e' the 2008
// special-tax certificate, 'f' M29 printing (SelectedYear 2013), 't' T29 printing (SelectedYear 2011),
// 'J' nothing, 'L' re-accumulation of SelectedYear. A year outside a job's table runs nothing: no
// person is walked, no printout follows, and notice() says so.
class AnnualTaxRun {
public:
    AnnualTaxRun(platform::Connection& instance, std::function<int()> nextId)
        : instance_(instance), nextId_(std::move(nextId))
    {
    }

    // Keeps the job text, the selection (szem_id, szemely, nev) and the third text; reads the current
    // period (PWNAPEV, PWNAPHO).
    void setUp(const QString& jobText, const query::Select& selection, const QString& thirdText);
    int selectedYear = 0;

    QChar letter() const { return jobText_.isEmpty() ? QChar() : jobText_.at(0); }
    QString caption() const;
    static bool startsOnActivation(QChar letter) { return letter == u'L'; }

    // The calls of one person's step (empty: the job does nothing for this year), and whether the job
    // has work in its year at all.
    struct StepInput {
        int listId = 0;
        int person = 0;
        int thirdYear = 0;
        int selectedYear = 0;
        int currentYear = 0;
        int currentMonth = 0;
    };
    static QList<AnnualCall> stepCalls(QChar letter, const StepInput& input);
    bool hasWork() const;

    void run(closing::RunProgress& progress, const AnnualPrinters& printers = {});

    int listId() const { return listId_; }
    int personsDone() const { return done_; }
    bool succeeded() const { return succeeded_; }
    // What the clerk is told after the run: a year without work, the lines a collection skipped.
    const QStringList& notices() const { return notices_; }

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
    QString jobText_;
    query::Select selection_;
    QString thirdText_;
    int currentYear_ = 0;
    int currentMonth_ = 0;
    int listId_ = 0;
    int done_ = 0;
    bool succeeded_ = false;
    QStringList notices_;

    int thirdYear() const { return thirdText_.trimmed().toInt(); }
    int workYear() const;
    void runPerson(int person);
    void printout(const AnnualPrinters& printers) const;
};

} // namespace returns
