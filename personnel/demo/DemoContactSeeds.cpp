// The demo persons' contacts beyond the person record's own rows: a second person's e-mail address and
// qualification, and a full mailing address with its summary in the person row.
#include "core/demo/DemoSeeds.h"
#include "personnel/demo/PersonnelDemoRows.h"

namespace demo::seeds {

void seedContactsDemo(platform::Connection& db)
{
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch, kodch2, kodhc2) "
                       "VALUES (:id, :szem_id, :tipus, :kodch, :kodch2, :kodhc2)"),
        {{761, 2, QStringLiteral("CE"), QStringLiteral("nagy.peter@demo.hu"), QStringLiteral("Email cím"),
          QVariant()},
         {762, 2, QStringLiteral("VK"), QStringLiteral("CNC-2018/4471"), QStringLiteral("CNC gépkezelő"),
          QStringLiteral("Győri Szakképzési Centrum")},
         {763, 1, QStringLiteral("VK"), QStringLiteral("MK-2021/0193"),
          QStringLiteral("Mérlegképes könyvelő"), QStringLiteral("Magyar Könyvelők Oktatási Intézete")}},
        {QStringLiteral("id"), QStringLiteral("szem_id"), QStringLiteral("tipus"), QStringLiteral("kodch"),
         QStringLiteral("kodch2"), QStringLiteral("kodhc2")});
    // A mailing address in another town, with the summary the address dialog writes.
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_cim (szem_id, tipus, irsz, varos, utca, jelleg, hazszam, emelet, "
                       "ajto) VALUES (:id, 'LE', '6720', 'Szeged', 'Kárász', 'utca', '5.', '2', '7')"),
        {{1}}, {QStringLiteral("id")});
    insertRows(
        db,
        QStringLiteral("UPDATE zrk_kszt SET lcimi = '6720', lcimv = 'Szeged', lcimu = 'Kárász utca 5.   2 7' "
                       "WHERE szem_id = :id"),
        {{1}}, {QStringLiteral("id")});
}

} // namespace demo::seeds
