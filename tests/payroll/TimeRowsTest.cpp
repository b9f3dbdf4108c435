// The consolidation of a person's time rows of a month (ZRK_W_TIDO): what it regenerates from the
// schedule, what it merges and what it leaves alone.
#include "payroll/procedures/PayrollProcedures.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "tests/support/SessionFixture.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Each test writes a schedule header and time rows of person 1 straight into the tables, runs
// ZRK_W_TIDO through consolidate(), and compares the month that rows() reads back as short texts.
// SetUp registers the payroll procedures before a test calls one, and inserts the person whose
// daily hours the expected totals rest on: 8 for a day marked M, 6 for a day marked R. A test that
// skips header() leaves the procedure without a schedule for the month.
class TimeRows : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPayrollProcedures(procedures);
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, mrendn, mrendr) VALUES "
                                   "(1, 101, 'Dolgozó Egy', 8, 6)"));
    }

    // March 2024: weekends rest days, the 15th a holiday, every other day a normal working day.
    static QString march()
    {
        QString s;
        for (int d = 1; d <= 31; ++d) {
            const int weekday = QDate(2024, 3, d).dayOfWeek();
            // Character d - 1 is the mark of day d. The holiday is asked first, so it would win
            // over a weekend; dayOfWeek() counts Monday as 1, so 6 and 7 are Saturday and Sunday.
            // The result has 20 M, 10 P and one U.
            s += d == 15 ? QLatin1Char('U') : weekday >= 6 ? QLatin1Char('P') : QLatin1Char('M');
        }
        return s;
    }

    // The id is 900 plus the month, which is why the tests read March back as id 903; the year is
    // not part of it, so two headers for the same month of different years would share an id. With
    // both dates left null, the expected rows run over the whole month.
    void header(const QString& munkarend, const QDate& first = {}, const QDate& last = {}, int year = 2024,
                int month = 3)
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO zrk_ido (id, szem_id, ev, honap, munkarend, datt, dati) "
                           "VALUES (:id, 1, :ev, :ho, :m, :t, :i)"));
        q.bind(QStringLiteral("id"), 900 + month)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("m"), munkarend)
            .bind(QStringLiteral("t"), first)
            .bind(QStringLiteral("i"), last)
            .execSql();
    }

    // nap1 and nap2 are not written here, so a row that the procedure leaves alone reads back as
    // 0/0 days, while a row it has worked on shows counted days. A closing of 0 is an open row.
    void row(int id, int code, int from, int to, const QString& ab, int closing = 0, double hours = 0,
             int year = 2024, int month = 3)
    {
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ora, ab, "
                           "fokifsz) VALUES (:id, 1, :ev, :ho, :kod, :tol, :ig, :ora, :ab, :f)"));
        q.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("kod"), code)
            .bind(QStringLiteral("tol"), from)
            .bind(QStringLiteral("ig"), to)
            .bind(QStringLiteral("ora"), hours)
            .bind(QStringLiteral("ab"), ab)
            .bind(QStringLiteral("f"), closing)
            .execSql();
    }

    void consolidate(int year = 2024, int month = 3)
    {
        platform::StoredProc sp(dm().adoPeldany, QStringLiteral("ZRK_W_TIDO"));
        sp.declareParameters();
        // Values go in by position once the parameters are declared: 1 the person, 2 the year, 3
        // the month.
        sp.param(1).setValue(1);
        sp.param(2).setValue(year);
        sp.param(3).setValue(month);
        sp.execProc();
    }

    // "code from-to days/working days/hours origin" per row of the month, in day order.
    QStringList rows(int year = 2024, int month = 3)
    {
        // Ordering by tol puts a month-level row (tol 0) first; kod decides between rows that
        // start on the same day, so the expected lists have one fixed order.
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT kod, tol, ig, nap1, nap2, ora, ab FROM zrk_tido WHERE szem_id = 1 "
                           "AND ev = :ev AND honap = :ho ORDER BY tol, kod"));
        q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2-%3 %4/%5/%6 %7")
                       .arg(q.field(QStringLiteral("kod")).asInt())
                       .arg(q.field(QStringLiteral("tol")).asInt())
                       .arg(q.field(QStringLiteral("ig")).asInt())
                       .arg(q.field(QStringLiteral("nap1")).asInt())
                       .arg(q.field(QStringLiteral("nap2")).asInt())
                       .arg(q.field(QStringLiteral("ora")).asFloat())
                       .arg(q.field(QStringLiteral("ab")).asString());
        return out;
    }
};

