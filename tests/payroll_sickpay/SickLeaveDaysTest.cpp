// The sick-leave days of a person's year: the working days of the person's schedule and the days taken,
// counted from the time data and the case rows not yet taken over into it.
#include "payroll/sickpay/SickLeaveDays.h"

#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

using payroll::sickpay::SickLeaveDays;
using payroll::sickpay::WorkingDays;

QDate d(int month, int day, int year = 2024)
{
    return QDate(year, month, day);
}

class SickLeaveDaysTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES (1, 101, 'Egy'), "
                                   "(2, 102, 'Kettő')"));
        // Person 1 works shifts in March: two days on, two days off, from the 1st.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_ido (id, szem_id, ev, honap, munkarend) VALUES (1, 1, 2024, "
                           "3, 'MMPPMMPPMMPPMMPPMMPPMMPPMMPPMMP')"));
        // The general calendar's April: Easter Monday the 1st is a holiday.
        instanceSql(QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, munkarend) VALUES (0, 2024, 4, "
                                   "'UMMMMPPMMMMMPPMMMMMPPMMMMMPPMM')"));
    }
};

TEST_F(SickLeaveDaysTest, WorkingDaysFollowThePersonsScheduleThenTheGeneralCalendarThenTheWeek)
{
    const WorkingDays one(dm().adoPeldany, 1);
    EXPECT_EQ(one.count(d(3, 1), d(3, 8)), 4); // M M P P M M P P
    EXPECT_TRUE(one.isWorkingDay(d(3, 9)));    // a Saturday on the schedule
    EXPECT_FALSE(one.isWorkingDay(d(3, 11)));  // a Monday off
    EXPECT_EQ(one.count(d(4, 1), d(4, 7)), 4); // the general calendar: the holiday and the weekend out
    EXPECT_EQ(one.count(d(5, 1), d(5, 7)), 5); // no calendar at all: Monday to Friday
    EXPECT_EQ(one.count(d(3, 8), d(3, 1)), 0);

    const WorkingDays two(dm().adoPeldany, 2); // no schedule of its own in March
    EXPECT_EQ(two.count(d(3, 1), d(3, 8)), 6);
}

TEST_F(SickLeaveDaysTest, TakenDaysComeFromTheTimeDataAndTheCasesNotYetInIt)
{
    // Time data of code 21: a row with its working days (nap2 4), a row without them (May 6 to 10:
    // five weekdays), sick pay and another year and person that do not count.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, nap1, nap2) VALUES "
                       "(1, 1, 2024, 2, 21, 5, 8, 4, 4), (2, 1, 2024, 5, 21, 6, 10, 5, NULL), (3, 1, 2024, "
                       "5, 22, 13, 17, 5, 5), "
                       "(4, 1, 2023, 12, 21, 4, 8, 5, 5), (5, 2, 2024, 2, 21, 5, 8, 4, 4)"));
    // Cases: one not taken over (March 1 to 4 on the shift schedule: 2 working days), one taken over
    // (its days are the time data's), one of sick pay.
    instanceSql(QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, dio) VALUES "
                               "(10, 1, 2024, 3, 1, 4, 21, 'N'), (11, 1, 2024, 2, 5, 4, 21, 'I'), "
                               "(12, 1, 2024, 3, 5, 4, 22, NULL)"));
    const SickLeaveDays days(dm().adoPeldany);
    EXPECT_EQ(days.counted(1, 2024), 4 + 5 + 2);
    EXPECT_EQ(days.counted(2, 2024), 4);

    // No leave row: no balance.
    EXPECT_FALSE(days.balance(1, 2024).has_value());
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 0), "
                       "(2, 2024, 15, 9)"));
    const auto one = days.balance(1, 2024);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->entitled, 15);
    EXPECT_EQ(one->taken, 11);
    EXPECT_EQ(one->left(), 4);
    // The leave row's used days count where they are more than those counted.
    EXPECT_EQ(days.balance(2, 2024)->taken, 9);
}

} // namespace
