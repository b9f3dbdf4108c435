#pragma once

#include "efiling/collection/ReturnMonth.h"
#include "efiling/returns/ReturnForm.h"

#include <QChar>
#include <QString>

namespace efiling {

// What the hand-over gives the authority file writer for a month's 08 return: the mode (the last
// digit of the year), the period text, and the year, month and dates of the writer's period fields.
struct ReturnHandOver {
    QChar mode;
    QString periodText;
    ReturnPeriod period;

    // The mode of a year of 2008-2025; a null character outside them.
    static QChar modeOf(int year);
    // The year followed by the month: as held (one or two digits) up to 2010, two digits from 2011.
    static QString periodTextOf(int year, int month);
    // The hand-over of the month; refuses (ReturnError) a year whose form the writer does not write,
    // before anything is set up: the mode alone would write another year's form.
    static ReturnHandOver of(const ReturnMonth& month, QChar kind);
};

} // namespace efiling
