#pragma once

#include "personnel/saves/PageValues.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

// What the contribution page "Járulékok" writes.
struct ContributionPage {
    QHash<QString, QString> rates; // the rate fields' texts by column (ContributionSave::rateColumns)
    pagevalues::MonthFlagInput flags;
    bool minimumWageBase = false; // `jfizmin`
    bool earlyRetirement = false; // `jkorkedv`
    bool healthService = false;   // `euh4`
    QString healthContribution;   // `euh`
    QString wage;                 // "Alapbér": `besbero` of the month row (decimal text)
    int wageUnitIndex = 0;        // its unit: 'H' at position 0, 'O' otherwise (`besberj`)
    int allowanceType = 0;        // the allowance-type combo's position
    QString allowanceFrom;        // `starttol`
    QString allowanceCard;        // `starttol2`
    QString allowanceTo;          // `startig`
    QString ekho;                 // "0", "1" or "2"
    QString taj;
};

// The save of the contribution page: the current month's row and the person row, in one
// transaction.
class ContributionSave {
public:
    static const QStringList rateColumns;

    ContributionSave(platform::Connection& db, QString user);

    // Each rate is the field's text cut to five characters; the base wage and its unit are the
    // month's (an empty wage none); an allowance date that is not filled leaves the stored one; `dio`
    // keeps the first character of the stored value.
    void save(int personId, int year, int month, const ContributionPage& page);

private:
    platform::Connection& db_;
    QString user_;
};

// The stored `dio` of the person's month row (empty when none or null).
QString StoredMonthFlags(platform::Connection& db, int personId, int year, int month);
