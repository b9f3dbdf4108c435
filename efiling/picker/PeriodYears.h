#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

namespace efiling {

// What the period picker offers: the years for which data exists, by kind, and its period texts.
class PeriodYears {
public:
    // Kind 0: the posting items' years with the four quarters; kind 1: the years of the monthly return's
    // row catalogue; kind 2: the posting items' years with the twelve months; kind 3: the general
    // calendar's years with the four quarters (callers whose data has no posting items).
    static QList<int> years(platform::Connection& instance, int kind);
    // "1. negyedév" .. "4. negyedév" for kind 0, the month names "Január" .. "December" otherwise.
    static QStringList periods(int kind);
    // The preselected entries (counting from 0): the given year's place, or the earliest year; the
    // given month (January when outside 1..12); kind 0 the fourth quarter whatever is given, kind 3 the
    // given quarter (the fourth when outside 1..4).
    static int yearIndex(const QList<int>& years, int year);
    static int periodIndex(int kind, int period);
};

} // namespace efiling
