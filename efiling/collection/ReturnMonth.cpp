/*
 * Holds the date and rounding arithmetic of a return month, and the parameter binding that its
 * person queries share.
 */
#include "efiling/collection/ReturnMonth.h"

#include "platform/data/Query.h"

#include <QDate>

namespace efiling {

platform::Query& bindPersonMonth(platform::Query& q, int person, const ReturnMonth& m)
{
    return q.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), m.year)
        .bind(QStringLiteral("ho"), m.month);
}

int ReturnMonth::lastDay() const
{
    return QDate(year, month, 1).daysInMonth();
}

qint64 DivideHalfEven(qint64 numerator, qint64 denominator)
{
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    if (remainder < 0) { // the floor, so that the remainder is never negative
        remainder += denominator;
        --quotient;
    }
    // A half goes up only from an odd quotient: 5/2 stays 2, 7/2 becomes 4, and -7/2, floored to
    // -4 with remainder 1, stays -4.
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

} // namespace efiling
