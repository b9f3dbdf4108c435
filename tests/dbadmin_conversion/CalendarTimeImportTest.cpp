// The calendar months, the working-time headers and the time rows of 2009.
#include "dbadmin/conversion/CalendarImport.h"
#include "dbadmin/conversion/TimeDataImport.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using conversiontest::fixedLine;

// Adds nothing to the shared fixture; it gives the three tests their own suite name.
class CalendarTimeImportTest : public conversiontest::ConversionFixture {};

QString calendarLine(const QString& name, const QString& marks)
{
    // The numbers are columns counted from 1, and the pieces from column 11 on adjoin: nine
    // characters at 11 end at 19, the two marks fill 20 and 21, the 31 day letters fill 22 to 52.
    // Shifting one piece makes the importer read its neighbours wrongly.
    return fixedLine({{1, name},
                      {11, QStringLiteral(" 12000123")},
                      {20, marks},
                      {22, QStringLiteral("MMMMMPVMMMMMPVMMMMMPVMMMMMPVMMM")},
                      {53, QStringLiteral("22 0 8 11200071500")}});
}

TEST_F(CalendarTimeImportTest, CalendarLinesAreTheMonthsInFileOrderWithTheirMarks)
{
    conversion::CalendarImport import(context());
    // The month is the line's place, whatever its name; only a capital T marks a month sent or closed.
    const QString marks[] = {QStringLiteral("TT"), QStringLiteral("tI"), QStringLiteral("  "),
                             QStringLiteral("T ")};
    for (const QString& mark : marks)
        import.importLine(calendarLine(QStringLiteral("Március"), mark));
    // Joins the columns into one text so that one comparison covers them. In SQL a NULL in any
    // part makes the whole text NULL, so a column left unset fails the check too. The two flags
    // have no bar between them and form the first two characters.
    const auto row = [this](int month) {
        return instanceValue(
                   QStringLiteral("SELECT feladva || lezarva || '|' || honev || '|' || CAST(hohatar AS "
                                  "VARCHAR(5)) || '|' || rov || '|' || CAST(napnm AS VARCHAR(5)) || '|' || "
                                  "CAST(napu AS VARCHAR(5)) || '|' || CAST(minber AS VARCHAR(9)) FROM "
                                  "zrk_pszak WHERE ev = 2009 AND ho = %1")
                       .arg(month))
            .toString();
    };
    // " 12000123" splits into the limit 12 and the text 000123, which keeps its zeros. The tail
    // "22 0 8 11200071500" gives napnm 22, napu 1, nyugjh 12000 and minber 71500. The name keeps
    // its blanks up to ten characters.
    EXPECT_EQ(row(1), QStringLiteral("II|Március   |12|000123|22|1|71500"));
    // The marks "tI" give "NN": neither a small t nor an I, the letter stored for yes, counts as
    // set.
    EXPECT_EQ(row(2).left(2), QStringLiteral("NN"));
    EXPECT_EQ(row(3).left(2), QStringLiteral("NN"));
    // "T " sets feladva and leaves lezarva, which shows which mark belongs to which column.
    EXPECT_EQ(row(4).left(2), QStringLiteral("IN"));
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_pszak WHERE azonosito = 0 AND jar = 0 "
                                 "AND azonosito_nev = 'Naptár szerinti munkarend' AND nyugjh = 12000")),
              4);
    // The 31 letters are stored whole even for February.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT munkarend FROM zrk_pszak WHERE ho = 2")).toString(),
              QStringLiteral("MMMMMPVMMMMMPVMMMMMPVMMMMMPVMMM"));
}

QString timeLine(const QString& code, const QString& hours,
                 const QString& days = QStringLiteral(" 1 5  5  0"))
{
    // The code takes columns 24 to 26, the days 27 to 36 and the hours 37 to 42, so arguments must
    // be 3, 10 and 6 characters wide. The default days split into 1, 5, 5 and 0, the last piece
    // into 5, 40.00 and 12.
    return fixedLine({{1, QStringLiteral("        101")},
                      {16, QStringLiteral(" 3  2  1")},
                      {24, code},
                      {27, days},
                      {37, hours},
                      {43, QStringLiteral("  5 40.00 12")}});
}

