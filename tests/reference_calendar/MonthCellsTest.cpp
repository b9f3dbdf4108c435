#include "reference/calendar/MonthCells.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

int leadingCells(const MonthCells& cells)
{
    int n = 0;
    while (n < MonthCells::count && !cells.cell(n).inMonth)
        ++n;
    return n;
}

TEST(MonthCells, LeadingCellsFollowTheWeekdayOfTheFirst)
{
    MonthCells cells;
    cells.show(2024, 1, QString(31, QLatin1Char('M'))); // Monday 1 January
    EXPECT_EQ(leadingCells(cells), 0);
    cells.show(2023, 10, QString(31, QLatin1Char('M'))); // Sunday 1 October
    EXPECT_EQ(leadingCells(cells), 6);
    EXPECT_EQ(cells.cell(0).date, QDate(2023, 9, 25));
    // Neighbouring days: rest days at weekends, working days otherwise, whatever the string says.
    EXPECT_EQ(cells.cell(5).type, 3);
    EXPECT_EQ(cells.cell(0).type, 1);
    EXPECT_EQ(cells.cell(6).type, 1); // 1 October has the string's 'M'
    EXPECT_EQ(cells.cell(6 + 30).date, QDate(2023, 10, 31));
    EXPECT_FALSE(cells.cell(6 + 31).inMonth);
}

TEST(MonthCells, DragsMarkOnlyTheMonthsDaysInEitherDirection)
{
    MonthCells cells;
    cells.show(2024, 2, QStringLiteral("MMPPMMMMMPPMMMMMPPMMMMMPPMMMMM")); // 1 February is a Thursday
    cells.beginSelection(10);
    cells.extendSelection(20);
    const QList<int> forwards = cells.selectedDays();
    cells.endSelection();
    cells.beginSelection(20);
    cells.extendSelection(15);
    cells.extendSelection(10);
    EXPECT_EQ(cells.selectedDays(), forwards);
    EXPECT_EQ(forwards.first(), 8);
    EXPECT_EQ(forwards.size(), 11);

    // From a leading cell to a trailing one: every day of the month and no neighbour.
    cells.beginSelection(0);
    cells.extendSelection(MonthCells::count - 1);
    EXPECT_EQ(cells.selectedDays().size(), 29);
    for (int i = 0; i < MonthCells::count; ++i)
        EXPECT_TRUE(!cells.cell(i).selected || cells.cell(i).inMonth) << i;

    // Showing another month ends the selection and marks nothing.
    cells.show(2024, 3, QString(31, QLatin1Char('M')));
    EXPECT_TRUE(cells.selectedDays().isEmpty());
    EXPECT_FALSE(cells.isSelecting());
    cells.extendSelection(30);
    EXPECT_TRUE(cells.selectedDays().isEmpty());
}

} // namespace
