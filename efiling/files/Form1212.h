#pragma once

#include "efiling/returns/ReturnForm.h"

#include <QStringList>

namespace platform {
class Connection;
} // namespace platform

namespace efiling {

// The monthly form 1212 of the employer on the tax authority's frame: identity, seat, contact, period
// and two sums of the month's person data (`szaklev`, `szakalap` of `zrk_havi`) in thousands of
// forints, an exact half rounded to the even thousand.
class Form1212Writer {
public:
    explicit Form1212Writer(platform::Connection& instance) : instance_(instance) {}

    // Appends the whole file to the lines (it empties nothing).
    void write(QStringList& lines, const ReturnPeriod& period);

private:
    platform::Connection& instance_;
};

// The 1212 return's period from the fields its callers set: the year and month, and the first and
// last day where given (else the month's). Throws ReturnError when the year or month is not set.
ReturnPeriod Form1212Period(const QString& year, const QString& month, const QString& firstDay = {},
                            const QString& lastDay = {});

} // namespace efiling
