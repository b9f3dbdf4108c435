/*
 * Rebuilds one person's open day rows of a month through a table with one entry per day. The
 * stored rows are read first: closed and foreign rows block their days, and rewritable ones hand
 * over their codes and are marked for deletion. The schedule then fills the employed days that are
 * still without a code, and equal neighbouring days are gathered into runs. Only after the runs
 * are complete are the marked rows deleted and the runs inserted, so the new rows never depend on
 * what has already been deleted. The header's day counts come last and depend on its letters
 * alone.
 */
#include "payroll/procedures/MonthTimeRows.h"

#include "core/procedures/CoreProcedures.h"
#include "payroll/time/ScheduleDays.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <array>
#include <cmath>

namespace database {

using platform::Query;
namespace schedule = payroll::schedule;

namespace {

// The state of one calendar day while the month is rebuilt. Code 0 means that nothing has claimed
// the day yet. A taken day gets no new row, whatever its code says.
struct Day {
    bool taken = false; // a closed or kept row covers it
    int code = 0;
    QChar origin;
};

// One row to be inserted. Both ends are included, so a run from 1 to 4 has 4 calendar days; the
// working days and hours are summed while the run grows.
struct Run {
    int code = 0;
    QChar origin;
    int from = 0;
    int to = 0;
    int workingDays = 0;
    double hours = 0;
};

// Origins whose open day rows the consolidation rewrites; a null origin counts as generated.
bool rewritable(const QString& ab)
{
    return ab.isEmpty() || ab == QStringLiteral("A") || ab == QStringLiteral("C");
}

} // namespace

void MonthTimeRows::consolidate(int person, int year, int month) const
{
    const QDate first(year, month, 1);
    // An impossible month ends the call before any row is read or deleted.
    if (!first.isValid())
        return;
    const int days = first.daysInMonth();

    // Without a person row the number is written as null and both daily hours count as 0; the
    // consolidation still goes on.
    Query who(instance_, QStringLiteral("SELECT szemely, mrendn, mrendr FROM zrk_kszt WHERE szem_id = :p"));
    who.bind(QStringLiteral("p"), person).open();
    const QVariant number = who.isEmpty() ? QVariant() : who.field(QStringLiteral("szemely")).value();
    const double normalHours = who.isEmpty() ? 0 : who.field(QStringLiteral("mrendn")).asFloat();
    const double shorterHours = who.isEmpty() ? 0 : who.field(QStringLiteral("mrendr")).asFloat();

    Query header(instance_, QStringLiteral("SELECT id, munkarend, datt, dati FROM zrk_ido WHERE szem_id = :p "
                                           "AND ev = :ev AND honap = :ho ORDER BY id"));
    header.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .open();
    const bool hasHeader = !header.isEmpty();
    const QString letters = hasHeader ? header.field(QStringLiteral("munkarend")).asString() : QString();
    // An empty range (from 1 to 0), so the schedule loop below does nothing when there is no
    // header.
    schedule::DayRange employed{1, 0};
    if (hasHeader)
        employed = schedule::personDays(letters, header.field(QStringLiteral("datt")).asDate(),
                                        header.field(QStringLiteral("dati")).asDate());

    // Indexed by the day of the month, 1 to 31; entry 0 stays unused.
    std::array<Day, 32> day{};
    QList<int> rewritten;
    Query rows(instance_,
               QStringLiteral("SELECT id, kod, tol, ig, ab, fokifsz FROM zrk_tido WHERE szem_id = :p "
                              "AND ev = :ev AND honap = :ho ORDER BY id"));
    rows.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .open();
    for (rows.first(); !rows.eof(); rows.next()) {
        const int code = rows.field(QStringLiteral("kod")).asInt();
        // The bounds are cut to the real month, which keeps the array index valid: a row from 28
        // to 31 covers only 28 to 30 in April.
        const int from = std::max(rows.field(QStringLiteral("tol")).asInt(), 1);
        const int to = std::min(rows.field(QStringLiteral("ig")).asInt(), days);
        const QString ab = rows.field(QStringLiteral("ab")).asString().trimmed();
        if (rows.field(QStringLiteral("tol")).asInt() <= 0 || payroll::timecode::isHourCode(code))
            continue; // month-level rows and hour items keep their place and take no day
        const bool closed = rows.field(QStringLiteral("fokifsz")).asInt() > 0;
        // Such a row only blocks its days. The flag wins over a code from any other row, whichever
        // of the two is read first.
        if (closed || !rewritable(ab)) {
            for (int d = from; d <= to; ++d)
                day[d].taken = true;
            continue;
        }
        // The id is noted before the test below, so a generated row that only repeats the schedule
        // is deleted too, although its code is not carried over.
        rewritten << rows.field(QStringLiteral("id")).asInt();
        // Generated rows of the schedule's own codes are generated again below.
        if (ab != QStringLiteral("C") && (code == 0 || code == 10 || code == 31))
            continue;
        // Rows come in the order of their ids, so on a shared day the higher id overwrites both
        // code and origin.
        for (int d = from; d <= to; ++d) {
            day[d].code = code;
            day[d].origin = ab == QStringLiteral("C") ? QLatin1Char('C') : QLatin1Char('A');
        }
    }
    // Fills only the gaps: a day with a code from a row, or blocked by one, keeps that state. A
    // letter whose code is 0 leaves the day without a row.
    for (int d = employed.from; d <= std::min(employed.to, days); ++d) {
        if (day[d].taken || day[d].code != 0)
            continue;
        day[d].code = schedule::codeOfDayType(schedule::dayTypeOfLetter(schedule::letterAt(letters, d)));
        day[d].origin = QLatin1Char('A');
    }

    QList<Run> runs;
    for (int d = 1; d <= days; ++d) {
        const Day& x = day[d];
        if (x.taken || x.code == 0)
            continue;
        // A new run starts at a gap as well as at a change of code or origin. If day 10 is taken,
        // equal days 9 and 11 give two rows, because the last run ends on 9 and not on 10.
        if (runs.isEmpty() || runs.last().to != d - 1 || runs.last().code != x.code ||
            runs.last().origin != x.origin)
            runs.append(Run{x.code, x.origin, d, d, 0, 0});
        Run& run = runs.last();
        run.to = d;
        const QChar letter = schedule::letterAt(letters, d);
        if (schedule::isWorkingLetter(letter))
            ++run.workingDays;
        // Sick pay counts the normal hours on the days without scheduled time, too.
        const int type = schedule::dayTypeOfLetter(letter);
        // With 8 normal hours, seven days of code 22 over five M days and two days without
        // scheduled time give 56 hours but only 5 working days.
        run.hours += (type == 0 || type == 3) && x.code == 22
                         ? normalHours
                         : schedule::scheduledHours(letter, normalHours, shorterHours);
    }

    // An IN list needs at least one entry, so nothing is prepared when no row is to be replaced.
    // Each id gets its own parameter (:i0, :i1 and so on).
    if (!rewritten.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < rewritten.size(); ++i)
            marks << QStringLiteral(":i%1").arg(i);
        Query drop(
            instance_,
            QStringLiteral("DELETE FROM zrk_tido WHERE id IN (%1)").arg(marks.join(QStringLiteral(", "))));
        for (int i = 0; i < rewritten.size(); ++i)
            drop.bind(QStringLiteral("i%1").arg(i), rewritten.at(i));
        drop.execSql();
    }
    // The new rows are stored open (fokifsz 0) with origin A or C, so the next consolidation can
    // pick them up and rewrite them again.
    Query insert(instance_,
                 QStringLiteral("INSERT INTO zrk_tido (id, szem_id, szemely, ev, honap, kod, tol, ig, "
                                "nap1, nap2, ora, snap, sora, ab, kifsz, fokifsz, crd, cru) VALUES "
                                "(:id, :p, :n, :ev, :ho, :kod, :tol, :ig, :nap1, :nap2, :ora, 0, 0, "
                                ":ab, 0, 0, :crd, :cru)"));
    const QDateTime now = platform::Clock::now();
    for (const Run& run : runs) {
        // The hours are rounded to two decimals once per row, after summing, so the rounding of
        // single days does not add up.
        insert.bind(QStringLiteral("id"), drawNextId(instance_))
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("n"), number)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("kod"), run.code)
            .bind(QStringLiteral("tol"), run.from)
            .bind(QStringLiteral("ig"), run.to)
            .bind(QStringLiteral("nap1"), run.to - run.from + 1)
            .bind(QStringLiteral("nap2"), run.workingDays)
            .bind(QStringLiteral("ora"), std::round(run.hours * 100) / 100)
            .bind(QStringLiteral("ab"), QString(run.origin))
            .bind(QStringLiteral("crd"), now)
            .bind(QStringLiteral("cru"), QStringLiteral("ZRK_W_TIDO"))
            .execSql();
    }

    // The header query still stands on its first row, the one with the lowest id, and only that
    // row is updated.
    if (hasHeader) {
        const schedule::LetterCounts counts = schedule::countLetters(letters);
        Query update(instance_,
                     QStringLiteral("UPDATE zrk_ido SET napnm = :nm, naprm = :rm, napp = :pp, napu = :u "
                                    "WHERE id = :id"));
        update.bind(QStringLiteral("nm"), counts.working)
            .bind(QStringLiteral("rm"), counts.shorter)
            .bind(QStringLiteral("pp"), counts.rest)
            .bind(QStringLiteral("u"), counts.holiday)
            .bind(QStringLiteral("id"), header.field(QStringLiteral("id")).asInt())
            .execSql();
    }
}

} // namespace database
