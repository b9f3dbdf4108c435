#include "closing/procedures/run/MonthClose.h"

#include "core/marks/PersonLock.h"
#include "payroll/procedures/CumulativeTotals.h"
#include "platform/data/Query.h"

#include <QStringList>

namespace closing {

void MonthClose::closePersons(const QList<int>& persons, int year, int month) const
{
    if (persons.isEmpty())
        return;
    core::PersonLock(instance_).takeAll(persons);
    database::CumulativeTotals(instance_).rebuildYear(persons, year, month);
    QStringList slots;
    for (qsizetype i = 0; i < persons.size(); ++i)
        slots << QStringLiteral(":p%1").arg(i);
    platform::Query flags(
        instance_, QStringLiteral("UPDATE zrk_kszt SET szamfa = 'N', szamfb = 'N' WHERE szem_id IN (%1)")
                       .arg(slots.join(u',')));
    for (qsizetype i = 0; i < persons.size(); ++i)
        flags.bind(QStringLiteral("p%1").arg(i), persons.at(i));
    flags.execSql();
}

} // namespace closing
