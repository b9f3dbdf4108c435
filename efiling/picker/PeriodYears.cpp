/*
 * Maps a picker kind to its year query and its period texts, and turns a year or period into a
 * list position counted from 0.
 */
#include "efiling/picker/PeriodYears.h"

#include "core/text/DateRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace efiling {

QList<int> PeriodYears::years(platform::Connection& instance, int kind)
{
    QList<int> list;
    // Without this test an unknown kind would reach the last query, which serves kinds 0 and 2.
    if (kind < 0 || kind > 3)
        return list;
    platform::Query q(
        instance, kind == 1 ? QStringLiteral("select distinct ev from zrk_0608_b order by ev")
                  : kind == 3
                      ? QStringLiteral("select distinct ev from zrk_pszak where azonosito = 0 order by ev")
                      : QStringLiteral("select distinct ev from zrk_pftet order by ev"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // "select distinct" can return a null row too; it is skipped.
        if (!q.field(0).isNull())
            list << q.field(0).asInt();
    }
    return list;
}

QStringList PeriodYears::periods(int kind)
{
    QStringList texts;
    if (kind == 0 || kind == 3) {
        for (int quarter = 1; quarter <= 4; ++quarter)
            texts << QStringLiteral("%1. negyedév").arg(quarter);
        return texts;
    }
    for (int month = 1; month <= 12; ++month)
        texts << MonthName(month);
    return texts;
}

int PeriodYears::yearIndex(const QList<int>& years, int year)
{
    const qsizetype at = years.indexOf(year);
    // With 2007, 2008, 2009, the year 2008 gives 1 and 2012 gives 0. An empty list also gives 0,
    // so callers must test for emptiness themselves.
    return at >= 0 ? static_cast<int>(at) : 0;
}

int PeriodYears::periodIndex(int kind, int period)
{
    if (kind == 0)
        return 3;
    if (kind == 3)
        return period >= 1 && period <= 4 ? period - 1 : 3;
    return period >= 1 && period <= 12 ? period - 1 : 0;
}

} // namespace efiling
