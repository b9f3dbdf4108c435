#pragma once

#include "posting/run/PostingRows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
} // namespace platform

namespace posting {

// The SBO semicolon files of a period's itemised rows: a debit and a credit line per row whose whole
// amount is not 0; a class-5 debit account with its third dimension set also carries the business line
// and the person's second cost centre. A new file begins after every eleventh change of person between
// consecutive written rows, each file with the header line.
class SboFiles {
public:
    static const QString header;

    // `costCentre2` gives the person's `kolts2` (empty when the person has none).
    explicit SboFiles(std::function<QString(int person)> costCentre2) : costCentre2_(std::move(costCentre2))
    {
    }

    // The files' lines, in file order.
    QList<QStringList> build(const QList<PostingRow>& rows) const;
    // The name of file `number` of the period under the prefix of PWFKDIR: "Bérfeladás_", the year, the
    // month without leading zero, "_", the number and ".txt".
    static QString fileName(const QString& prefix, const QDate& period, int number);
    // The person's second cost centre as stored.
    static QString storedCostCentre2(platform::Connection& instance, int person);

private:
    std::function<QString(int)> costCentre2_;
};

// One row of the outside ledgers' import: an item, or the sum of a group of items.
struct LedgerRow {
    QDate date;     // telj
    QString text;   // szoveg, or the group's caption
    QString debit;  // szla
    QString credit; // eszla
    QString amount; // tartozik as a plain number text
    QString v;      // the item's `v` (Varial only)
};

// The period's rows for the Kontír 2000 and Varial imports, zero amounts included: grouping 0 every item,
// 1 one row per debit and credit account, 2 one row per pay element and accounts; ordered by the debit
// account descending, then the credit account (Varial: then `v`, `ve`).
class LedgerRows {
public:
    LedgerRows(platform::Connection& instance, bool varial) : instance_(instance), varial_(varial) {}

    QString sql(Grouping grouping) const;
    QList<LedgerRow> rows(const QDate& period, Grouping grouping) const;
    // Writes the rows into the work list `listId` in one statement (`ssz` 1, 2, ... in row order, `ch0`
    // the text, `ch1`, `ch2` the accounts, `n0` the amount, `dat1` the period, `dat2` today, `tipus`
    // 'T'); the number of rows.
    int writeWorkList(const QDate& period, Grouping grouping, int listId, const QDate& today) const;

private:
    QString select(Grouping grouping) const;

    platform::Connection& instance_;
    bool varial_;
};

// The Kontír 2000 tagged text of the rows; dates are written as yyyy.mm.dd.
QStringList KontirLines(const QList<LedgerRow>& rows, const QDate& period, const QDate& today,
                        const QString& companyName);
// The amount of the s60 field: the text with a decimal comma, ",00" appended when it has none.
QString KontirAmount(const QString& plainAmount);

// The Varial fixed-width records of the rows, 206 characters each. An account or `v` longer than eight
// characters, or an amount of more than nine digits, has no field: PostingFileError names the row.
QStringList VarialLines(const QList<LedgerRow>& rows, const QDate& period);

} // namespace posting
