/*
 * Loads the payroll months up to the current period and keeps a start and an end among them.
 * PeriodChoice stores positions in the month list and compares months by key(), so a range may
 * cross a year boundary.
 */
#include "queries/summaries/SummaryPeriods.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Query.h"

#include <utility>

namespace queries {

QString PayrollMonth::text() const
{
    return QStringLiteral("%1 %2 %3").arg(year).arg(month, 2).arg(name.trimmed());
}

QList<PayrollMonth> readPayrollMonths(platform::Connection& db)
{
    const InstanceSettings settings(db);
    // Year and month become one number that sorts by time: 2024 and 3 give 202403, and December
    // 2023, 202312, lies below it. Empty settings give 0, which leaves out every month with a
    // positive year.
    const int current = settings.read(QStringLiteral("PWNAPEV")).trimmed().toInt() * 100 +
                        settings.read(QStringLiteral("PWNAPHO")).trimmed().toInt();
    platform::Query q(
        db, QStringLiteral("SELECT ev, ho, honev FROM zrk_pszak WHERE azonosito = 0 AND ev * 100 + ho <= "
                           ":current ORDER BY ev, ho"));
    q.bind(QStringLiteral("current"), current);
    q.open();
    QList<PayrollMonth> months;
    for (q.first(); !q.eof(); q.next())
        months.append({q[QStringLiteral("ev")].asInt(), q[QStringLiteral("ho")].asInt(),
                       q[QStringLiteral("honev")].asString()});
    return months;
}

PeriodChoice::PeriodChoice(QList<PayrollMonth> months) : months_(std::move(months))
{
    reset();
}

void PeriodChoice::reset()
{
    // Five months give index 3, a single month gives 0 and an empty list gives -1.
    const int index =
        months_.size() >= 2 ? static_cast<int>(months_.size()) - 2 : static_cast<int>(months_.size()) - 1;
    start_ = index;
    end_ = index;
}

void PeriodChoice::chooseStart(int index)
{
    // An index outside the list, such as -1 from an empty selection, changes nothing.
    if (index < 0 || index >= months_.size())
        return;
    start_ = index;
    // With start 2 and end 4, choosing start 5 moves the end to 5, while choosing start 3 leaves
    // it at 4.
    if (at(end_).key() < at(start_).key())
        end_ = start_;
}

void PeriodChoice::chooseEnd(int index)
{
    if (index < 0 || index >= months_.size())
        return;
    // With the start at 3, choosing end 1 sets the end to 3, not 1.
    end_ = at(index).key() < at(start_).key() ? start_ : index;
}

PayrollMonth PeriodChoice::at(int index) const
{
    // Outside the list, as with -1 for an empty calendar, the result is a default month whose key
    // is 0.
    return index >= 0 && index < months_.size() ? months_.at(index) : PayrollMonth{};
}

} // namespace queries
