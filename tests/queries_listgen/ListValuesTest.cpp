// The value rules of the list generator without a database: filter values by field type, the period
// macros around year ends and February, the cell formatter and the text of values in a line.
#include "queries/listgen/ListValues.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using namespace listgen;

// One row gives a field type, the typed text and what should come out of it.
struct ValueCase {
    const char* type;
    const char* text;
    QVariant bound; // invalid: the text holds no value of the type
    const char* readable;
};

// Type names come in short and long forms and in mixed case. A decimal comma is read as a point,
// blanks inside a number are dropped (" 1 250 " gives 1250), and a date needs two-digit months and
// a day that exists, so 2023.02.29 fails while 2024.02.29 passes. Quotes are doubled only in the
// readable form; the bound value keeps the text as typed, trimmed.
TEST(ListValues, FilterValuesAreReadByTheFieldsType)
{
    const ValueCase cases[] = {
        {"N", "-1,5", QVariant(-1.5), "-1.5"},
        {"Numeric", " 1 250 ", QVariant(qint64(1250)), "1250"},
        {"int", "+7", QVariant(qint64(7)), "7"},
        {"I", "12.5", QVariant(12.5), "12.5"},
        {"N", "abc", QVariant(), ""},
        {"N", "1-2", QVariant(), ""},
        {"D", "2024.01.31.", QVariant(QDate(2024, 1, 31)), "N'2024.01.31'"},
        {"DATETIME", "2024.02.29", QVariant(QDate(2024, 2, 29)), "N'2024.02.29'"},
        {"datetime", "2023.02.29", QVariant(), ""},
        {"D", "tegnap", QVariant(), ""},
        {"D", "2024.1.31", QVariant(), ""},
        {"V", "O'Brien", QVariant(QStringLiteral("O'Brien")), "N'O''Brien'"},
        {"V", "  Kovács  ", QVariant(QStringLiteral("Kovács")), "N'Kovács'"},
        {"varchar", "1'; DROP TABLE zrk_kszt; --", QVariant(QStringLiteral("1'; DROP TABLE zrk_kszt; --")),
         "N'1''; DROP TABLE zrk_kszt; --'"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        const FilterValue v = ReadFilterValue(QString::fromLatin1(c.type), QString::fromUtf8(c.text));
        EXPECT_EQ(v.ok(), c.bound.isValid());
        // For unreadable text only ok() is checked; value and readable are not compared.
        if (c.bound.isValid()) {
            EXPECT_EQ(v.value, c.bound);
            EXPECT_EQ(v.readable, QString::fromUtf8(c.readable));
        }
    }
}

// The year and month are the payroll period; from and to are the first and last day, both
// included.
struct MacroCase {
    const char* macro;
    int year, month;
    QDate from, to;
};

// For $E4ev$ in 2024/5, May lies in the second quarter, so the range is January to March; in
// 2024/1 it steps back to the last quarter of 2023. $EFev$ does the same with half years. $THavi$
// differs from the others in giving the payroll month itself.
TEST(ListValues, PeriodMacrosGiveTheMonthQuarterOrHalfYearBeforeThePayrollPeriod)
{
    const MacroCase cases[] = {
        {"$E4ev$", 2024, 1, QDate(2023, 10, 1), QDate(2023, 12, 31)},
        {"$EFev$", 2024, 9, QDate(2024, 1, 1), QDate(2024, 6, 30)},
        {"$EHavi$", 2024, 3, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"$EHavi$", 2023, 3, QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {"$EHavi$", 2024, 1, QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {"$THavi$", 2024, 2, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"$THavi$", 2023, 12, QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {"$E4ev$", 2024, 5, QDate(2024, 1, 1), QDate(2024, 3, 31)},
        {"$E4ev$", 2024, 12, QDate(2024, 7, 1), QDate(2024, 9, 30)},
        {"$EFev$", 2024, 6, QDate(2023, 7, 1), QDate(2023, 12, 31)},
        {"$EFev$", 2024, 13, QDate(2023, 7, 1), QDate(2023, 12, 31)}, // a month out of range is January
        {"$E4ev$", 2024, 0, QDate(2023, 10, 1), QDate(2023, 12, 31)},
    };
    for (const MacroCase& c : cases) {
        SCOPED_TRACE(std::string(c.macro) + " " + std::to_string(c.year) + "/" + std::to_string(c.month));
        const auto range = PeriodMacroRange(QString::fromLatin1(c.macro), c.year, c.month);
        // The range is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->first, c.from);
        EXPECT_EQ(range->second, c.to);
    }
    // An unknown macro gives no range, and neither does a known one in the wrong case.
    EXPECT_FALSE(PeriodMacroRange(QStringLiteral("$EEv$"), 2024, 3));
    EXPECT_FALSE(PeriodMacroRange(QStringLiteral("$ehavi$"), 2024, 3));
}

// The value is trimmed before it is padded: "  ABC " in 5 becomes "  ABC". "J" aligns right and,
// when the text is too long, keeps its end, so "Kovács Ágnes" in 6 leaves " Ágnes"; "B" and an
// empty alignment keep the start. A width of 0 gives an empty cell.
TEST(ListValues, CellsAreExactlyTheirWidthAlignedAndCut)
{
    struct Cell {
        const char* value;
        const char* alignment;
        int width;
        const char* cell;
    };
    const Cell cells[] = {
        {"ABC", "J", 10, "       ABC"},
        {"ABC", "B", 10, "ABC       "},
        {"  ABC ", "J", 5, "  ABC"},
        {"Kovács Ágnes", "J", 6, " Ágnes"},
        {"Kovács Ágnes", "B", 6, "Kovács"},
        {"Kovács Ágnes", "", 6, "Kovács"},
        {"   ", "J", 3, "   "},
        {"", "B", 4, "    "},
        {"x", "B", 0, ""},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(CellText(QString::fromUtf8(c.value), QString::fromLatin1(c.alignment), c.width),
                  QString::fromUtf8(c.cell))
            << c.value << " " << c.alignment << " " << c.width;
    EXPECT_EQ(LineCut(QString(450, u'x')).size(), 400);
}

// A time of exactly midnight is left out, so a date-time at 0:00 reads like a plain date. Numbers
// take a decimal comma but no thousands separator.
TEST(ListValues, ValuesShowAsTheInterfaceWritesThem)
{
    EXPECT_EQ(ValueText(QVariant(QDate(2024, 3, 9))), QStringLiteral("2024.03.09"));
    EXPECT_EQ(ValueText(QVariant(QDateTime(QDate(2024, 3, 9), QTime(0, 0)))), QStringLiteral("2024.03.09"));
    EXPECT_EQ(ValueText(QVariant(QDateTime(QDate(2024, 3, 9), QTime(8, 5)))),
              QStringLiteral("2024.03.09 08:05:00"));
    EXPECT_EQ(ValueText(QVariant(1234567.5)), QStringLiteral("1234567,5"));
    EXPECT_EQ(ValueText(QVariant(-12)), QStringLiteral("-12"));
    EXPECT_EQ(ValueText(QVariant()), QString());
    // The sign, the comma and the blanks drop out, leaving only the digits.
    EXPECT_EQ(DigitFilter(QStringLiteral(" -1,5 "), QStringLiteral(".")), QStringLiteral("15"));
    EXPECT_EQ(DigitFilter(QStringLiteral("2024.01.31."), QString()), QStringLiteral("20240131"));
}

// An operator outside the list gives an empty string, even one that is valid SQL, such as "in".
TEST(ListValues, OnlyTheTenOperatorsReachTheStatement)
{
    for (const char* op : {"=", "<", "<=", ">", ">=", "!=", "between", "like", "not like", "between_d"})
        EXPECT_FALSE(OperatorSql(QString::fromLatin1(op)).isEmpty()) << op;
    for (const char* op : {"", "==", "or 1=1 --", "; DELETE", "in"})
        EXPECT_TRUE(OperatorSql(QString::fromLatin1(op)).isEmpty()) << op;
}

} // namespace
