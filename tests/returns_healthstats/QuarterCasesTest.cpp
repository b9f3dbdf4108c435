// The quarter's cases on both engines: the collection from the stretches of the sick-pay rows (a case
// across a month end, a CSED case, a stretch in two rows, a person without a TAJ number, a second
// collection), the quarter to work on, and the data page's edits with their refusals.
#include "returns/healthstats/QuarterCases.h"
#include "platform/clock/Clock.h"
#include "tests/returns_healthstats/HealthStatsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace returns::healthstats;

// Drives QuarterCases against the test database and checks the outcome, either through openCases
// and closedCases or by reading zrk_tp_statjel directly. A test first writes its stretches,
// settings or finished cases, then calls the object, then reads back. New ids come from the
// fixture's lastId counter, so several objects made in one test go on counting where the previous
// one stopped. The name handed over on construction is the one a stored case must carry
// afterwards.
class QuarterCasesTest : public testsupport::HealthStatsFixture {
protected:
    QuarterCases cases()
    {
        // The id source captures this, so the returned object must not outlive the fixture. The
        // first id it hands out is 501, clear of the small ids written by hand below.
        return QuarterCases(
            dm().adoPeldany, [this] { return ++lastId; }, QStringLiteral("teszt"));
    }
    int lastId = 500;
};

TEST_F(QuarterCasesTest, TheCollectionJoinsTheStretchesOfACaseAndSkipsWhatIsThere)
{
    // The arguments run row id, person, year, month, first day, days, kind, percent, amount. Three
    // days from 29 July end on the 31st and the next row starts on 1 August, so the two join into
    // one case lasting until 5 August.
    stretch(1, 1, 2024, 7, 29, 3, 21, 0, 30000);   // sick leave to the month end,
    stretch(2, 1, 2024, 8, 1, 5, 22, 60, 50000);   // then sick pay: one case
    stretch(3, 1, 2024, 6, 20, 2, 22, 60, 9999);   // the quarter before
    stretch(4, 3, 2024, 8, 1, 31, 35, 70, 310000); // a CSED case over two months
    stretch(5, 3, 2024, 9, 1, 30, 35, 70, 300000);
    stretch(6, 4, 2024, 9, 10, 3, 22, 50, 10000); // one stretch in two rows
    stretch(7, 4, 2024, 9, 10, 3, 22, 50, 500);
    stretch(8, 5, 2024, 9, 10, 3, 22, 60, 700); // no TAJ number
    stretch(9, 4, 2024, 9, 20, 2, 10, 0, 800);  // not a benefit

    QuarterCases q = cases();
    // Person 5's stretch is left out for want of a TAJ number and counted in the returned text;
    // the June stretch and the row of kind 10 are dropped without a word.
    EXPECT_EQ(q.collect({2024, 3}), QStringLiteral("TAJ nélkül kimaradt: 1"));
    QList<StatCase> open = q.openCases();
    ASSERT_EQ(open.size(), 3);

    const StatCase& anna = open.at(0);
    EXPECT_EQ(anna.name, QStringLiteral("Árvíz Anna"));
    EXPECT_EQ(anna.firstDay, QStringLiteral("20240729"));
    EXPECT_EQ(anna.lastDay, QStringLiteral("20240805"));
    EXPECT_EQ(anna.category, QStringLiteral("3"));
    EXPECT_EQ(anna.sickLeaveDays, 3);
    EXPECT_EQ(anna.days60, 5);
    EXPECT_EQ(anna.sickLeaveAmount, 30000);
    EXPECT_EQ(anna.sickPay, 50000);
    // The base is amount over days: 30000 / 3 and 50000 / 5 both give 10000.
    EXPECT_DOUBLE_EQ(anna.dailyBase, 10000.0);
    EXPECT_EQ(anna.taj, QStringLiteral("111222333"));
    EXPECT_EQ(anna.sex, QStringLiteral("2"));
    EXPECT_EQ(anna.birthYear, QStringLiteral("1980"));

    const StatCase& bea = open.at(1);
    EXPECT_TRUE(bea.isCsed());
    EXPECT_EQ(bea.personnelNumber, 202);
    EXPECT_EQ(bea.firstDay, QStringLiteral("20240801"));
    EXPECT_EQ(bea.lastDay, QStringLiteral("20240930"));
    EXPECT_EQ(bea.sickPay, 610000);
    EXPECT_DOUBLE_EQ(bea.dailyBase, 10000.0);

    const StatCase& csaba = open.at(2);
    EXPECT_EQ(csaba.category, QStringLiteral("2"));
    // Rows 6 and 7 describe the same three days, so the days are not added up to 6 while the
    // amounts are: 10000 + 500. The base is 10500 / 3 = 3500, not scaled up for the 50 percent.
    EXPECT_EQ(csaba.days50, 3);
    EXPECT_EQ(csaba.sickPay, 10500);
    EXPECT_DOUBLE_EQ(csaba.dailyBase, 3500.0);
    // Anna's sick-leave amount of 30000 is not part of the total.
    EXPECT_EQ(q.openTotal(), 50000 + 610000 + 10500);

    // A second collection adds nothing; a changed case stays as changed.
    instanceSql(QStringLiteral("UPDATE zrk_tp_statjel SET taposz = 1 WHERE kerkez = '20240910'"));
    q.collect({2024, 3});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_statjel")), 3);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT taposz FROM zrk_tp_statjel WHERE kerkez = '20240910'")),
              1);
    // The highest number is still 3, so the repeated run used up no list numbers either.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT MAX(ssz) FROM zrk_tp_statjel")), 3);
}