TEST_F(CalendarTimeImportTest, TimeRowsTranslateTheWorkedCodeAndKeepTheOthers)
{
    const int person = addPerson(101);
    conversion::TimeRowImport import(context());
    // The translation goes by the text, not the number: "  1" becomes 10, while "001" stays 1.
    const std::pair<QString, int> codes[] = {{QStringLiteral("  1"), 10},
                                             {QStringLiteral(" 10"), 10},
                                             {QStringLiteral("001"), 1},
                                             {QStringLiteral(" 22"), 22}};
    for (const auto& [code, stored] : codes) {
        // Emptying the table leaves just the new row, so the query without a WHERE reads the right
        // one.
        instanceSql(QStringLiteral("DELETE FROM zrk_tido"));
        import.importLine(timeLine(code, QStringLiteral("  8.00")));
        EXPECT_EQ(instanceValue(QStringLiteral("SELECT kod FROM zrk_tido")).toInt(), stored)
            << code.toStdString();
    }
    // Reads the row left by the last code, " 22". The line holds no letter, so the 'A' in ab is
    // set by the import.
    EXPECT_EQ(instanceValue(
                  QStringLiteral("SELECT CAST(honap AS VARCHAR(3)) || '|' || CAST(fokifsz AS VARCHAR(3)) || "
                                 "'|' || CAST(kifsz AS VARCHAR(3)) || '|' || CAST(tol AS VARCHAR(3)) || '|' "
                                 "|| CAST(ig AS VARCHAR(3)) || '|' || CAST(nap1 AS VARCHAR(3)) || '|' || "
                                 "CAST(snap AS VARCHAR(3)) || '|' || ab || '|' || kezelo FROM zrk_tido "
                                 "WHERE szem_id = %1 AND ev = 2009")
                      .arg(person))
                  .toString(),
              QStringLiteral("3|2|1|1|5|5|5|A|12"));
    EXPECT_DOUBLE_EQ(instanceValue(QStringLiteral("SELECT ora FROM zrk_tido")).toDouble(), 8);
    EXPECT_DOUBLE_EQ(instanceValue(QStringLiteral("SELECT sora FROM zrk_tido")).toDouble(), 40);

    // Blank hours give no value; blank days or summed days stop the run.
    instanceSql(QStringLiteral("DELETE FROM zrk_tido"));
    import.importLine(timeLine(QStringLiteral("  1"), QString(6, u' ')));
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT ora FROM zrk_tido")).isNull());
    // The second line lays three blanks over columns 43 to 45 of a finished line, wiping the
    // summed days and nothing else.
    for (const QString& line : {timeLine(QStringLiteral("  1"), QStringLiteral("  8.00"), QString(10, u' ')),
                                fixedLine({{1, timeLine(QStringLiteral("  1"), QStringLiteral("  8.00"))},
                                           {43, QStringLiteral("   ")}})})
        EXPECT_THROW(import.importLine(line), conversion::ConversionError);
    // The one row is that of the blank hours; neither refused line left any.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido")), 1);
}

TEST_F(CalendarTimeImportTest, HeadersNeedTheirWholeNumbersAndSkipLinesOfNoPerson)
{
    const int person = addPerson(101);
    conversion::TimeHeaderImport import(context());
    // The eight blanks after 20090301 stand for a missing end date, stored as 9999-12-31. The x's
    // fill columns that no check below reads.
    const QString line = fixedLine({{1, QStringLiteral("        101")},
                                    {12, QStringLiteral("xxxx")},
                                    {16, QStringLiteral(" 3  0  1")},
                                    {24, QStringLiteral("20090301        ")},
                                    {40, QStringLiteral("MMMMMPV")},
                                    {71, QStringLiteral("22 0 8 1")}});
    import.importLine(line);
    // The 0 in fokifsz must be stored as a number; a NULL there would empty the whole joined text.
    EXPECT_EQ(instanceValue(
                  QStringLiteral("SELECT CAST(szemely AS VARCHAR(11)) || '|' || CAST(honap AS VARCHAR(3)) || "
                                 "'|' || CAST(fokifsz AS VARCHAR(3)) || '|' || CAST(kifsz AS VARCHAR(3)) "
                                 "|| '|' || CAST(napnm AS VARCHAR(3)) || '|' || CAST(napp AS VARCHAR(3)) "
                                 "|| '|' || CAST(ev AS VARCHAR(4)) FROM zrk_ido WHERE szem_id = %1")
                      .arg(person))
                  .toString(),
              QStringLiteral("101|3|0|1|22|8|2009"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT datt FROM zrk_ido")).toDate(), QDate(2009, 3, 1));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dati FROM zrk_ido")).toDate(), QDate(9999, 12, 31));

    // NextId uses up a number on each call. If it returns 50 here, the skipped line of person 999
    // takes 51 and the next call returns 52, hence before + 2: the line costs an id although it
    // stores no row.
    const int before = dm().NextId();
    import.importLine(fixedLine({{1, line}, { 1, QStringLiteral("        999") }}));
    EXPECT_EQ(dm().NextId(), before + 2);
    // Blanks over columns 18 to 20 remove the 0 of fokifsz. A blank there is not read as zero but
    // stops the run.
    EXPECT_THROW(import.importLine(fixedLine({{1, line}, {18, QStringLiteral("   ")}})),
                 conversion::ConversionError);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ido")), 1);
}

} // namespace
