/*
 * Fills the session's instance database with a small payroll data set and gives tests helpers to
 * extend it and to read back what a closing did. SetUp stores the period, calendar, codes and
 * persons but no pay items, so a test adds its own with addItem before it opens a window that
 * should list someone. Writes go through dm(), the session's data module, so the base set-up must
 * have run before any helper is called.
 */
#include "tests/closing_run/ClosingFixture.h"

#include "closing/procedures/run/RunProcedures.h"
#include "payroll/procedures/PayrollProcedures.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace testsupport {

void ClosingFixture::SetUp()
{
    SessionFixture::SetUp();
    database::registerClosingRunProcedures(procedures);
    database::registerPayrollProcedures(procedures);
    // The clock lives in a member, not in a local, so that the fixed time still holds while the
    // test body runs.
    clock = std::make_unique<platform::ScopedClock>(QDateTime(QDate(2024, 3, 28), QTime(10, 30)));
    setPeriod(2024, 3);
    // Both tables are emptied first so that only the rows below are found, as tests count calendar
    // rows exactly.
    instanceSql(QStringLiteral("DELETE FROM zrk_pszak"));
    instanceSql(QStringLiteral("DELETE FROM zrk_kod"));
    // Only four months have real names; a later one falls back to its number, so May becomes "hó
    // 5".
    const QStringList months{QStringLiteral("január"), QStringLiteral("február"), QStringLiteral("március"),
                             QStringLiteral("április")};
    // Each month exists once per calendar, 24 rows in all, so a change to one month touches two
    // rows.
    for (int calendar : {0, 1}) {
        for (int m = 1; m <= 12; ++m) {
            platform::Query q(dm().adoPeldany,
                              QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, honev) "
                                             "VALUES (:a, 2024, :ho, :nev)"));
            q.bind(QStringLiteral("a"), calendar)
                .bind(QStringLiteral("ho"), m)
                .bind(QStringLiteral("nev"),
                      m <= months.size() ? months.at(m - 1) : QStringLiteral("hó %1").arg(m))
                .execSql();
        }
    }
    instanceSql(QStringLiteral("INSERT INTO zrk_kod (tipus, kod, nev) VALUES ('S', 1, 'Központ'), "
                               "('S', 2, 'Telephely'), ('K', 1, 'Pénztár'), ('K', 2, 'Bank')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev) VALUES (101, 'Alapbér'), (305, 'Prémium')"));
    // The differing flags, units and pay points let a range or a run pick out one person: only
    // Nagy has unit 2, and Szabó's "N" keeps him off the lists.
    addPerson(1, 101, QStringLiteral("Kovács Éva"), QStringLiteral("I"));
    addPerson(2, 102, QStringLiteral("Nagy Béla"), QStringLiteral("I"), QStringLiteral("I"), 2, 2);
    addPerson(3, 103, QStringLiteral("Szabó Ádám"), QStringLiteral("N"));
}

// The month is stored without padding, so March reads back as "3".
void ClosingFixture::setPeriod(int year, int month)
{
    dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QString::number(year), 4);
    dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QString::number(month), 2);
}

// Pay items refer to a person by id, while the windows' person ranges use number: Kovács is 1 in
// an item and 101 in a range.
void ClosingFixture::addPerson(int id, int number, const QString& name, const QString& szamfa,
                               const QString& szamfb, int unit, int payPoint)
{
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szamfa, szamfb, "
                                     "szerv, kifh) VALUES (:id, :n, :nev, :a, :b, :s, :k)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("n"), number)
        .bind(QStringLiteral("nev"), name)
        .bind(QStringLiteral("a"), szamfa)
        .bind(QStringLiteral("b"), szamfb)
        .bind(QStringLiteral("s"), unit)
        .bind(QStringLiteral("k"), payPoint)
        .execSql();
}

// The closing number goes into both kifsz and fokifsz; 0 leaves the item open.
void ClosingFixture::addItem(int id, int person, int element, int year, int month, const QString& run,
                             int closing, int amount)
{
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, "
                                     "fokifsz, osszeg) VALUES (:id, :p, :j, :ev, :ho, :ab, :k, :f, :o)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("j"), element)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ab"), run)
        .bind(QStringLiteral("k"), closing)
        .bind(QStringLiteral("f"), closing)
        .bind(QStringLiteral("o"), amount)
        .execSql();
}

// Gives 0 while the item is open, otherwise the number of the payout that closed it.
int ClosingFixture::closingOf(int itemId)
{
    return instanceCount(QStringLiteral("SELECT fokifsz FROM zrk_jogc WHERE id = %1").arg(itemId));
}

} // namespace testsupport
