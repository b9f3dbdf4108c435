// The person record's transfer payees in the demo company: Kovács Anna's second transfer target, a
// bailiff's office, and the garnishment that pays it: a fifth of her net until 300,000 forints are paid.
#include "core/demo/DemoSeeds.h"
#include "personnel/demo/PersonnelDemoRows.h"

namespace demo::seeds {

void seedPayeeDemo(platform::Connection& db)
{
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod, nev, acimi, acimv, acimu, bszam, szoveg, "
                       "szoveg2, bank) VALUES (:id, 1, 2, :nev, '1055', 'Budapest', :utca, :bszam, :szoveg, "
                       ":szoveg2, 1)"),
        {{970, QStringLiteral("Dr. Szőlőskerti Végrehajtói Iroda"), QStringLiteral("Falk Miksa utca 9."),
          QStringLiteral("1177301620000002"), QStringLiteral("Letiltás V.2211/2024"),
          QStringLiteral("Kovács Anna 4122")}},
        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("utca"), QStringLiteral("bszam"),
         QStringLiteral("szoveg"), QStringLiteral("szoveg2")});
    insertRows(
        db,
        QStringLiteral("INSERT INTO zrk_bvmtk (id, szem_id, hat_szam, hat_kiado, osszeg, also, szazalek, "
                       "hatralek, utalas_id, ab) VALUES (:id, 1, :szam, :kiado, :osszeg, :also, 20, "
                       ":hatralek, 970, 2)"),
        {{971, QStringLiteral("V.2211/2024/4"), QStringLiteral("Pesti Központi Kerületi Bíróság"), 0, 0,
          300000}},
        {QStringLiteral("id"), QStringLiteral("szam"), QStringLiteral("kiado"), QStringLiteral("osszeg"),
         QStringLiteral("also"), QStringLiteral("hatralek")});
}

} // namespace demo::seeds
