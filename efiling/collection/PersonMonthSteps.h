#pragma once

#include "efiling/collection/RunMemo.h"
#include "efiling/collection/SheetRowStore.h"
#include "platform/data/Query.h"

#include <QDate>

#include <functional>
#include <memory>

namespace platform {
class Connection;
}

namespace efiling {

// The period kind of rows 526-539 that a time code of zrk_tido becomes; 0 for a code that gives no row.
int PeriodKindOfTimeCode(int timeCode);

// The steps that derive one group of a person's sheet rows or marks for the month, shared by the
// collectors of every year: the employment window and period rows, the start-card allowance kinds,
// the career-starter row, the pension-fund check, the simplified public dues (EKHO) rows and the
// simplified-employment rows. Each works on the person of the run's month and writes through the
// row store (or inserts and deletes rows of the store's month directly).
class PersonMonthSteps {
public:
    // `warn` shows a warning to the clerk without stopping the run; `memo`, when given, keeps the
    // settings the steps read for the run's later persons.
    PersonMonthSteps(platform::Connection& instance, SheetRowStore& store,
                     std::function<void(const QString&)> warn, RunMemo* memo = nullptr)
        : db_(instance), store_(store), warn_(std::move(warn)), memo_(memo)
    {
    }

    // The employment window of the month (entry and leave day, or the first time row of code 89 or 10
    // of a person in another relationship), the window row 550 (555 in 2010; 850 with a code-25 time
    // row) and the period rows 526-539 of the time rows, then the benefit periods of rows 542 and 543.
    void storePeriodRows(PersonMonth& person);
    // The start-card kinds 1, 2, 3 and 5 and the EKHO mark; writes no rows.
    void readAllowanceKinds(PersonMonth& person);
    // The month's tax-advance deduction amount: the csk_04 of the person's items of the element of
    // PWADORLE (0 when the setting is missing).
    void readTaxAdvance(PersonMonth& person);
    // Row 539 with the career-starter code when the month's person data claims the allowance (rows
    // 822 and 823 go).
    void storeCareerStarterRows(const PersonMonth& person);
    // Warns when the person's open membership of a fund of type 1 has no tax-type code.
    void checkPensionFund(const PersonMonth& person);
    // The EKHO rows 651, 653 (654, 655) and, in 2020 months 1-5, 654, 655 and 656, from the simplified
    // public dues base of `record` (the person or a linked record).
    void storeSimplifiedTaxRows(const PersonMonth& person, int record);
    // Rows 700-715, one per closing number of the month, then the rows up to 550 go.
    void storeSimplifiedEmploymentRows(const PersonMonth& person);

    // Has the steps (and the collector, through record()) read the person's record with the month's
    // person data once, instead of each step reading the columns it needs: for a run, in which
    // nothing changes these rows while a person is collected.
    void readRecordOnce() { recordOnce_ = true; }
    // The person's zrk_kszt row joined with its zrk_kszt2 row and its first zrk_havi row of the month
    // (columns named "s_" and "h_" + column; h_alap the sum of tbjalapn, startalap and szochokedvalap);
    // no row when the person is not on record. nullptr unless readRecordOnce() was
    // called.
    const platform::Query* record(int person);

private:
    platform::Connection& db_;
    SheetRowStore& store_;
    std::function<void(const QString&)> warn_;
    RunMemo* memo_;
    bool recordOnce_ = false;
    int recordPerson_ = 0;
    std::unique_ptr<platform::Query> record_;

    const ReturnMonth& month() const { return store_.month(); }
    void storeBenefitPeriod(const PersonMonth& person, const QString& recordKind, int rowCode);
    void allowanceKinds(PersonMonth& person, const QDate& startEnd, int startKind, const QString& startCard,
                        qint64 startBase, qint64 startContribution, qint64 allowanceBase,
                        qint64 simplifiedBase, qint64 simplifiedTax);
};

} // namespace efiling
