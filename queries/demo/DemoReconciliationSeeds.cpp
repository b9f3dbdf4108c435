#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "queries/demo/QueriesDemoRows.h"

namespace demo::seeds {

void seedReconciliationDemo(platform::Connection& db)
{
    // The reconciliation list's pay elements: the earnings, the tax and the contributions withheld,
    // and the transfer to the bank.
    const InstanceSettings settings(db);
    settings.update(QStringLiteral("PWEGYEZLIS1"), QStringLiteral(",100,110,120,150,160,200,210,220,"));
    settings.update(QStringLiteral("PWEGYEZLIS2"), QStringLiteral(",500,510,"));
    settings.update(QStringLiteral("PWEGYEZLIS3"), QStringLiteral(",950,"));
}

} // namespace demo::seeds
