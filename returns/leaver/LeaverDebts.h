#pragma once

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

// The court orders and garnishments of a person on the sub-page "Tartozás" (zrk_bvmtk with its payee
// in zrk_utalas), ordered by decision number; the amount deducted so far can be corrected by hand or
// recollected from the person's closed pay items that went to the order's payee.
class LeaverDebts {
public:
    struct Order {
        int id = 0;
        QString decision, issuer;
        qint64 total = 0, minimum = 0, arrears = 0, carried = 0, deducted = 0;
        double rate = 0;
        int payeeCode = 0;
        QString payeeName;

        qint64 remaining() const { return total - deducted; }
    };

    LeaverDebts(platform::Connection& instance, QString user);

    QList<Order> orders(int person);

    void storeDeducted(int orderId, qint64 amount);

    // Sets the order's deducted amount to the sum of the person's closed pay items (every year) whose
    // partner is the order's payee; the sum. Refused (DbError, in Hungarian) when another order of the
    // person still open goes to the same payee: the items could not be told apart.
    qint64 recollect(int person, const Order& order);

private:
    platform::Connection& db_;
    QString user_;
};
