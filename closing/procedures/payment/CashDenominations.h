#pragma once

#include <QList>
#include <QString>

namespace database {

// One note or coin of the forint and how many of it an amount takes.
struct DenominationCount {
    int sortKey = 0;   // 1 for the largest note, upwards
    int faceValue = 0; // forints
    QString name;      // "20 000 Ft"
    qint64 count = 0;
};

// The cash of a payout: the notes and coins in circulation, largest first.
class CashDenominations {
public:
    // The amount rounded as cash is paid: to the nearest 5 forints (endings 1 and 2 down to 0, 3 to 7
    // to 5, 8 and 9 up to 10). Amounts below 0 give 0.
    static qint64 cashAmount(qint64 amount);

    // The fewest notes and coins that make up the cash amount of `amount`: only denominations with a
    // count above 0, largest first.
    static QList<DenominationCount> split(qint64 amount);

    // Every denomination with a count of 0.
    static QList<DenominationCount> all();
};

} // namespace database
