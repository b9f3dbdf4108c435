/*
 * Fills in a person's missing month rows for the previous year, and reads monthly income totals
 * and lost-time periods into plain structs. ensurePreviousYearMonths does the writing, taking row
 * ids from the supplied generator, while months and lostTimes run queries and convert the rows. No
 * result is cached between calls, so each call queries the database again.
 */
#include "returns/leaver/IncomeMonths.h"

#include "personnel/procedures/RecordTableProcedures.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <QDate>

#include <cmath>

using platform::Query;

IncomeMonths::IncomeMonths(platform::Connection& instance, std::function<int()> nextId)
    : db_(instance), nextId_(std::move(nextId))
{
}

const QList<int>& IncomeMonths::lostTimeCodes()
{
    static const QList<int> codes{19, 22, 23, 24, 25, 26, 27, 29, 30, 42, 43, 45, 47, 48};
    return codes;
}

int IncomeMonths::ensurePreviousYearMonths(int person, int year)
{
    // DISTINCT makes a month with several rows count once. With months 1 to 3 present, the loop
    // below inserts 4 to 12 and returns 9; a repeated call finds all twelve and returns 0.
    Query existing(db_,
                   QStringLiteral("SELECT DISTINCT honap FROM zrk_havi WHERE szem_id = :p AND ev = :ev"));
    existing.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year - 1).open();
    QList<int> present;
    for (existing.first(); !existing.eof(); existing.next())
        present << existing.field(0).asInt();
    Query insert(db_,
                 QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap) VALUES (:id, :p, :ev, :ho)"));
    int created = 0;
    // One transaction spans the loop and the commit follows the last insert, so an exception from
    // nextId_ or from an insert leaves before anything is committed.
    platform::TransactionGuard transaction(db_);
    for (int month = 1; month <= 12; ++month) {
        if (present.contains(month))
            continue;
        insert.bind(QStringLiteral("id"), nextId_())
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("ev"), year - 1)
            .bind(QStringLiteral("ho"), month)
            .execSql();
        ++created;
    }
    transaction.commit();
    return created;
}

QList<IncomeMonths::Month> IncomeMonths::months(int person, int year)
{
    // The statement has separate parameter names for each use of a year, hence the two loops:
    // three take the year before and three the year itself.
    Query q(db_, database::recordtables::monthlyIncomeSql());
    for (const char* name : {"prev1", "prev2", "prev3"})
        q.bind(QString::fromLatin1(name), year - 1);
    for (const char* name : {"cur1", "cur2", "cur3"})
        q.bind(QString::fromLatin1(name), year);
    q.bind(QStringLiteral("szem"), person).bind(QStringLiteral("ev"), year).open();
    // Null becomes 0 and halves round away from zero: 1234.5 gives 1235 and -1234.5 gives -1235.
    const auto whole = [](const platform::Field& f) { return f.isNull() ? 0 : std::llround(f.asFloat()); };
    QList<Month> rows;
    // Month is filled by position, so the query's column order and the order of Month's members
    // must change together.
    for (q.first(); !q.eof(); q.next())
        rows << Month{q.field(0).asInt(), q.field(1).asString().trimmed(),
                      whole(q.field(2)),  whole(q.field(3)),
                      whole(q.field(4)),  whole(q.field(5))};
    return rows;
}

QList<IncomeMonths::LostTime> IncomeMonths::lostTimes(int person)
{
    QStringList codes;
    for (int code : lostTimeCodes())
        codes << QString::number(code);
    // The codes are joined into the text as integers from the fixed list. The LEFT JOIN keeps a
    // lost time whose code has no zrk_kod row of type 'I'.
    Query q(db_,
            QStringLiteral("SELECT t.ev, t.honap, t.tol, t.ig, k.nev FROM zrk_tido t LEFT JOIN zrk_kod k ON "
                           "k.tipus = 'I' AND k.kod = t.kod WHERE t.szem_id = :p AND t.ab = 'A' AND t.kod "
                           "IN (%1)")
                .arg(codes.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("p"), person).open();
    // Zero padding gives fixed-width text, for example 2024, 3, 5 becomes "2024.03.05"; the sort
    // below relies on it.
    const auto day = [](int y, int m, int d) {
        return QStringLiteral("%1.%2.%3")
            .arg(y, 4, 10, QLatin1Char('0'))
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(d, 2, 10, QLatin1Char('0'));
    };
    QList<LostTime> rows;
    for (q.first(); !q.eof(); q.next()) {
        const int y = q.field(0).asInt();
        const int m = q.field(1).asInt();
        // Both ends share the row's year and month, and just the days differ.
        rows << LostTime{day(y, m, q.field(2).asInt()) + QLatin1Char('-') + day(y, m, q.field(3).asInt()),
                         q.field(4).asString().trimmed()};
    }
    // Comparing text gives date order thanks to the padding. Rows with equal periods come in no
    // guaranteed order.
    std::sort(rows.begin(), rows.end(),
              [](const LostTime& a, const LostTime& b) { return a.period < b.period; });
    return rows;
}
