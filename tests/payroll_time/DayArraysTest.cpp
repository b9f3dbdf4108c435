// The day arrays of the two month calendars: where the month falls, which days count for the person,
// which codes and texts the days get, and the selection.
#include "payroll/time/DayCells.h"
#include "payroll/time/DayTexts.h"
#include "payroll/time/ItemInfo.h"
#include "payroll/time/ScheduleDays.h"

#include <gtest/gtest.h>

namespace {

using payroll::DayCells;
using payroll::DayTexts;
using payroll::TimeRowDays;

// Gives a month's schedule as one letter per day, so the string's length is the number of
// scheduled days. The default M makes each day type 1 with code 10, which are the values the grid
// test expects for each counting day.
QString letters(int days, QChar letter = QLatin1Char('M'))
{
    return QString(days, letter);
}

// One month with the schedule and dates fed to DayCells::build, and the range of days that should
// count. The name becomes part of the test's name, so it must be unique within the suite and hold
// only letters, digits and underscores.
struct CellsCase {
    const char* name;
    int year, month;
    // One letter per day starting at the 1st; an underscore marks a day outside the employment.
    QString munkarend;
    // Null dates leave the range to the schedule alone. Set dates can cut days off it but never
    // add days that the schedule leaves out.
    QDate first, last;
    int firstColumn;    // weekday column of day 1
    // Both ends belong to the range and are days of the month, not cell numbers.
    int fromDay, toDay; // the person's days
};

class DayCellsBuild : public ::testing::TestWithParam<CellsCase> {};

// Works out each cell of the grid independently from firstColumn and compares it with what build
// stored, so the cells of the neighbouring months are checked as well as the person's own days.
TEST_P(DayCellsBuild, PlacesTheMonthAndThePersonsDays)
{
    const CellsCase& c = GetParam();
    DayCells cells;
    cells.build(c.year, c.month, c.munkarend, c.first, c.last);
    EXPECT_EQ(cells.firstColumn(), c.firstColumn);
    const QDate first(c.year, c.month, 1);
    for (int k = 1; k <= DayCells::count; ++k) {
        // Cells before firstColumn give a negative offset and fall in the previous month. For
        // March 2025 with firstColumn 6, cell 1 is 1 March minus 5 days, 24 February, and cell 36
        // is plus 30 days, 31 March.
        const QDate date = first.addDays(k - c.firstColumn);
        // Zero stands for a day of a neighbouring month; without it, 24 February would pass for 24
        // March and seem to count.
        const int d = date.month() == c.month ? date.day() : 0;
        const bool counts = d >= c.fromDay && d <= c.toDay && d > 0;
        // The date is expected in every cell, also where the day does not count; the day number,
        // type and code are zero there.
        EXPECT_EQ(cells.cell(k).date, date) << "cell " << k;
        EXPECT_EQ(cells.cell(k).state, counts ? QLatin1Char('N') : QLatin1Char('X')) << "cell " << k;
        EXPECT_EQ(cells.cell(k).day, counts ? d : 0) << "cell " << k;
        // Type 1 and code 10 hold because the schedules of these cases contain only M and
        // underscores. A case with another letter would need its own expected values.
        EXPECT_EQ(cells.cell(k).dayType, counts ? 1 : 0) << "cell " << k;
        EXPECT_EQ(cells.cell(k).code, counts ? 10 : 0) << "cell " << k;
    }
}

// In MarkedEntryAndLeave three marks, ten letters, a mark and sixteen letters fill the 30 days.
// Days 4 to 13 count, and the letters after the mark on day 14 do not open a second range.
// WiderDatesChangeNothing has two marks and 26 letters, so days 3 to 28 remain although the dates
// span the whole month.
INSTANTIATE_TEST_SUITE_P(
    Months, DayCellsBuild,
    ::testing::Values(
        // April 2024 starts on a Monday: day 1 in cell 1.
        CellsCase{"FirstOnMonday", 2024, 4, letters(30), {}, {}, 1, 1, 30},
        // March 2025 starts on a Saturday and reaches the sixth row (day 31 in cell 36).
        CellsCase{"ThirtyOneDaysFromSaturday", 2025, 3, letters(31), {}, {}, 6, 1, 31},
        CellsCase{"ThirtyOneDaysFromSunday", 2024, 12, letters(31), {}, {}, 7, 1, 31},
        // A schedule shorter than the month leaves its last days outside.
        CellsCase{"ShortSchedule", 2024, 4, letters(20), {}, {}, 1, 1, 20},
        // Leading marks before the employment, a mark after it ends.
        CellsCase{"MarkedEntryAndLeave",
                  2024,
                  4,
                  QStringLiteral("___") + letters(10) + QStringLiteral("_") + letters(16),
                  {},
                  {},
                  1,
                  4,
                  13},
        // datt after the first scheduled day and dati before the last narrow the range.
        CellsCase{"FirstAndLastDay", 2024, 4, letters(30), QDate(2024, 4, 5), QDate(2024, 4, 25), 1, 5, 25},
        // An earlier datt or a later dati changes nothing.
        CellsCase{"WiderDatesChangeNothing", 2024, 4, QStringLiteral("__") + letters(26), QDate(2024, 4, 1),
                  QDate(2024, 4, 30), 1, 3, 28}),
    [](const ::testing::TestParamInfo<CellsCase>& p) { return p.param.name; });

TEST(DayCells, LetterKindsCodesAndRowsLaidOver)
{
    DayCells cells;
    // April 2024: day 1 Monday (cell 1).
    cells.build(2024, 4, QStringLiteral("MRPU123Fxm"));
    // Expected values by position in the schedule string: M is type 1 and F is type 8, while x and
    // m have no type and so no code. U is the one letter here whose code is 31 instead of 10.
    const int types[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
    const int codes[] = {10, 10, 10, 31, 10, 10, 10, 10, 0, 0};
    for (int d = 1; d <= 10; ++d) {
        EXPECT_EQ(cells.cell(d).dayType, types[d - 1]) << "day " << d;
        EXPECT_EQ(cells.cell(d).code, codes[d - 1]) << "day " << d;
    }
    // Leave days 2-3, overtime (61) on day 4 and a month-level row give no codes beyond the leave.
    cells.loadCodes(
        {TimeRowDays{11, 2, 3, 0, {}}, TimeRowDays{61, 4, 4, 0, {}}, TimeRowDays{82, 0, 0, 0, {}}});
    // The row's second and third numbers are its first and last day, both included, so code 11
    // replaces the schedule's 10 on days 2 and 3.
    EXPECT_EQ(cells.cell(2).code, 11);
    EXPECT_EQ(cells.cell(3).code, 11);
    // Day 4 keeps the 31 it got from its letter U, since the row with code 61 does not overwrite
    // it.
    EXPECT_EQ(cells.cell(4).code, 31);
    // A closed row marks its days closed, an open one open again.
    cells.markRow(TimeRowDays{10, 5, 6, 3, {}});
    // The row's fourth number decides the state: 3 closes days 5 and 6, 0 opens them. Day 7 lies
    // just past the row and must stay N.
    EXPECT_EQ(cells.cell(5).state, QLatin1Char('I'));
    EXPECT_EQ(cells.cell(7).state, QLatin1Char('N'));
    cells.markRow(TimeRowDays{10, 5, 5, 0, {}});
    EXPECT_EQ(cells.cell(5).state, QLatin1Char('N'));
}

TEST(DayCells, SelectionRunsInCellOrderEitherWay)
{
    DayCells cells;
    cells.build(2024, 4, letters(30));
    // The ends are given in reverse, yet the list comes back ascending with both ends included.
    cells.selectRange(9, 4);
    EXPECT_EQ(cells.selectedCells(), (QList<int>{4, 5, 6, 7, 8, 9}));
    // A new range replaces the earlier one, so cells 4 to 9 are gone. Cells 40 and 41 are 10 and
    // 11 May, which shows that this selection is not limited to the person's days.
    cells.selectRange(40, 41);
    EXPECT_EQ(cells.selectedCells(), (QList<int>{40, 41}));
    cells.clearSelection();
    EXPECT_TRUE(cells.selectedCells().isEmpty());
}

TEST(ScheduleLetters, ReplacingALetterKeepsTheRestAndTheCounts)
{
    const QString march = QStringLiteral("MMPPMMMMMPP");
    // Positions count from 1, as days do, so position 1 changes the first letter and the other ten
    // stay.
    EXPECT_EQ(payroll::schedule::withLetter(march, 1, QLatin1Char('P')), QStringLiteral("PMPPMMMMMPP"));
    // Past the end the gap is filled with blanks; never longer than 31 letters.
    EXPECT_EQ(payroll::schedule::withLetter(QStringLiteral("MM"), 5, QLatin1Char('U')),
              QStringLiteral("MM  U"));
    EXPECT_EQ(payroll::schedule::withLetter(letters(31), 31, QLatin1Char('R')).size(), 31);
    // The four totals add up to 8, as many as the typed letters M, R, P, U, 1, 2, 3 and F. The
    // three blanks, the m and the underscore are the remaining five characters of the text.
    const auto counts = payroll::schedule::countLetters(QStringLiteral("MR P U123F m_"));
    EXPECT_EQ(counts.working, 5);
    EXPECT_EQ(counts.shorter, 1);
    EXPECT_EQ(counts.rest, 1);
    EXPECT_EQ(counts.holiday, 1);
}

// The letters and names come from the payroll calendar's day types; the time data's menus keep their own
// name of the normal working day (two blanks) and a blank letter for no type.
TEST(ScheduleLetters, DayTypesTheirLettersAndNames)
{
    using namespace payroll::schedule;
    // A letter's place in this string, counted from 1, is its day type. The loop checks both
    // directions, so the two lookups must stay inverse to each other.
    const QString typed = QStringLiteral("MRPU123F");
    for (int type = 1; type <= 8; ++type) {
        EXPECT_EQ(letterOfDayType(type), typed.at(type - 1));
        EXPECT_EQ(dayTypeOfLetter(typed.at(type - 1)), type);
    }
    // Case matters: the small m is not taken for M and has no type.
    EXPECT_EQ(dayTypeOfLetter(QLatin1Char('m')), 0);
    // Types run from 1 to 8, so 9 gives the blank letter rather than failing.
    EXPECT_EQ(letterOfDayType(9), QLatin1Char(' '));
    EXPECT_EQ(dayTypeName(1), QStringLiteral("Munkanap  (normál)"));
    EXPECT_EQ(dayTypeName(4), QStringLiteral("Ünnepnap"));
    // QString compares null and empty as equal, so either result passes for a type without a name.
    EXPECT_EQ(dayTypeName(0), QString());
}

TEST(DayTexts, KeysAndTexts)
{
    // The digits 1 and 3 turn into shift letters, while a letter such as M passes through
    // unchanged.
    EXPECT_EQ(DayTexts::ShiftLetter(QStringLiteral("1")), QStringLiteral("E"));
    EXPECT_EQ(DayTexts::ShiftLetter(QStringLiteral("3")), QStringLiteral("H"));
    EXPECT_EQ(DayTexts::ShiftLetter(QStringLiteral("M")), QStringLiteral("M"));
    EXPECT_EQ(DayTexts::DisplayKey(QStringLiteral("M"), QStringLiteral("10")), QStringLiteral("10"));
    // A capital P is shown in place of the code, but the small p on the next line is not, so the
    // comparison must keep case. In the other calls the code is what appears.
    EXPECT_EQ(DayTexts::DisplayKey(QStringLiteral("P"), QStringLiteral("10")), QStringLiteral("P"));
    EXPECT_EQ(DayTexts::DisplayKey(QStringLiteral("p"), QStringLiteral("10")), QStringLiteral("10"));
    EXPECT_EQ(DayTexts::DisplayKey(QStringLiteral("R"), QStringLiteral("11")), QStringLiteral("11"));
    EXPECT_EQ(DayTexts::DisplayKey(QStringLiteral("M"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(DayTexts::DayTypeName(QStringLiteral("K"), QString()), QStringLiteral("2. műszak"));
    EXPECT_EQ(DayTexts::DayTypeName(QStringLiteral("x"), QString()), QStringLiteral("Nincs meghatározva"));
    // A text of blanks counts as no text, so the name is taken from the letter. A real text, as in
    // the next call, takes precedence over the letter's name.
    EXPECT_EQ(DayTexts::DayTypeName(QStringLiteral("m"), QStringLiteral(" ")), QStringLiteral("KisMunkanap"));
    EXPECT_EQ(DayTexts::DayTypeName(QStringLiteral("P"), QStringLiteral("Táppénz")),
              QStringLiteral("Táppénz"));
}

// One day of April 2024 seen through DayTexts: the employment dates and rows given to build, and
// the three strings expected for that day.
struct TextsCase {
    const char* name;
    // A null date sets no limit on that side. The entry day and the leave day themselves still
    // count.
    QDate entry, leave;
    // The order matters, because a later row overrides an earlier one on the days they share.
    QList<TimeRowDays> rows;
    int day; // of April 2024 (cell = day, the 1st is a Monday)
    QString jogcim, megjelen, szoveg;
};

class DayTextsBuild : public ::testing::TestWithParam<TextsCase> {};

TEST_P(DayTextsBuild, GivesEachDayItsCodeKeyAndText)
{
    const TextsCase& c = GetParam();
    DayTexts texts;
    // April 2024: rest days at weekends.
    QString april;
    // Qt numbers weekdays from Monday as 1, so 6 and 7 are the weekend. The first Saturday is 6
    // April, the day used by the rest day case.
    for (int d = 1; d <= 30; ++d)
        april += QDate(2024, 4, d).dayOfWeek() >= 6 ? QLatin1Char('P') : QLatin1Char('M');
    texts.build(2024, 4, april, c.entry, c.leave, c.rows);
    const payroll::DayText& cell = texts.cell(c.day);
    // The calendar number is expected even on days before entry or after leave, where code, key
    // and text fall back to the undefined values.
    EXPECT_EQ(cell.naptariNap, QString::number(c.day));
    EXPECT_EQ(cell.jogcim, c.jogcim);
    EXPECT_EQ(cell.megjelen, c.megjelen);
    EXPECT_EQ(cell.szoveg, c.szoveg);
}

// Covers the whole month with code 10. Its text ends in a blank that the expected texts lack, so
// the cases also check that the text is trimmed.
const QList<TimeRowDays> scheduled{TimeRowDays{10, 1, 30, 0, QStringLiteral("Munkarend szerinti ")}};

// The 20th and 21st are a Saturday and a Sunday. The leave day therefore still shows P with code
// 10, while the day after shows x: outside the employment the schedule's letter is dropped along
// with the code.
INSTANTIATE_TEST_SUITE_P(
    Days, DayTextsBuild,
    ::testing::Values(TextsCase{"WorkingDayShowsItsCode",
                                {},
                                {},
                                scheduled,
                                2,
                                QStringLiteral("10"),
                                QStringLiteral("10"),
                                QStringLiteral("Munkarend szerinti")},
                      TextsCase{"RestDayShowsItsLetter",
                                {},
                                {},
                                scheduled,
                                6,
                                QStringLiteral("10"),
                                QStringLiteral("P"),
                                QStringLiteral("Munkarend szerinti")},
                      TextsCase{"DayWithoutRow",
                                {},
                                {},
                                {},
                                2,
                                QStringLiteral("x"),
                                QStringLiteral("x"),
                                QStringLiteral("Nincs meghatározva")},
                      TextsCase{"LaterRowWins",
                                {},
                                {},
                                {scheduled[0], TimeRowDays{11, 3, 4, 0, QStringLiteral("Alapszabadság")}},
                                4,
                                QStringLiteral("11"),
                                QStringLiteral("11"),
                                QStringLiteral("Alapszabadság")},
                      TextsCase{"MonthLevelRowGivesNoDay",
                                {},
                                {},
                                {TimeRowDays{62, 0, 0, 0, QStringLiteral("Túlóra II.")}},
                                1,
                                QStringLiteral("x"),
                                QStringLiteral("x"),
                                QStringLiteral("Nincs meghatározva")},
                      // Entered on the 10th: up to the 9th nothing counts.
                      TextsCase{"BeforeEntry",
                                QDate(2024, 4, 10),
                                {},
                                scheduled,
                                9,
                                QStringLiteral("x"),
                                QStringLiteral("x"),
                                QStringLiteral("Nincs meghatározva")},
                      TextsCase{"EntryDay",
                                QDate(2024, 4, 10),
                                {},
                                scheduled,
                                10,
                                QStringLiteral("10"),
                                QStringLiteral("10"),
                                QStringLiteral("Munkarend szerinti")},
                      // Left on the 20th: from the 21st nothing counts.
                      TextsCase{"LeaveDay",
                                {},
                                QDate(2024, 4, 20),
                                scheduled,
                                20,
                                QStringLiteral("10"),
                                QStringLiteral("P"),
                                QStringLiteral("Munkarend szerinti")},
                      TextsCase{"AfterLeave",
                                {},
                                QDate(2024, 4, 20),
                                scheduled,
                                21,
                                QStringLiteral("x"),
                                QStringLiteral("x"),
                                QStringLiteral("Nincs meghatározva")},
                      // Dates of another month change nothing.
                      TextsCase{"EntryInAnotherMonth",
                                QDate(2024, 3, 10),
                                {},
                                scheduled,
                                2,
                                QStringLiteral("10"),
                                QStringLiteral("10"),
                                QStringLiteral("Munkarend szerinti")}),
    [](const ::testing::TestParamInfo<TextsCase>& p) { return p.param.name; });

TEST(DayTexts, NeighbouringDaysAndSelection)
{
    DayTexts texts;
    // May 2024 starts on a Wednesday: cells 1-2 are 29 and 30 April, cell 34 is 1 June.
    texts.build(2024, 5, letters(31), QDate(2024, 5, 10), {}, {TimeRowDays{10, 1, 31, 0, {}}});
    // Here the cell number is the day plus 2. Cells of neighbouring months carry their own day
    // number without a month, so cell 3 and cell 34 both read 1.
    EXPECT_EQ(texts.cell(1).naptariNap, QStringLiteral("29"));
    EXPECT_EQ(texts.cell(2).naptariNap, QStringLiteral("30"));
    EXPECT_EQ(texts.cell(3).naptariNap, QStringLiteral("1"));
    EXPECT_EQ(texts.cell(34).naptariNap, QStringLiteral("1"));
    // A cell past the month's end is marked as outside, just as one excluded by the employment
    // dates would be.
    EXPECT_EQ(texts.cell(34).kilep, QStringLiteral("x"));
    // Days before the entry take no selection, unless the person may be selected there too.
    texts.markRange(14, 10, false);
    // The entry on 10 May is cell 12. Cells 10 and 11 are 8 and 9 May, so they drop out of the
    // range, which is again given from its far end.
    EXPECT_EQ(texts.selectedCells(), (QList<int>{12, 13, 14}));
    texts.markRange(10, 14, true);
    EXPECT_EQ(texts.selectedCells(), (QList<int>{10, 11, 12, 13, 14}));
}

} // namespace

namespace {

// Checks how fillLines builds the two lines: type 2 prints frame, remainder and correction, while
// type 3 prints only the frame under a label chosen by baseKind.
TEST(ItemInfoLines, ByTheElementsKindAndBase)
{
    payroll::ItemInfo tax;
    tax.type = 2;
    tax.frame = 4300000;
    tax.remainder = 645000;
    // A zero correction is still printed; it does not leave the second line empty.
    tax.correction = 0;
    tax.fillLines();
    // The comparison covers the exact run of blanks between the two parts and the amounts written
    // without digit grouping.
    EXPECT_EQ(tax.line1, QStringLiteral("Éves várható adóalap : 4300000       Éves várható adó : 645000"));
    EXPECT_EQ(tax.line2, QStringLiteral("Figyelembe vett adójóváírás : 0"));
    payroll::ItemInfo contribution;
    contribution.type = 3;
    contribution.frame = 400000;
    // Base 9 has no label and must stay last: the object still holds the line of base 14 by then,
    // so an empty result proves that fillLines clears the old text.
    const std::pair<int, QString> bases[] = {{7, QStringLiteral("Járulékalap a számfejtésben : 400000")},
                                             {13, QStringLiteral("Eddigi járulékalap (halmozott) : 400000")},
                                             {14, QStringLiteral("Eddigi járulékalap : 400000")},
                                             {9, QString()}};
    for (const auto& [base, line] : bases) {
        contribution.baseKind = base;
        contribution.fillLines();
        EXPECT_EQ(contribution.line1, line) << base;
        EXPECT_TRUE(contribution.line2.isEmpty());
    }
}

} // namespace
