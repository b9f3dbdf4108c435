// Cutting fields out of fixed-width lines, the typed values of the columns, the folder rule and the
// reading of the export files in their code pages.
#include "dbadmin/conversion/FixedFields.h"
#include "dbadmin/conversion/ConversionRun.h"
#include "platform/text/CodePage.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using conversion::columnValue;
using conversion::ConversionError;
using conversion::fieldText;

// Start columns count from 1. A cut that runs past the end of the line gives what is left, so
// start 7 with length 5 on eight characters gives "GH", and a start beyond the end gives an empty
// text, not an error. Blanks inside the cut stay, as " 12 " shows: trimming is left to whoever
// reads the field.
TEST(ConversionFields, AFieldHoldsTheCharactersThatExistFromItsStartColumn)
{
    struct Case {
        const char* line;
        int start;
        int length;
        const char* field;
    } cases[] = {
        {"ABCDEFGH", 1, 3, "ABC"}, {"ABCDEFGH", 3, 4, "CDEF"}, {"ABCDEFGH", 7, 5, "GH"},
        {"ABCDEFGH", 8, 1, "H"},   {"ABCDEFGH", 9, 2, ""},     {"", 1, 11, ""},
        {"  12  ", 2, 4, " 12 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fieldText(QString::fromLatin1(c.line), c.start, c.length), QString::fromLatin1(c.field))
            << c.line << " " << c.start;
}

// The result is again a text, so the written decimals survive: "0.00" stays "0.00" and isn't
// shortened to 0. Outer blanks go, a comma becomes a point and ".5" gains its leading zero. Blank
// and malformed texts both come back as no value, so a caller that must tell them apart has to
// look at the text itself.
TEST(ConversionFields, DecimalsReadExactlyWithAPointOrAComma)
{
    struct Case {
        const char* text;
        const char* stored; // nullptr: no number
    } cases[] = {{" 0.00", "0.00"}, {"12.50", "12.50"}, {"1,01", "1.01"},   {"  -3", "-3"},   {".5", "0.5"},
                 {"", nullptr},     {"   ", nullptr},   {"1.2.3", nullptr}, {"12a", nullptr}, {"-", nullptr}};
    for (const Case& c : cases) {
        const std::optional<QString> value = conversion::decimalText(QString::fromLatin1(c.text));
        if (c.stored)
            EXPECT_EQ(value, std::optional<QString>(QString::fromLatin1(c.stored))) << c.text;
        else
            EXPECT_FALSE(value) << c.text;
    }
}

TEST(ConversionFields, TheColumnsTypeDecidesTheValueAndABlankNumberKeepsTheDefault)
{
    using platform::ColumnType;
    // The name "oszlop" matters further down, where the error message has to contain it. The size
    // is given just for text columns; the other types are built with 0.
    const auto column = [](ColumnType type, int size = 0) {
        database::ColumnDef c;
        c.name = QStringLiteral("oszlop");
        c.type = type;
        c.size = size;
        return c;
    };
    // Text is cut to the column's size and not trimmed: "A " in size 1 gives "A", and two blanks
    // give one blank, not an empty text. An integer may carry a fraction of zeros, so "  0.00"
    // reads as 0. A blank number has no value (nullopt), while a blank or missing date becomes
    // 9999-12-31, which is a real value.
    struct Case {
        database::ColumnDef column;
        QString text;
        std::optional<QVariant> value;
    } cases[] = {
        {column(ColumnType::Text, 30), QStringLiteral(" Kovács  "), QVariant(QStringLiteral(" Kovács  "))},
        {column(ColumnType::Text, 1), QStringLiteral("A "), QVariant(QStringLiteral("A"))},
        {column(ColumnType::Text, 1), QStringLiteral("  "), QVariant(QStringLiteral(" "))},
        {column(ColumnType::Integer), QStringLiteral("   00123"), QVariant(qlonglong(123))},
        {column(ColumnType::BigInt), QStringLiteral("  0.00"), QVariant(qlonglong(0))},
        {column(ColumnType::Integer), QStringLiteral("      "), std::nullopt},
        {column(ColumnType::Decimal), QStringLiteral("  1234.50"), QVariant(QStringLiteral("1234.50"))},
        {column(ColumnType::Decimal), QStringLiteral("        "), std::nullopt},
        {column(ColumnType::Date), QStringLiteral("20090315"), QVariant(QDate(2009, 3, 15))},
        {column(ColumnType::Date), QStringLiteral("        "), QVariant(QDate(9999, 12, 31))},
        {column(ColumnType::Date), QString(), QVariant(QDate(9999, 12, 31))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columnValue(c.column, c.text), c.value) << c.text.toStdString();

    // Each text here is filled but unreadable for its type: a fraction other than zero, a blank
    // between digits, a letter after the number, month 13, and a date of seven digits. Such a text
    // must throw and not fall back to the default that a blank one gets.
    for (const auto& [type, text] : {std::pair{ColumnType::Integer, QStringLiteral("12.5")},
                                     std::pair{ColumnType::Integer, QStringLiteral("1 2")},
                                     std::pair{ColumnType::Decimal, QStringLiteral("12,5x")},
                                     std::pair{ColumnType::Date, QStringLiteral("20091332")},
                                     std::pair{ColumnType::Date, QStringLiteral("2009031")}}) {
        try {
            columnValue(column(type), text);
            ADD_FAILURE() << text.toStdString();
        } catch (const ConversionError& e) {
            // The message has to name both the column and the text as it was read, since these are
            // what lead back to the place in the export file.
            EXPECT_TRUE(e.message().contains(QStringLiteral("oszlop"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(text)) << e.message().toStdString();
        }
    }
}

// An empty folder stays empty, because adding a separator would turn it into the root "/".
// Otherwise backslashes become slashes and a run of separators at the end shrinks to one, so a
// file name can be appended directly.
TEST(ConversionFields, TheFolderEndsInExactlyOneSeparator)
{
    struct Case {
        const char* text;
        const char* folder;
    } cases[] = {{"", ""},
                 {"/adat/regi", "/adat/regi/"},
                 {"/adat/regi/", "/adat/regi/"},
                 {"/adat/regi//", "/adat/regi/"},
                 {"C:\\adat\\regi\\\\", "C:/adat/regi/"},
                 {"regi", "regi/"}};
    for (const Case& c : cases)
        EXPECT_EQ(conversion::conversionFolder(QString::fromLatin1(c.text)), QString::fromLatin1(c.folder))
            << c.text;
}

TEST(ConversionFields, AFileIsReadInItsCodePageAndSplitAtItsLineBreaks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ypszt.txt"));
    // "Őz" and "Ágnes" in code page 852 (0x8A, 0xB5), lines ended by CR LF, LF and CR, and a final break.
    QFile file(path);
    // The file is opened without the Text flag, so the bytes reach the disk unchanged on every
    // platform and the mixed line ends stay as written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A hex escape takes in all hex digits that follow it. It ends here because "z" and "g" are
    // none; a letter from a to f right after the code would become part of the escape. The CR LF
    // pairs count as one break, and the one at the end must not produce a fifth, empty line.
    file.write("\x8Az\r\n\xB5gnes\nharmadik\rutolso\r\n");
    // Closing flushes the buffered bytes; without it the reader, which opens the path by itself,
    // could find the file empty.
    file.close();
    EXPECT_EQ(conversion::readFileLines(path, true),
              (QStringList{QStringLiteral("Őz"), QStringLiteral("Ágnes"), QStringLiteral("harmadik"),
                           QStringLiteral("utolso")}));
    // Read as it stands, the same bytes are the Windows-1250 letters of those byte values.
    const QStringList asTheyStand = conversion::readFileLines(path, false);
    // A fatal check, because at(0) below needs a list that isn't empty.
    ASSERT_EQ(asTheyStand.size(), 4);
    EXPECT_EQ(asTheyStand.at(0), CodePage::windows1250().decode("\x8Az"));
    EXPECT_EQ(asTheyStand.at(0), QStringLiteral("Šz"));

    // A missing file must raise an error that names it. An empty list would look like an empty
    // export.
    try {
        conversion::readFileLines(dir.filePath(QStringLiteral("nincs.txt")), true);
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nincs.txt")));
    }
}

} // namespace
