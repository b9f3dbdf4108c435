// The month rows of an earlier employment, without a database.
#include "payroll/procedures/sickbase/EarlierTimeRows.h"

#include <gtest/gtest.h>

using database::sickbase::EarlierTimeRow;
using database::sickbase::EarlierTimeRows;

namespace {

// Turns rows into one comparable text, such as 2024.4 22:10-12 for code 22 from the 10th to the
// 12th of April. The tests feed it what workedSpan() and overwrite() return, so order, splitting
// and joining are all checked in a single comparison.
QString describe(const QList<EarlierTimeRow>& rows)
{
    QStringList parts;
    for (const EarlierTimeRow& r : rows)
        parts << QStringLiteral("%1.%2 %3:%4-%5")
                     .arg(r.year)
                     .arg(r.month)
                     .arg(r.code)
                     .arg(r.firstDay)
                     .arg(r.lastDay);
    return parts.join(QStringLiteral(", "));
}

// The span is cut at month ends, also across the new year; a single day gives one row, and an end
// before the start gives none.
TEST(EarlierTimeRowsTest, AnEmploymentIsWorkedTimeMonthByMonth)
{
    EXPECT_EQ(describe(EarlierTimeRows::workedSpan(QDate(2023, 12, 15), QDate(2024, 2, 10))),
              QStringLiteral("2023.12 10:15-31, 2024.1 10:1-31, 2024.2 10:1-10"));
    EXPECT_EQ(describe(EarlierTimeRows::workedSpan(QDate(2024, 2, 29), QDate(2024, 2, 29))),
              QStringLiteral("2024.2 10:29-29"));
    EXPECT_TRUE(EarlierTimeRows::workedSpan(QDate(2024, 3, 2), QDate(2024, 3, 1)).isEmpty());
}

TEST(EarlierTimeRowsTest, ARangeSplitsTheMonthAndWorkedTimeJoinsItAgain)
{
    // The row holds its code before the days, while overwrite() takes the days first and the new
    // code last.
    const QList<EarlierTimeRow> month{{2024, 4, 10, 1, 30}};
    // The days 10 to 12 are cut out of 1-30, leaving 1-9 and 13-30 as worked time.
    const QList<EarlierTimeRow> sick = EarlierTimeRows::overwrite(month, 2024, 4, 10, 12, 22);
    EXPECT_EQ(describe(sick), QStringLiteral("2024.4 10:1-9, 2024.4 22:10-12, 2024.4 10:13-30"));
    EXPECT_EQ(sick.at(1).days(), 3);
    // A second kind beside the first keeps both.
    EXPECT_EQ(describe(EarlierTimeRows::overwrite(sick, 2024, 4, 13, 13, 30)),
              QStringLiteral("2024.4 10:1-9, 2024.4 22:10-12, 2024.4 30:13-13, 2024.4 10:14-30"));
    // Back to worked time: one row again.
    EXPECT_EQ(describe(EarlierTimeRows::overwrite(sick, 2024, 4, 10, 12, 10)),
              QStringLiteral("2024.4 10:1-30"));
    // Days outside the employment stay outside.
    const QList<EarlierTimeRow> partial{{2024, 4, 10, 15, 30}};
    EXPECT_EQ(describe(EarlierTimeRows::overwrite(partial, 2024, 4, 15, 30, 22)),
              QStringLiteral("2024.4 22:15-30"));
}

// Three separate digit groups are needed, whatever stands between them; eight digits in one run
// are refused, and so is a day the month does not have.
TEST(EarlierTimeRowsTest, DatesAreReadFromTheirDigitGroups)
{
    EXPECT_EQ(EarlierTimeRows::parseDate(QStringLiteral("2023.05.01")), QDate(2023, 5, 1));
    EXPECT_EQ(EarlierTimeRows::parseDate(QStringLiteral("2023.5.1")), QDate(2023, 5, 1));
    EXPECT_EQ(EarlierTimeRows::parseDate(QStringLiteral("2023-05-01")), QDate(2023, 5, 1));
    EXPECT_EQ(EarlierTimeRows::parseDate(QStringLiteral("2023.05.01.")), QDate(2023, 5, 1));
    for (const char* bad : {"", "    .  .  ", "2023.02.30", "2023.ab.01", "20230501"})
        EXPECT_FALSE(EarlierTimeRows::parseDate(QString::fromLatin1(bad)).isValid()) << bad;
}

} // namespace