// Hours are working days times the person's 8, so 10 days give 80. The holiday counts as one
// calendar day and no working day but still carries 8 hours, and it cuts the work code 10 into two
// rows.
TEST_F(TimeRows, ScheduleGivesWorkRowsAndTheHolidayItsOwnRow)
{
    header(march());
    consolidate();
    // Days 1-14: 10 working days; 16-31: 10 working days.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("10 1-14 14/10/80 A"), QStringLiteral("31 15-15 1/0/8 A"),
                                   QStringLiteral("10 16-31 16/10/80 A")}));
    // The header's day counters are filled by the same call: 20 + 10 + 1 covers the 31 days.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT napnm FROM zrk_ido WHERE id = 903")), 20);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT napp FROM zrk_ido WHERE id = 903")), 10);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT napu FROM zrk_ido WHERE id = 903")), 1);
    // A second call changes nothing.
    const QStringList once = rows();
    // This call finds the A rows of the first one already in the table; generating beside them
    // instead of replacing them would double the month.
    consolidate();
    EXPECT_EQ(rows(), once);
}

// Entered rows take their days out of the generated work row, and neighbouring days of one code
// become one row even when their daily hours differ.
TEST_F(TimeRows, EnteredDaysOfOneCodeMergeBetweenScheduledRows)
{
    header(march());
    consolidate();
    // Leave entered day by day on the 5th to the 7th, and a shorter day's letter.
    row(1, 11, 5, 5, QStringLiteral("C"));
    row(2, 11, 6, 6, QStringLiteral("C"));
    row(3, 11, 7, 7, QStringLiteral("C"));
    platform::Query shorter(dm().adoPeldany,
                            QStringLiteral("UPDATE zrk_ido SET munkarend = :m WHERE id = 903"));
    // Index 6 is the 7th, a Thursday, which turns from M into R.
    shorter.bind(QStringLiteral("m"), march().replace(6, 1, QLatin1Char('R'))).execSql();
    consolidate();
    // The leave gets its hours from the schedule: 8 + 8 + 6 = 22 for the 5th to the 7th. Of the
    // 1st to the 4th only the 1st and the 4th are working days, hence 2 and 16.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("10 1-4 4/2/16 A"), QStringLiteral("11 5-7 3/3/22 C"),
                                   QStringLiteral("10 8-14 7/5/40 A"), QStringLiteral("31 15-15 1/0/8 A"),
                                   QStringLiteral("10 16-31 16/10/80 A")}));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT naprm FROM zrk_ido WHERE id = 903")), 1);
}

// Closed and kept rows block their days, so code 10 is generated around them; the month-level and
// overtime rows block nothing, and 1-9 runs straight across the 4th. Rows left alone keep the 0/0
// days they were inserted with.
TEST_F(TimeRows, ClosedKeptMonthLevelAndHourRowsStay)
{
    header(march());
    row(1, 10, 10, 12, QStringLiteral("A"), 4);     // closed
    row(2, 22, 20, 21, QStringLiteral("D"));        // kept
    row(3, 62, 0, 0, QStringLiteral("B"), 0, 12.5); // month-level overtime
    row(4, 61, 4, 4, QStringLiteral("B"), 0, 2);    // one day's overtime
    consolidate();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("62 0-0 0/0/12.5 B"), QStringLiteral("10 1-9 9/6/48 A"),
                                   QStringLiteral("61 4-4 0/0/2 B"), QStringLiteral("10 10-12 0/0/0 A"),
                                   QStringLiteral("10 13-14 2/2/16 A"), QStringLiteral("31 15-15 1/0/8 A"),
                                   QStringLiteral("10 16-19 4/2/16 A"), QStringLiteral("22 20-21 0/0/0 D"),
                                   QStringLiteral("10 22-31 10/6/48 A")}));
}

TEST_F(TimeRows, OnlyTheDaysOfEmploymentOfThisYearAndMonthAreGenerated)
{
    // Employed from the 4th (two leading marks, then datt) to the 8th (dati).
    header(QStringLiteral("__") + march().mid(2), QDate(2024, 3, 4), QDate(2024, 3, 8));
    // Rows of the same month of another year and of another month of this year are not touched.
    row(1, 11, 1, 3, QStringLiteral("C"), 0, 0, 2023, 3);
    row(2, 10, 1, 2, QStringLiteral("A"), 0, 0, 2024, 4);
    // A generated row that the schedule no longer covers goes.
    row(3, 10, 20, 25, QStringLiteral("A"));
    consolidate();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("10 4-8 5/5/40 A")});
    EXPECT_EQ(rows(2023, 3), QStringList{QStringLiteral("11 1-3 0/0/0 C")});
    EXPECT_EQ(rows(2024, 4), QStringList{QStringLiteral("10 1-2 0/0/0 A")});
}

// With no schedule there are no working days or hours to count, so only the calendar days are
// filled in. The 6th stays apart because the 5th is missing between the rows.
TEST_F(TimeRows, WithoutHeaderEnteredRowsAreMergedOnly)
{
    row(1, 21, 3, 3, QStringLiteral("C"));
    row(2, 21, 4, 4, QStringLiteral("C"));
    row(3, 21, 6, 6, QStringLiteral("C"));
    consolidate();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("21 3-4 2/0/0 C"), QStringLiteral("21 6-6 1/0/0 C")}));
}

} // namespace
