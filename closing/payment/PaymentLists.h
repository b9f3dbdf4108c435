#pragma once

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace payment {

// A closed payout of the closing journal, or the trial list of the current month (closing number 0).
struct Payout {
    int year = 0;
    int month = 0;
    int closing = 0;
    QString note;
    bool operator==(const Payout&) const = default;
};

// What the payment lists window passes on: the mode ('K' payslips, 'A' signature list, 'O' payment
// summary, 'C' cash denominations, 'U' vouchers), the payout and the effective ranges.
struct PaymentListChoice {
    QChar mode = u'K';
    Payout payout;
    QChar runKind = u'A'; // 'A' month-end, 'B' ad-hoc: the trial list's run
    int personFrom = 0;
    int personTo = 0;
    QString nameFrom; // narrows the list on screen only
    QString nameTo;
    int unitFrom = 0;
    int unitTo = 0;
    int payPlaceFrom = 0;
    int payPlaceTo = 0;
    int order = 0;      // 0 personnel number, 1 name
    int breakPoint = 0; // 0 none, 1 pay place, 2 organisational unit
    QDateTime payslipDate;
    QList<int> percentages = QList<int>(12, 100); // the transfer percentages, n1..n12 of the payslip list
};

struct ListedPerson {
    int szemely = 0;
    QString nev;
    int szemId = 0;
};

// The data side of the payment lists window: its payout list, its person list and the work list of the
// chosen document. Every value is bound.
class PaymentLists {
public:
    // The closed payouts of the closing journal (fokifsz > 0), with the trial list of the current period
    // where asked for, by year, month and closing number.
    static QList<Payout> payouts(platform::Connection& instance, bool withTrial, int currentYear,
                                 int currentMonth);

    // The persons with an item of the payout within the ranges, with the mode's own conditions: 'A' a
    // payable amount that is not 0; 'O' on the trial list the calculated flag of the run; 'U' an item
    // since 2015 with a sick-pay day record.
    static QList<ListedPerson> persons(platform::Connection& instance, const PaymentListChoice& choice);

    // Fills the work list `listId` of the mode's document through its procedure (for payslips after the
    // row of transfer percentages); false for a mode without a document ('U').
    static bool fill(platform::Connection& instance, const PaymentListChoice& choice, int listId);
};

} // namespace payment
