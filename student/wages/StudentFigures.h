#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// The figures of student employment: hours kept exact in hundredths, and the whole amounts made from
// them. Every rounding of this subsystem goes through here: a half goes to the even neighbour.
namespace student {

// numerator / denominator rounded to a whole number, a half to the even neighbour (denominator > 0).
qint64 RoundHalfEven(qint64 numerator, qint64 denominator);

// Hours written with a decimal comma or point ("7,5", "7.50", "12"), in hundredths; a third decimal
// rounds as above. Nothing for a blank text or one that is no number.
std::optional<qint64> HundredthsFromText(const QString& text);
// A number as the database gives it (a NUMERIC's text or the number itself), in hundredths; 0 when blank.
qint64 HundredthsOf(const QVariant& value);
// Hundredths as the hours field shows them: two decimals, a point ("7.50").
QString HoursText(qint64 hundredths);
double HoursValue(qint64 hundredths);

// The whole hours of a record (0.4 gives 0, 0.6 gives 1, 2.5 gives 2).
qint64 WholeHours(qint64 hundredths);
// Hourly wage x hours as a whole amount (5 x 0.5 = 2, 7 x 0.5 = 4).
qint64 WageAmount(qint64 hourlyWage, qint64 hundredths);

} // namespace student