TEST_F(QuarterCasesTest, TheQuarterFollowsTheClosedCasesElseTheMonthBeforeThePeriod)
{
    // The first row tells the two rules apart: a case closed in December 2024 leads to the first
    // quarter of 2025, though the period alone, August 2024, would give the third of 2024. January
    // 2025 steps back to December and so to the old year.
    const struct {
        const char* closedLastDay; // empty: no closed case
        const char* year;
        const char* month;
        int quarterYear;
        int quarter;
    } rows[] = {{"20241215", "2024", "8", 2025, 1},
                {"20240520", "2024", "8", 2024, 3},
                {"", "2024", "8", 2024, 3},
                {"", "2025", "1", 2024, 4},
                {"", "2024", "4", 2024, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.closedLastDay) + " " + r.year + "." + r.month);
        instanceSql(QStringLiteral("DELETE FROM zrk_tp_statjel"));
        // The second closed case ends on 10 January, so the quarter must come from the latest
        // closed last day and not from the row with the highest id.
        if (*r.closedLastDay)
            instanceSql(
                QStringLiteral("INSERT INTO zrk_tp_statjel (id, tajsz, kerkez, kerveg, lazarva) VALUES "
                               "(1, '111222333', '20240101', '%1', 'I'), (2, '111222333', '20240101', "
                               "'20240110', 'I')")
                    .arg(QString::fromLatin1(r.closedLastDay)));
        setting(QStringLiteral("PWNAPEV"), QString::fromLatin1(r.year));
        setting(QStringLiteral("PWNAPHO"), QString::fromLatin1(r.month));
        EXPECT_EQ(cases().currentQuarter(), (StatQuarter{r.quarterYear, r.quarter}));
    }
}

