#pragma once

#include "tests/support/SessionFixture.h"

#include <QVariant>

namespace testsupport {

// A session whose instance holds the company settings, pay places and units, five pay elements
// (earnings paid and in kind, a tax, a contribution and a deduction) and three persons with items of
// the payout 2024 / 3 and open items of 2024.04; the payment list procedures are registered.
class PaymentFixture : public SessionFixture {
protected:
    void SetUp() override;

    void addPerson(int id, int number, const QString& name, int unit, int payPlace);
    void addItem(int person, int element, double amount, int closing = 3, int month = 3,
                 const QString& run = QStringLiteral("A"));
    // Runs a procedure with its parameters in declared order.
    void run(const QString& procedure, const QList<QVariant>& values);
    // One work-list row: (column, value) pairs.
    void addListRow(int listId, int ssz, const QList<std::pair<QString, QVariant>>& values);

    int nextItem = 1;
};

} // namespace testsupport
