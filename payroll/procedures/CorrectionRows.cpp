/*
 * Fills in the day counts of a person's correction rows for one month. The schedule letters are
 * read once from the month header, then each row with a usable day range is walked day by day and
 * updated by its id. The counts are derived from the range and the schedule alone, so a repeated
 * run over unchanged data gives the same counts and only renews the change stamp.
 */
#include "payroll/procedures/CorrectionRows.h"

#include "payroll/time/ScheduleDays.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"

#include <QDate>

namespace database {

using platform::Query;
namespace schedule = payroll::schedule;

void CorrectionRows::complete(int person, int year, int month) const
{
    // A month such as 0 or 13 gives an invalid date, and the call ends before any query runs.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    // Should the month have more than one header, the one with the lowest id supplies the
    // schedule.
    Query header(instance_, QStringLiteral("SELECT munkarend FROM zrk_ido WHERE szem_id = :p AND ev = :ev "
                                           "AND honap = :ho ORDER BY id"));
    header.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .open();
    // Kept apart from the letters: a header with an empty schedule still counts as a header, so
    // the weekday rule doesn't step in for it.
    const bool hasHeader = !header.isEmpty();
    const QString letters = hasHeader ? header.field(QStringLiteral("munkarend")).asString() : QString();

    // The conditions on tol and ig keep every day of the loop below a real date of the month: in
    // April a range of 28 to 30 is taken, one of 28 to 31 is not.
    Query rows(instance_,
               QStringLiteral("SELECT id, tol, ig FROM zrk_tido WHERE szem_id = :p AND ev = :ev "
                              "AND honap = :ho AND ab = 'K' AND tol > 0 AND ig >= tol AND ig <= :last"));
    rows.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("last"), first.daysInMonth())
        .open();
    Query update(instance_,
                 QStringLiteral("UPDATE zrk_tido SET nap1 = :n1, nap2 = :n2, lmd = :lmd, lmu = :lmu "
                                "WHERE id = :id"));
    const QDateTime now = platform::Clock::now();
    for (rows.first(); !rows.eof(); rows.next()) {
        const int from = rows[QStringLiteral("tol")].asInt();
        const int to = rows[QStringLiteral("ig")].asInt();
        int working = 0;
        for (int day = from; day <= to; ++day) {
            // Without a header, 8 to 11 March 2024 (Friday to Monday) counts 2 working days, since
            // dayOfWeek gives 6 and 7 for the weekend.
            working += hasHeader ? (schedule::isWorkingLetter(schedule::letterAt(letters, day)) ? 1 : 0)
                                 : (QDate(year, month, day).dayOfWeek() <= 5 ? 1 : 0);
        }
        // Both ends of the range belong to it, hence the 1: days 8 to 11 make 4 calendar days.
        update.bind(QStringLiteral("n1"), to - from + 1)
            .bind(QStringLiteral("n2"), working)
            .bind(QStringLiteral("lmd"), now)
            .bind(QStringLiteral("lmu"), QStringLiteral("ZRK_WK_TIDO"))
            .bind(QStringLiteral("id"), rows[QStringLiteral("id")].asInt())
            .execSql();
    }
}

} // namespace database
