/*
 * Locks the persons first, so that the totals and the flag reset run under their locks, all on the
 * caller's connection.
 */
#include "closing/procedures/run/MonthClose.h"

#include "core/marks/PersonLock.h"
#include "payroll/procedures/CumulativeTotals.h"
#include "platform/data/Query.h"

namespace closing {

void MonthClose::closePersons(const QList<int>& persons, int year, int month) const
{
    // With no persons the IN list below would have no placeholders, and an empty IN () is not
    // standard SQL.
    if (persons.isEmpty())
        return;
    core::PersonLock(instance_).takeAll(persons);
    database::CumulativeTotals(instance_).rebuildYear(persons, year, month);
    platform::Query flags(
        instance_, QStringLiteral("UPDATE zrk_kszt SET szamfa = 'N', szamfb = 'N' WHERE szem_id IN (%1)")
                       .arg(platform::Query::listPlaceholders(QStringLiteral("p"), persons.size())));
    flags.bindList(QStringLiteral("p"), persons);
    flags.execSql();
}

} // namespace closing
