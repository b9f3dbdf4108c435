/*
 * Fills the instance database with a small fixed month of payroll data and reads finished work
 * lists back as plain text that a test compares in one step. SetUp opens the session through
 * SessionFixture and then writes code tables, pay elements, persons and items, the last two
 * through addPerson and addItem with bound values. A test runs a procedure under a list id of its
 * own and hands that id to rows or oneColumnLines. The totals expected in the tests are sums of
 * these amounts, so an item changed here changes them there.
 */
#include "tests/queries_analytics/AnalyticsFixture.h"

#include "closing/procedures/run/RunListProcedures.h"
#include "platform/data/Query.h"
#include "queries/procedures/QueriesProcedures.h"

void AnalyticsFixture::SetUp()
{
    // Registration goes first, so that the session is set up with the procedures already in place;
    // the inserts below need its database and therefore follow it.
    database::registerRunListProcedures(procedures);
    database::registerQueriesProcedures(procedures);
    SessionFixture::SetUp();
    instanceSql(QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (1, 'S', 1, 'Iroda'), "
                               "(2, 'S', 9, 'Telep'), (3, 'K', 1, 'Központ'), (4, 'S1', 1, 'Munkaviszony'), "
                               "(5, 'S2', 1, 'Állományban')"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus) VALUES (100, 'Alapbér', 10, 1), "
                       "(150, 'Jutalom', 40, 1), (510, 'Társadalombiztosítási járulék', 510, 3)"));
    // An UPDATE that finds no row passes silently, so the count decides whether the row has to be
    // inserted. Both ways end with code 510.
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = '510' WHERE nev = 'PWTBJ300'"));
    if (instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'PWTBJ300'")) == 0)
        instanceSql(
            QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (9001, 'PWTBJ300', 'N', "
                           "'510', 8)"));
    addPerson(1, 101, QStringLiteral("Kovács Éva"), 1);
    addPerson(2, 102, QStringLiteral("Ábel Ádám"), 1);
    addPerson(3, 103, QStringLiteral("Zöld Zoltán"), 1);
    addPerson(4, 104, QStringLiteral("Kívül Károly"), 9);
    // In March, element 100 adds up to 400 000 + 1 250 500 + 300 000 = 1 950 500 for unit 1, and
    // the contribution to 74 000 + 240 593 + 0 = 314 593.
    addItem(1, 100, 2024, 3, 2, 400000);
    addItem(1, 510, 2024, 3, 2, 74000, 400000);
    addItem(2, 100, 2024, 3, 2, 1250500);
    addItem(2, 150, 2024, 3, 2, 50000);
    addItem(2, 510, 2024, 3, 2, 240593, 1300500);
    addItem(3, 100, 2024, 3, 2, 300000);
    addItem(3, 510, 2024, 3, 2, 0, 0);
    addItem(4, 100, 2024, 3, 2, 999000);
    // Differs from the March items of the same person and element by its year alone, so a query
    // that forgets the year takes in 7 000 too much.
    addItem(2, 100, 2023, 3, 2, 7000);
    addItem(1, 100, 2024, 2, 1, 390000);
}

void AnalyticsFixture::addPerson(int id, int number, const QString& name, int unit)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szerv, kifh, jogvi, allom) "
                       "VALUES (:id, :n, :nev, :szerv, 1, 1, 1)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("n"), number)
        .bind(QStringLiteral("nev"), name)
        .bind(QStringLiteral("szerv"), unit)
        .execSql();
}

void AnalyticsFixture::addItem(int person, int element, int year, int month, int closing, int amount,
                               int base)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, kifsz, fokifsz, "
                       "osszeg, alap) VALUES (:id, :p, :j, :ev, :ho, 'A', 1, :f, :o, :a)"));
    // The id is counted up before it is bound, so the first item of a test gets 1001. The closing
    // goes into fokifsz, while kifsz is fixed at 1 in the statement.
    q.bind(QStringLiteral("id"), ++nextItem_)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("j"), element)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("f"), closing)
        .bind(QStringLiteral("o"), amount)
        .bind(QStringLiteral("a"), base)
        .execSql();
}

QStringList AnalyticsFixture::rows(int listId, bool headers)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("SELECT ssz, szemely, nev, n0, ch0, ch1 FROM zrk_wlist WHERE id = :id AND "
                       "(ssz > 0 OR :h = 1) ORDER BY ssz"));
    q.bind(QStringLiteral("id"), listId).bind(QStringLiteral("h"), headers ? 1 : 0).open();
    QStringList result;
    for (q.first(); !q.eof(); q.next()) {
        // A null n0 becomes an empty part and stays distinct from a stored 0. Rounding keeps a
        // float column from showing decimals, so an element reads "100".
        const QString n0 = q.field(3).isNull() ? QString() : QString::number(qRound(q.field(3).asFloat()));
        result << QStringList{q.field(0).asString(), q.field(1).asString(), q.field(2).asString(), n0,
                              q.field(4).asString(), q.field(5).asString()}
                      .join(QLatin1Char('|'));
    }
    return result;
}

QStringList AnalyticsFixture::oneColumnLines(int listId)
{
    // The lines come back with their padding, so a comparison also checks the column positions.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT lista FROM zrk_wlista1 WHERE id = :id ORDER BY ssz"));
    q.bind(QStringLiteral("id"), listId).open();
    QStringList result;
    for (q.first(); !q.eof(); q.next())
        result << q.field(0).asString();
    return result;
}
