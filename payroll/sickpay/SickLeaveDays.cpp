/*
 * Counts working days against monthly schedule letters and from them works out how much sick leave
 * a person has used in a year. WorkingDays looks up a month's letters on demand and keeps them;
 * SickLeaveDays creates a new one for each count, so changed schedules are seen by the next count.
 * balance then sets that count against the used days on the leave row.
 */
#include "payroll/sickpay/SickLeaveDays.h"

#include "payroll/time/ScheduleDays.h"
#include "platform/data/Query.h"

#include <algorithm>

namespace payroll::sickpay {

using platform::Query;

WorkingDays::WorkingDays(platform::Connection& instance, int person) : db_(instance), person_(person) {}

QString WorkingDays::letters(int year, int month) const
{
    // The key joins year and month, so March 2024 is 202403.
    const int key = year * 100 + month;
    auto found = months_.constFind(key);
    if (found != months_.constEnd())
        return found.value();
    Query own(db_, QStringLiteral("SELECT munkarend FROM zrk_ido WHERE szem_id = :p AND ev = :ev AND "
                                  "honap = :ho ORDER BY id"));
    own.bind(QStringLiteral("p"), person_)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .open();
    QString text = own.isEmpty() ? QString() : own.field(0).asString();
    if (text.trimmed().isEmpty()) {
        Query general(db_, QStringLiteral("SELECT munkarend FROM zrk_pszak WHERE azonosito = 0 AND ev = :ev "
                                          "AND ho = :ho"));
        general.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
        text = general.isEmpty() ? QString() : general.field(0).asString();
    }
    // A month without letters is remembered too, as an empty string, so its two queries don't run
    // again for the next day. The text is kept untrimmed because letters are found by day, and
    // cutting leading blanks would shift them.
    return months_.insert(key, text.trimmed().isEmpty() ? QString() : text).value();
}

bool WorkingDays::isWorkingDay(const QDate& day) const
{
    if (!day.isValid())
        return false;
    const QString month = letters(day.year(), day.month());
    if (month.isEmpty())
        return day.dayOfWeek() <= 5;
    return schedule::isWorkingLetter(schedule::letterAt(month, day.day()));
}

int WorkingDays::count(const QDate& from, const QDate& to) const
{
    int days = 0;
    // Without letters, Monday 2024.03.04 to Sunday 2024.03.10 gives 5. An invalid or reversed
    // range doesn't enter the loop.
    for (QDate day = from; day.isValid() && to.isValid() && day <= to; day = day.addDays(1)) {
        if (isWorkingDay(day))
            ++days;
    }
    return days;
}

SickLeaveDays::SickLeaveDays(platform::Connection& instance) : db_(instance) {}

int SickLeaveDays::counted(int person, int year) const
{
    const WorkingDays workingDays(db_, person);
    int days = 0;
    Query time(db_,
               QStringLiteral("SELECT honap, tol, ig, nap2 FROM zrk_tido WHERE szem_id = :p AND ev = :ev "
                              "AND kod = :kod"));
    time.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("kod"), sickLeaveCode)
        .open();
    for (time.first(); !time.eof(); time.next()) {
        // A stored nap2 is taken as it stands, even 0; the range is worked out where it is null.
        if (!time.field(3).isNull()) {
            days += time.field(3).asInt();
            continue;
        }
        const int month = time.field(0).asInt();
        // Without a first day there is no range to count, so the row adds nothing.
        if (time.field(1).asInt() > 0)
            days += workingDays.count(QDate(year, month, time.field(1).asInt()),
                                      QDate(year, month, time.field(2).asInt()));
    }
    // Case rows taken over carry 'I' in dio; their days are in the time data already.
    Query cases(db_, QStringLiteral("SELECT honap, nap, x FROM zrk_tp_kiido WHERE szem_id = :p AND ev = :ev "
                                    "AND kod = :kod AND SUBSTR(COALESCE(dio, 'N'), 1, 1) <> 'I'"));
    cases.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("kod"), sickLeaveCode)
        .open();
    for (cases.first(); !cases.eof(); cases.next()) {
        const QDate first(year, cases.field(0).asInt(), cases.field(1).asInt());
        // x counts calendar days including the first: Friday 2024.03.08 with x 4 runs to Monday
        // 2024.03.11, 2 working days by the plain week. An x of 0 ends before it starts and adds
        // 0.
        days += workingDays.count(first, first.addDays(cases.field(2).asInt() - 1));
    }
    return days;
}

std::optional<SickLeaveBalance> SickLeaveDays::balance(int person, int year) const
{
    Query row(db_, QStringLiteral("SELECT COALESCE(maxbetn, 0), COALESCE(edkbetn, 0) FROM zrk_pszab WHERE "
                                  "szem_id = :p AND ev = :ev"));
    row.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year).open();
    if (row.isEmpty())
        return std::nullopt;
    // The larger figure wins and the two aren't added: 4 on the row and 6 counted give 6 taken.
    return SickLeaveBalance{row.field(0).asInt(), std::max(row.field(1).asInt(), counted(person, year))};
}

} // namespace payroll::sickpay
