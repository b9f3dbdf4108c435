/*
 * Builds the pay-item repository and the mark object over the one instance connection, and reads
 * or writes mark columns of zrk_kszt by plain SQL, past both of them.
 */
#include "tests/payroll_workbench/WorkbenchFixture.h"

namespace testsupport {

payroll::PayItems WorkbenchFixture::items()
{
    // The id source captures this fixture, so the returned repository must not outlive the running
    // test.
    return payroll::PayItems(dm().adoPeldany, QStringLiteral("7"), [this] { return dm().NextId(); });
}

payroll::CalculatedMark WorkbenchFixture::mark()
{
    return payroll::CalculatedMark(dm().adoPeldany, QStringLiteral("7"));
}

QString WorkbenchFixture::markOf(int who, const QString& column)
{
    return instanceValue(QStringLiteral("SELECT %1 FROM zrk_kszt WHERE szem_id = %2").arg(column).arg(who))
        .toString();
}

void WorkbenchFixture::setMark(int who, const QString& value, const QString& column)
{
    instanceSql(
        QStringLiteral("UPDATE zrk_kszt SET %1 = '%2' WHERE szem_id = %3").arg(column, value).arg(who));
}

} // namespace testsupport
