// The demo rows of the personnel list, the benefit base data and the tax payments.
#include "core/startup/DemoSeeds.h"

namespace demo::seeds {

void seedListsDemo(platform::Connection& db, int year)
{
    // The persons' leave rows of the payroll year, which the extended personnel list prints.
    insertRows(db,
               QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, max11, edk11, potszab, kormax) "
                              "VALUES (:szem_id, :ev, :max11, :edk11, :potszab, :kormax)"),
               {{1, year, 27, 3, 7, 27}, {2, year, 21, 0, 1, 21}, {3, year, 30, 5.5, 10, 30}},
               {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("max11"),
                QStringLiteral("edk11"), QStringLiteral("potszab"), QStringLiteral("kormax")});
}

} // namespace demo::seeds