TEST_F(QuarterCasesTest, TheDataPageAddsModifiesDeletesAndClosesCases)
{
    const platform::ScopedClock clock(QDateTime(QDate(2024, 10, 5), QTime(9, 30)));
    QuarterCases q = cases();
    StatCase fields;
    // The blanks around the category must be gone when the case is read back.
    fields.category = QStringLiteral(" 2 ");
    fields.firstDay = QStringLiteral("20240902");
    fields.lastDay = QStringLiteral("20240906");
    fields.days60 = 5;
    fields.activePassive = QStringLiteral("1");
    fields.relation = QStringLiteral("1");
    fields.dailyBase = 1234.5;
    fields.sickPay = 40000;
    QString refusal;
    // A refused add gives no id, puts the reason into refusal and, as the count below shows,
    // writes no row.
    EXPECT_FALSE(q.add(999, fields, refusal));
    EXPECT_TRUE(refusal.contains(QStringLiteral("999")));
    EXPECT_FALSE(q.add(104, fields, refusal));
    EXPECT_TRUE(refusal.contains(QStringLiteral("TAJ")));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_statjel")), 0);

    const std::optional<int> id = q.add(202, fields, refusal);
    ASSERT_TRUE(id);
    // Four columns are checked in one number, one decimal place apiece: ssz 1, sorsz 1, negyed 2,
    // biztip 1. An added case gets negyed 2 although its days lie in September, so the column does
    // not hold the calendar quarter.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT ssz + sorsz * 10 + negyed * 100 + biztip * 1000 FROM "
                                           "zrk_tp_statjel")),
              1 + 10 + 200 + 1000);
    QList<StatCase> open = q.openCases();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.at(0).category, QStringLiteral("2"));
    EXPECT_EQ(open.at(0).taj, QStringLiteral("222333444"));
    EXPECT_EQ(open.at(0).birthYear, QStringLiteral("1990"));
    EXPECT_DOUBLE_EQ(open.at(0).dailyBase, 1234.5);

    // The child's fields are rewritten only when both are given in full.
    fields.sickPay = 41000;
    // Eight digits are one short, so the child's fields stay as they were although the birth date
    // is complete; the new sick pay is saved all the same.
    fields.childTaj = QStringLiteral("12345678");
    fields.childBirth = QStringLiteral("20200101");
    q.modify(*id, fields);
    open = q.openCases();
    EXPECT_EQ(open.at(0).sickPay, 41000);
    EXPECT_EQ(open.at(0).childTaj, QString());
    fields.childTaj = QStringLiteral("123456789");
    q.modify(*id, fields);
    open = q.openCases();
    EXPECT_EQ(open.at(0).childTaj, QStringLiteral("123456789"));
    EXPECT_EQ(open.at(0).childBirth, QStringLiteral("20200101"));
    // Modifying turns negyed from 2 to 1.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT negyed FROM zrk_tp_statjel")), 1);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT lmu FROM zrk_tp_statjel")).toString(),
              QStringLiteral("teszt"));

    EXPECT_TRUE(q.add(101, fields, refusal));
    // The open cases lie in September, yet closing the fourth quarter closes them: the argument
    // decides the quarter returned, not which cases are taken.
    EXPECT_EQ(q.closeQuarter({2024, 4}), (StatQuarter{2025, 1}));
    EXPECT_TRUE(q.openCases().isEmpty());
    EXPECT_EQ(q.closedCases().size(), 2);
    q.remove(*id);
    EXPECT_EQ(q.closedCases().size(), 1);
    // With no open case left the next quarter is still returned.
    EXPECT_EQ(q.closeQuarter({2024, 2}), (StatQuarter{2024, 3}));
}

TEST_F(QuarterCasesTest, ADailyBaseIsReadWithADecimalComma)
{
    // Comma and point are both accepted, and an empty text counts as 0. A text with a stray letter
    // gives no value at all, which the caller can tell from 0.
    EXPECT_EQ(QuarterCases::dailyBase(QStringLiteral("12345,6")), 12345.6);
    EXPECT_EQ(QuarterCases::dailyBase(QStringLiteral("12345.67")), 12345.67);
    EXPECT_EQ(QuarterCases::dailyBase(QString()), 0.0);
    EXPECT_FALSE(QuarterCases::dailyBase(QStringLiteral("12a")));
}

} // namespace
