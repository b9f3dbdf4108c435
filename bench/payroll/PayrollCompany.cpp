/*
 * Builds the rows of a whole payroll company in memory in one pass over the person numbers, then
 * writes them table by table inside a single transaction. Which items, dependants and second
 * accounts a person gets follows from remainders of the person number, and so do the varying
 * amounts. The pay elements and the settings that point at them go in first, the persons next and
 * their dependent rows last.
 */
#include "bench/payroll/PayrollCompany.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>

namespace bench {

namespace {

// Positions count from 1 and must stay within 1 to 30, as nothing here checks them. {7, 8, 15}
// sets 'I' at indexes 6, 7 and 14 and leaves 'N' elsewhere.
QString flags(const QList<int>& yes)
{
    QString s(30, QLatin1Char('N'));
    for (int p : yes)
        s[p - 1] = QLatin1Char('I');
    return s;
}

// Values are bound by name, v0 for the first column of a row, so a statement may use them in
// another order, as the UPDATE of zrk_puy does. An empty list executes nothing.
void run(platform::Connection& c, const QString& sql, const QList<QVariantList>& rows)
{
    platform::Query q(c, sql);
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            q.bind(QStringLiteral("v%1").arg(i), row.at(i));
        q.execSql();
    }
}

} // namespace

void generatePayrollCompany(platform::Connection& c, int persons)
{
    platform::TransactionGuard transaction(c);
    const QList<int> wage{7, 8, 15};
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus, admod, dio) VALUES (:v0, :v1, :v2, :v3, "
            ":v4, :v5)"),
        {{100, QStringLiteral("Alapbér"), 10, 1, 1, flags(wage)},
         {110, QStringLiteral("Túlóra"), 20, 1, 1, flags(wage)},
         {160, QStringLiteral("Munkába járás"), 30, 1, 0, flags({15})},
         {600, QStringLiteral("Szakszervezeti tagdíj"), 60, 6, 0, flags({15})},
         {500, QStringLiteral("Személyi jövedelemadó"), 500, 2, 1, flags({15})},
         {510, QStringLiteral("TB járulék"), 510, 3, 0, flags({15})},
         {520, QStringLiteral("Szociális hozzájárulási adó"), 520, 2, 0, flags({})},
         {610, QStringLiteral("Letiltás"), 610, 5, 0, flags({15})},
         {950, QStringLiteral("Bankba utalás"), 950, 6, 0, flags({15})}});
    // These two settings are updated, so their rows must already exist; the three after them are
    // inserted. The codes must match jogcim values written above.
    run(c, QStringLiteral("UPDATE zrk_puy SET kod = :v1 WHERE nev = :v0"),
        {{QStringLiteral("PWSZOCHOLE"), QStringLiteral("520")},
         {QStringLiteral("PWLETILTAS"), QStringLiteral("610")}});
    run(c, QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (0, :v0, 'N', :v1, 8)"),
        {{QStringLiteral("PWADORLE"), QStringLiteral("500")},
         {QStringLiteral("PWTBJ300"), QStringLiteral("510")},
         {QStringLiteral("PWBANKIUT"), QStringLiteral("950")}});

    QList<QVariantList> people, accounts, months, dependants, orders, items;
    int itemId = 1000000;
    for (int p = 1; p <= persons; ++p) {
        // The day stays within 1 to 28, so the date is valid in any month. Person 100 gets
        // 1970-05-17.
        people << QVariantList{p, p, QStringLiteral("Dolgozó %1").arg(p),
                               QDate(1960 + p % 45, 1 + p % 12, 1 + p % 28)};
        // First accounts take even ids and second accounts the odd id after them, so they cannot
        // collide: person 20 has 40 and 41, person 21 has 42.
        accounts << QVariantList{2 * p, p, 1};
        months << QVariantList{3000000 + p, p};
        const auto item = [&](int element, int amount) {
            items << QVariantList{++itemId, p, element, QString::number(amount)};
        };
        // Wages run from 280000 to 637700 and repeat after 50 persons.
        item(100, 280000 + (p % 50) * 7300);
        if (p % 3 == 0)
            item(110, 20000 + (p % 7) * 3100);
        if (p % 2 == 0)
            item(160, 9000 + (p % 4) * 1500);
        if (p % 5 == 0)
            item(600, 2500);
        if (p % 4 == 0)
            dependants << QVariantList{p, QString(12, QLatin1Char('1')).leftJustified(24)};
        // A multiple of 8 is also a multiple of 4, so person 8 gets two dependants and person 4
        // one.
        if (p % 8 == 0)
            dependants << QVariantList{p, QString(12, QLatin1Char('1')).leftJustified(24)};
        // The court order refers to the second account by its id, so both rows must use 2 * p + 1.
        if (p % 20 == 0) {
            accounts << QVariantList{2 * p + 1, p, 2};
            orders << QVariantList{p, p, 2 * p + 1};
        }
    }
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, aktkif, szuldat) VALUES (:v0, :v1, :v2, 1, :v3)"),
        people);
    run(c, QStringLiteral("INSERT INTO zrk_utalas (id, szem_id, kod) VALUES (:v0, :v1, :v2)"), accounts);
    run(c, QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap, ver) VALUES (:v0, :v1, 2024, 3, 1)"),
        months);
    run(c, QStringLiteral("INSERT INTO zrk_csp (szem_id, nev, honapok) VALUES (:v0, 'Gyermek', :v1)"),
        dependants);
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_bvmtk (id, szem_id, osszeg, szazalek, hatralek, also, utalas_id) VALUES "
            "(:v0, :v1, 0, 33, 500000, 0, :v2)"),
        orders);
    run(c,
        QStringLiteral(
            "INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, osszeg) VALUES "
            "(:v0, :v1, :v2, 2024, 3, 'A', 1, 0, CAST(:v3 AS NUMERIC(15, 2)))"),
        items);
    transaction.commit();
}

} // namespace bench
