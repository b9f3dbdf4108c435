#pragma once

#include <QString>

namespace platform {
class Query;
}

namespace efiling {

// The year and month of a return run, with the forms the collection's steps use.
struct ReturnMonth {
    int year = 0;
    int month = 0;

    int lastDay() const;
    // The month as year x 100 + month (202403).
    int period() const { return year * 100 + month; }
    // A day of the month as the number yyyymmdd.
    qint64 date(int day) const { return qint64(year) * 10000 + month * 100 + day; }
    QString yearText() const { return QString::number(year); }
    QString monthText() const { return QString::number(month); }
};

// Binds a read's person (:p) and month (:ev, :ho).
platform::Query& bindPersonMonth(platform::Query& q, int person, const ReturnMonth& m);

// Whole numbers divided with the rounding the return's follow-up rows use: to the nearest, halves to
// the even number. `denominator` is above 0.
qint64 DivideHalfEven(qint64 numerator, qint64 denominator);

} // namespace efiling
