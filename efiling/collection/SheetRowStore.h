#pragma once

#include "efiling/collection/ReturnMonth.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace platform {
class Connection;
}

namespace efiling {

// What the collection knows of the person being collected; the steps fill it, the row stores read it.
struct PersonMonth {
    int person = 0;         // szem_id
    QString name;           // nev, for messages
    QString quality;        // alkmin1, the employment quality code, trimmed
    qint64 windowFirst = 0; // the employment window of the month as yyyymmdd
    qint64 windowLast = 0;
    qint64 taxAdvance = 0;      // the month's tax-advance deduction amount
    bool code25 = false;        // a time row of the month carried code 25
    QSet<int> startKinds;       // the start-card allowance kinds marked (1, 2, 3, 5)
    bool simplifiedTax = false; // EKHO: the month's ekhoalap and ekholev both above 0
};

// The values of one row-store call: the pay-item loop passes amount = osszeg, second = keret,
// third = the element's tipus, fourth = szazalek, fifth = the element's 08 code; the collectors' own
// calls use the same places for dates, flags and computed amounts.
struct RowValues {
    qint64 amount = 0;
    qint64 second = 0;
    qint64 third = 0;
    qint64 fourth = 0;
    qint64 fifth = 0;

    bool allZero() const { return amount == 0 && second == 0 && third == 0 && fourth == 0; }
};

// A value computed by the database from a person's month totals (zrk_havi): a sum of its columns, a
// constant, or a rate of a sum rounded to the forint (halves away from zero, as ROUND does). Only
// amount columns of zrk_havi are accepted; the SQL is built here, never taken from outside.
class MonthTotal {
public:
    // The sum of the columns ("DTBJALAP", or TBJALAPN + STARTALAP + SZOCHOKEDVALAP).
    static MonthTotal sum(const QStringList& columns);
    static MonthTotal constant(qint64 value);
    // `percent` of the sum of the columns, such as "13" or "18.5".
    static MonthTotal rate(const QStringList& columns, const QString& percent);
    // One total less another (a rate of one base less a rate of another).
    static MonthTotal difference(const MonthTotal& total, const MonthTotal& less);

    // The expression over the columns of one zrk_havi row.
    const QString& sql() const { return sql_; }

private:
    explicit MonthTotal(QString sql) : sql_(std::move(sql)) {}
    QString sql_;
};

// The two row stores of the return's sheet rows (zrk_0608_j) of one year and month: every collector
// writes its rows through them. Rows are kept at one per person, row code and month, page copy 1.
class SheetRowStore {
public:
    SheetRowStore(platform::Connection& instance, const ReturnMonth& month) : db_(instance), month_(month) {}

    // Files the values under the person's row by the rule of the row code, then runs the row's
    // follow-ups (574 after 575, 626 after 627, 603 after 600, 654 after 653, 655 after 654). A
    // person of quality code 41 with amount, second, third and fourth value all 0 gets nothing; before
    // 2020 the store only makes sure the row exists.
    void storeRow(const PersonMonth& person, int rowCode, const RowValues& values);

    // Adds the value of `total`, taken from the source person's month totals, to column 1, 3 or 4 of
    // the target's row (inserting the row when it is missing and the source has totals). For rows
    // 555-596 of a person of quality code 41 or 46 only a value above 0 is stored.
    void storeFromMonthTotals(const PersonMonth& target, int sourcePerson, int rowCode, int column,
                              const MonthTotal& total);

    // Tells the store that the month holds no rows of any person (the run has just deleted them all
    // in this transaction's run): a person's rows are known from the start and emptying them needs
    // no statement.
    void assumeEmptyMonth() { monthEmpty_ = true; }
    // Keeps the rows that the store knows to be new in memory until flush(): their later values,
    // renames and deletions change them there, and flush() writes them in a few multi-row inserts.
    // A store of deferred writes must be flushed before anything else reads or changes the person's
    // rows of the month, and before the transaction is committed; dropped unflushed, it writes nothing.
    void deferWrites() { deferWrites_ = true; }
    void flush();

    // A row inserted directly with the given columns (column number -> value; column 7 takes text).
    void insertRow(int person, int rowCode, const QList<std::pair<int, QVariant>>& values);
    // Deletes the person's rows of the month (every page copy).
    void deletePersonMonth(int person);
    // Deletes the person's rows of the month whose code is in the list.
    void deleteRows(int person, const QList<int>& rowCodes);
    void deleteRowsUpTo(int person, int lastRowCode);
    // Deletes the person's rows of the month from the first to the last code, both included.
    void deleteRowsBetween(int person, int firstRowCode, int lastRowCode);
    void renameRow(int person, int fromRowCode, int toRowCode);

    const ReturnMonth& month() const { return month_; }

private:
    platform::Connection& db_;
    ReturnMonth month_;
    // The page-1 row codes of the persons whose month this store has emptied and written since: for
    // them, whether a row exists is known without asking the database.
    QHash<int, QSet<int>> known_;
    bool monthEmpty_ = false;
    bool deferWrites_ = false;
    // The rows not written yet (person -> row code -> columns 1..12, a null value for NULL); each is
    // also in known_.
    using PendingRow = std::array<QVariant, 13>;
    QHash<int, QMap<int, PendingRow>> pending_;

    PendingRow* pendingRow(int person, int rowCode);
    // Whether a row the store knows of is in the database (not only pending).
    bool writtenRowsIn(int person, const QSet<int>& rows, int firstRowCode, int lastRowCode) const;

    QSet<int>* knownRows(int person);
    void ensureRow(int person, int rowCode);
    bool rowExists(int person, int rowCode);
    void followUps(const PersonMonth& person, int rowCode, const RowValues& values);
};

} // namespace efiling
