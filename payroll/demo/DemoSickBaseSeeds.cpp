// The demo's earlier employment: Nagy Péter's employer before joining, with a week of sick pay among
// its worked time.
#include "core/demo/DemoSeeds.h"
#include "payroll/demo/PayrollDemoRows.h"

#include "payroll/procedures/sickbase/EarlierTimeRows.h"

#include <stdexcept>

namespace demo::seeds {

void seedSickBaseDemo(platform::Connection& db)
{
    using database::sickbase::EarlierTimeRows;
    QString message;
    const int employer =
        EarlierTimeRows::addEmployer(db, 2, QStringLiteral("2018.02.01"), QStringLiteral("2020.08.31"),
                                     QStringLiteral("Dunai Gépgyártó Zrt."), message);
    if (employer == 0)
        throw std::runtime_error(message.toStdString());
    message = EarlierTimeRows::setRange(db, 2, employer, QStringLiteral("2019.11.18"),
                                        QStringLiteral("2019.11.24"), 22);
    if (!message.isEmpty())
        throw std::runtime_error(message.toStdString());
}

} // namespace demo::seeds
