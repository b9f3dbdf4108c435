#pragma once

#include "tests/support/SessionFixture.h"

#include <QDate>
#include <QStringList>

namespace testsupport {

// A session with the posting stand-ins registered and a small closed month, February 2024: two persons
// with cost centres and dimension values, pay elements posted merged, item by item and not at all, their
// closed items with an open one and one of January, the month row of the first person, and the posting
// settings of two dimensions and the contribution's accounts.
class PostingFixture : public SessionFixture {
protected:
    void SetUp() override;

    void addPerson(int id, const QString& name, const QString& costCentre, const QString& d3,
                   const QString& d4);
    // dio: position 7 in the base of the employer's tax, 20 itemised, 22 posted.
    void addElement(int code, const QString& name, int kind, bool inTaxBase, bool itemised, bool posted,
                    const QString& debit, const QString& credit);
    void addItem(int id, int person, int element, int month, const QString& amount, int closing = 3,
                 const QString& d3 = {});
    void setting(const QString& key, const QString& value);
    // The period's posting items, one text per row in id order: person, text, code, the eight account
    // columns, amount and the pay item they come from, joined by '|'.
    QStringList itemRows(const QDate& period);

    const QDate february{2024, 2, 29};
};

} // namespace testsupport
