/*
 * Prepares the database that the schedule and time frame tests run on. After the base session is
 * up, SetUp registers the reference procedures, completes the person table, then inserts two
 * persons, four lookup rows and four calendar months. monthLetters builds a month as one letter
 * per day and addCalendarMonth stores that text as a single row, so the day totals asserted in the
 * tests follow from the letters given here.
 */
#include "tests/reference_schedules/ScheduleFixture.h"

#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "reference/procedures/FramePlanner.h"
#include "reference/procedures/ReferenceProcedures.h"

#include <QDate>

namespace testsupport {

void ScheduleFixture::SetUp()
{
    SessionFixture::SetUp();
    database::registerReferenceProcedures(procedures);
    const QList<std::pair<QString, QString>> personColumns{
        {QStringLiteral("mrendn"), QStringLiteral("NUMERIC(5,2)")},
        {QStringLiteral("mrendr"), QStringLiteral("NUMERIC(5,2)")},
        {QStringLiteral("munkarend"), QStringLiteral("INTEGER")},
        {QStringLiteral("aktkif"), QStringLiteral("INTEGER")},
        {QStringLiteral("dio"), QStringLiteral("VARCHAR(40)")}};
    // Adds just the columns that are absent, so a person table that already has some of them
    // raises no duplicate column error. The person inserts below name these columns and must come
    // after.
    for (const auto& [column, type] : personColumns)
        if (!database::FramePlanner::hasColumn(dm().adoPeldany, QStringLiteral("zrk_kszt"), column))
            instanceSql(QStringLiteral("ALTER TABLE zrk_kszt ADD COLUMN %1 %2").arg(column, type));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, szuldat, mrendn, mrendr, munkarend, aktkif, dio) "
        "VALUES (11, 101, 'Kovács Éva', '1980-05-06', 8, 6, 0, 3, 'NNNNNNNNN')"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, mrendn, mrendr, munkarend, aktkif, dio) "
                       "VALUES (12, 102, 'Nagy Ödön', 4, 4, 1, 0, 'NNNNNi')"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (1, 'PWNAPEV', 'N', '2024', 4)"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (2, 'PWNAPHO', 'N', '11', 2)"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kod (id, tipus, kod, kodch, nev) VALUES (50, 'IK', 1, '1', 'Havi keret')"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kod (id, tipus, kod, kodch, nev) VALUES (51, 'IK', 3, '3', 'Negyedéves keret')"));
    // November 2024 has 21 weekdays; with the 1st set to 'U' and the 29th to 'R', 19 'M' days
    // remain.
    addCalendarMonth(0, 2024, 11, monthLetters(2024, 11, {{1, QLatin1Char('U')}, {29, QLatin1Char('R')}}));
    addCalendarMonth(0, 2024, 12, monthLetters(2024, 12, {{25, QLatin1Char('U')}, {26, QLatin1Char('U')}}));
    addCalendarMonth(0, 2025, 1, monthLetters(2025, 1, {{1, QLatin1Char('U')}}));
    // The named calendar works every day of November.
    addCalendarMonth(1, 2024, 11, QString(30, QLatin1Char('M')));
}

// Weekends are set first and the exceptions written over them, so a given letter wins on a
// Saturday or Sunday too.
QString ScheduleFixture::monthLetters(int year, int month, const QList<std::pair<int, QChar>>& exceptions)
{
    QString letters;
    for (QDate day(year, month, 1); day.month() == month; day = day.addDays(1))
        letters += day.dayOfWeek() >= 6 ? QLatin1Char('P') : QLatin1Char('M');
    // Days count from 1 and string positions from 0: {25, 'U'} sets letters[24]. A given day must
    // lie within the month.
    for (const auto& [day, letter] : exceptions)
        letters[day - 1] = letter;
    return letters;
}

void ScheduleFixture::addCalendarMonth(int calendar, int year, int month, const QString& letters)
{
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend, lezarva) "
                                     "VALUES (:a, :ev, :ho, :m, 'N')"));
    q.bind(QStringLiteral("a"), calendar)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("m"), letters)
        .execSql();
}

} // namespace testsupport
