#pragma once

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

namespace queries {

// A month of the payroll calendar as the period lists show it.
struct PayrollMonth {
    int year = 0;
    int month = 0;
    QString name; // honev

    int key() const { return year * 100 + month; }
    // "2024  2 február": the year, the month right-aligned in two characters and its name.
    QString text() const;
};

// The months of the payroll calendar (zrk_pszak, azonosito 0) up to the current payroll period
// (PWNAPEV, PWNAPHO), in order.
QList<PayrollMonth> readPayrollMonths(platform::Connection& db);

// The start and end of the dialog's period as positions in the months' list. The end never lies
// before the start.
class PeriodChoice {
public:
    explicit PeriodChoice(QList<PayrollMonth> months = {});

    const QList<PayrollMonth>& months() const { return months_; }
    // Both at the month before the current period (the next-to-last entry; the only one when the
    // list has one); -1 when the calendar holds none.
    void reset();
    // The start takes the entry; an end before it moves to it.
    void chooseStart(int index);
    // The end takes the entry; before the start it goes back to the start.
    void chooseEnd(int index);

    int startIndex() const { return start_; }
    int endIndex() const { return end_; }
    PayrollMonth start() const { return at(start_); }
    PayrollMonth end() const { return at(end_); }

private:
    PayrollMonth at(int index) const;

    QList<PayrollMonth> months_;
    int start_ = -1;
    int end_ = -1;
};

} // namespace queries
