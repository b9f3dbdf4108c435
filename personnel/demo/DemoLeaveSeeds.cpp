#include "core/demo/DemoSeeds.h"
#include "personnel/demo/PersonnelDemoRows.h"
#include "personnel/procedures/LeaveEntitlement.h"

#include "platform/data/Query.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace demo::seeds {

// A leave row of the demo year for every demo person, with the entitlement the labour code's rules
// give (age, children under 16, entry and exit in the year) and a few days already taken in the months
// before the current one, so that the "Szabadságok" page shows used and available days.
void seedLeaveDemo(platform::Connection& db, int year)
{
    platform::Query persons(
        db, QStringLiteral("SELECT szem_id, szuldat, belep, kilep FROM zrk_kszt ORDER BY szem_id"));
    persons.open();
    QList<QVariantList> rows;
    for (persons.first(); !persons.eof(); persons.next()) {
        const int person = persons.field(0).asInt();
        platform::Query kids(
            db, QStringLiteral("SELECT szuldat FROM zrk_csp WHERE szem_id = :p AND szuldat IS NOT NULL"));
        kids.bind(QStringLiteral("p"), person).open();
        QList<QDate> births;
        for (kids.first(); !kids.eof(); kids.next())
            births << kids.field(0).asDate();
        const LeaveEntitlement e = LeaveEntitlement::compute(
            year, persons.field(1).asDate(), births, persons.field(2).asDate(), persons.field(3).asDate());
        const int max11 = e.base + e.additional;
        const int used = std::min(max11, 2 + (person % 4) * 2);
        rows.append({person, year, max11, e.children, used, max11, e.children, e.additional, e.wholeYear,
                     e.sickLeave, max11 + e.children, used, QDateTime(QDate(year, 1, 2), QTime(8, 0))});
    }
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, max11, max14, edk11, eszab11, eszab14, potszab, "
                       "kormax, maxbetn, maxfisz, edkfisz, crd) VALUES (:p, :ev, :max11, :max14, :edk11, "
                       ":eszab11, :eszab14, :potszab, :kormax, :maxbetn, :maxfisz, :edkfisz, :crd)"),
        rows,
        {QStringLiteral("p"), QStringLiteral("ev"), QStringLiteral("max11"), QStringLiteral("max14"),
         QStringLiteral("edk11"), QStringLiteral("eszab11"), QStringLiteral("eszab14"),
         QStringLiteral("potszab"), QStringLiteral("kormax"), QStringLiteral("maxbetn"),
         QStringLiteral("maxfisz"), QStringLiteral("edkfisz"), QStringLiteral("crd")});
}

} // namespace demo::seeds
