/*
 * Keeps the state of a payout in its zrk_naplo row and nothing in memory: open() inserts the row
 * with befejezetlen 1, unfinished() finds it again by period and run kind, and finish() clears the
 * mark. ZRK_naplo_beir asks closingRowOf() whether to update such a row or insert one.
 */
#include "closing/procedures/run/PayoutJournal.h"

#include "platform/clock/Clock.h"
#include "platform/data/Query.h"

namespace closing {

using platform::Query;

QString PayoutJournal::unfinishedRemark()
{
    return QStringLiteral("Befejezetlen kifizetés zárása");
}

int PayoutJournal::unfinished(int year, int month, QChar run) const
{
    // Numbers of 0 or below are left out, so a result of 0 can only mean that none was found; of
    // several rows the highest id wins.
    Query q(db_, QStringLiteral("SELECT fokifsz FROM zrk_naplo WHERE ev = :ev AND ho = :ho AND ab = :ab "
                                "AND befejezetlen = 1 AND fokifsz > 0 ORDER BY id DESC"));
    q.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ab"), QString(run))
        .open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

void PayoutJournal::open(int id, int year, int month, QChar run, int number) const
{
    Query q(db_,
            QStringLiteral("INSERT INTO zrk_naplo (id, ev, ho, datum, fokifsz, sz_szemtol, sz_szemig, "
                           "sz_szervtol, sz_szervig, sz_kifhtol, sz_kifhig, megjegyzes, bankba_feladva, "
                           "befejezetlen, ab) VALUES (:id, :ev, :ho, :datum, :fokifsz, 0, 0, 0, 0, 0, 0, "
                           ":megj, 0, 1, :ab)"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("datum"), platform::Clock::now())
        .bind(QStringLiteral("fokifsz"), number)
        .bind(QStringLiteral("megj"), unfinishedRemark())
        .bind(QStringLiteral("ab"), QString(run))
        .execSql();
}

void PayoutJournal::finish(int year, int number) const
{
    // Matches by year and number alone, so every row of the year with this number loses its mark,
    // whatever its month or run kind.
    Query q(db_, QStringLiteral("UPDATE zrk_naplo SET befejezetlen = 0 WHERE ev = :ev AND fokifsz = :f"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("f"), number).execSql();
}

int PayoutJournal::closingRowOf(int year, int number) const
{
    // open() fills ab, while the INSERT of ZRK_naplo_beir does not name it.
    Query q(db_, QStringLiteral("SELECT MAX(id) FROM zrk_naplo WHERE ev = :ev AND fokifsz = :f "
                                "AND ab IS NOT NULL"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("f"), number).open();
    // MAX without GROUP BY gives one row even when nothing matches, with NULL in it, so the null
    // test is what yields 0.
    return q.isEmpty() || q.field(0).isNull() ? 0 : q.field(0).asInt();
}

} // namespace closing
