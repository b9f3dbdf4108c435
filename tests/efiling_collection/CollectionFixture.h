#pragma once

#include "efiling/collection/ReturnMonth.h"
#include "efiling/collection/SheetRowStore.h"
#include "tests/support/SessionFixture.h"

#include <QDate>
#include <QList>
#include <QString>

namespace testsupport {

// A signed-in session with the e-filing stand-ins for the monthly return's engine: helpers that add
// persons, time rows, pay items and month totals, and read a sheet row back as "column=value" pairs.
class CollectionFixture : public SessionFixture {
protected:
    void SetUp() override;

    struct Person {
        int id = 1;
        QString name = QStringLiteral("Kiss Anna");
        QString quality = QStringLiteral("20"); // alkmin1
        int jogvi = 1;
        QDate entry{2015, 1, 1};
        QDate leave{9999, 12, 31};
        int order = 0; // a08ba
    };
    void addPerson(const Person& p);
    void addTimeRow(int person, int year, int month, int code, int from, int to, int closing = 0);
    void addPayItem(int person, int year, int month, int element, qint64 amount, int closing = 0);
    void addPayElement(int element, int kind);
    // A month row of zrk_havi with the given amount columns.
    void addMonthTotals(int person, int year, int month, const QList<std::pair<QString, qint64>>& values);
    void sheetRow(int person, int year, int month, int row, const QList<std::pair<int, qint64>>& values,
                  int page = 1);

    // The non-null columns of the row, "1=11 2=1000", empty for a blank row, "none" when missing.
    QString rowText(int person, int year, int month, int row);
    // The person's row codes of the month, in order.
    QList<int> rowCodes(int person, int year, int month);
    int monthRowCount(int year, int month);

    // The person state of a 2024.03 collection of person 1 of quality 20 with its window and an advance.
    efiling::PersonMonth personMonth(const QString& quality = QStringLiteral("20"));
};

} // namespace testsupport
