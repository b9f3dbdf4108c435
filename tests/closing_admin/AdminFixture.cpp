/*
 * Writes journal, time and sick-pay rows straight into the tables with SQL and reads events and
 * row counts back, so a test can set up closed payouts and then compare the tables. The inserts
 * share the triple of year, month and closing number: rows given the same triple belong to one
 * payout. Nothing here checks that the rows agree, so a test has to pass matching values itself.
 */
#include "tests/closing_admin/AdminFixture.h"

#include "platform/data/Query.h"

namespace testsupport {

void AdminFixture::addJournal(int year, int month, int closing, const QString& remark)
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("INSERT INTO zrk_naplo (id, ev, ho, fokifsz, sz_szemtol, sz_szemig, "
                       "sz_szervtol, sz_szervig, sz_kifhtol, sz_kifhig, megjegyzes) VALUES (:id, "
                       ":ev, :ho, :f, 101, 102, 1, 2, 1, 2, :m)"));
    // The id is computed from the key: 2024, 3 and 7 give 2024000 + 150 + 7 = 2024157. It stays
    // unique while closing numbers are below 50; number 57 of February would give 2024157 too.
    q.bind(QStringLiteral("id"), year * 1000 + month * 50 + closing)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("f"), closing)
        .bind(QStringLiteral("m"), remark)
        .execSql();
}

void AdminFixture::addTimeRow(int id, int person, int year, int month, int closing)
{
    platform::Query q(dm().adoPeldany, QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, "
                                                      "fokifsz) VALUES (:id, :p, :ev, :ho, 1, :f)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("f"), closing)
        .execSql();
}

void AdminFixture::addSickDay(int id, int person, int year, int month, int closing)
{
    // The day is fixed at 5, so two rows of one person and month differ only in id and closing
    // number.
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, "
                                     "fokifsz) VALUES (:id, :p, :ev, :ho, 5, :f)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("f"), closing)
        .execSql();
}

QStringList AdminFixture::events()
{
    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("SELECT tipus, szoveg, megj, azonc FROM zrk_esemeny ORDER BY datum, tipus"));
    q.open();
    QStringList rows;
    // A null azonc is written out as the word NULL, which keeps it distinct from an empty string
    // in the expected texts.
    for (q.first(); !q.eof(); q.next())
        rows << QStringList{q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                            q.field(3).isNull() ? QStringLiteral("NULL") : q.field(3).asString()}
                    .join(QLatin1Char('|'));
    return rows;
}

int AdminFixture::count(const QString& table, const QString& condition)
{
    // Table and condition go into the statement as they are, so the condition must be valid SQL
    // with its text values already quoted.
    return instanceCount(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") +
                         condition);
}

} // namespace testsupport
