/*
 * Writes monthly returns from the test database and checks the resulting XML lines. Three year
 * variants are compared in full with golden files; the other tests change a few rows or settings
 * and then look at the fields that the rule in question touches. The path is the same throughout:
 * rows go in by SQL, write() produces the lines, and fields() or hasFieldPrefix() picks out the
 * cells. The rows must be in place before write() is called, since the return is built from what
 * the database holds at that moment.
 */
#include "efiling/returns/MonthlyReturn.h"
#include "efiling/returns/ReturnFile.h"
#include "efiling/returns/ReturnXml.h"
#include "tests/efiling/ReturnFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace efiling;

namespace {

class MonthlyReturnTest : public testsupport::ReturnFixture {
protected:
    // Hands the writer the database and a callback through which it asks for parts of a person's
    // name. The kind 'N' is the default, and 'H' is used for a correction. personsAtATime sets how
    // many persons are read in one go and must not influence the result.
    QStringList write(const ReturnForm& form, int year, int month, QChar kind = QLatin1Char('N'),
                      int personsAtATime = 500)
    {
        const NamePartSource namePart = [this](int personId, const QString& which, const QString& part) {
            return dm().PersonNamePart(personId, which, part);
        };
        return WriteMonthlyReturn(
            dm().adoPeldany, namePart,
            MonthlyReturnRequest{form, ReturnPeriod::of(year, month, kind), personsAtATime});
    }
    // The field lines of the return, without their blanks.
    static QStringList fields(const QStringList& lines)
    {
        QStringList out;
        for (const QString& line : lines)
            if (line.trimmed().startsWith(QLatin1String("<mezo")))
                out << line.trimmed();
        return out;
    }
    // Matches the trimmed lines of fields(), not the raw ones with their blanks. The value must be
    // given as it stands in the XML, and since whole lines are compared, "5" does not match a
    // field holding "53".
    static QString field(const char* id, const char* value)
    {
        return QStringLiteral("<mezo eazon=\"%1\">%2</mezo>")
            .arg(QLatin1String(id), QString::fromUtf8(value));
    }
    // Compares the beginning of the id alone, so it can ask about a whole sheet or row as well as
    // one cell. It takes raw lines or the result of fields(), as filtering twice changes nothing.
    static bool hasFieldPrefix(const QStringList& lines, const QString& prefix)
    {
        for (const QString& line : fields(lines))
            if (line.startsWith(QStringLiteral("<mezo eazon=\"") + prefix))
                return true;
        return false;
    }
};

struct GoldenCase {
    const char* name;
    int year;
    const char* file;
};

class MonthlyReturnGolden : public MonthlyReturnTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(MonthlyReturnGolden, WritesTheReturnOfTheYearVariant)
{
    ReturnForm form = ReturnForm::year2024();
    // The form is picked by the last digit of the year, so 2022 asks for mode '2'. The value given
    // at the declaration is overwritten here, and the assertion stops the test if there is no such
    // form.
    ASSERT_TRUE(ReturnForm::forMode(QChar(u'0' + GetParam().year % 10), &form));
    const QStringList lines = write(form, GetParam().year, 3);
    // Compared line by line, so that a failure names the lines that differ.
    QStringList golden =
        testsupport::ReadGolden(QString::fromLatin1(GetParam().file)).split(QLatin1Char('\n'));
    // The golden text ends in a line end, which leaves an empty last element after the split.
    if (!golden.isEmpty() && golden.last().isEmpty())
        golden.removeLast();
    // Runs to the end of the longer list, with "(none)" standing in past the end of the shorter
    // one, so a missing or surplus tail is reported too.
    for (qsizetype i = 0; i < std::max(lines.size(), golden.size()); ++i) {
        const QString written = lines.value(i, QStringLiteral("(none)"));
        const QString expected = golden.value(i, QStringLiteral("(none)"));
        if (written != expected) {
            ADD_FAILURE() << "line " << i + 1 << ": written " << written.toStdString() << ", expected "
                          << expected.toStdString();
            // Stops at the first difference: one line too many would shift all the lines after it
            // and bury the real cause.
            break;
        }
    }
    // An empty string means that no fault was found in the encoded document.
    EXPECT_EQ(CheckSavedXml(EncodeLines(lines)), QString());
    // Read a person or two at a time, the employees come in the same order with the same sheets.
    for (int personsAtATime : {1, 2})
        EXPECT_EQ(write(form, GetParam().year, 3, QLatin1Char('N'), personsAtATime), lines) << personsAtATime;
}

INSTANTIATE_TEST_SUITE_P(Years, MonthlyReturnGolden,
                         ::testing::Values(GoldenCase{"Form2208", 2022, "return_2022.xml"},
                                           GoldenCase{"Form2308", 2023, "return_2023.xml"},
                                           GoldenCase{"Form2408", 2024, "return_2024.xml"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& c) {
                             return std::string(c.param.name);
                         });

// The database has no sheet rows for April, yet the return must still be complete: one form, no
// employee sheets, and a proper closing tag.
TEST_F(MonthlyReturnTest, AMonthWithoutSheetRowsHasTheEmployerSheetAlone)
{
    const QStringList lines = write(ReturnForm::year2024(), 2024, 4);
    EXPECT_EQ(lines.count(QStringLiteral("<nyomtatvany>")), 1);
    EXPECT_EQ(lines.last(), QStringLiteral("</nyomtatvanyok>"));
    EXPECT_FALSE(hasFieldPrefix(lines, QStringLiteral("0B0001D")));
    EXPECT_EQ(CheckSavedXml(EncodeLines(lines)), QString());
}

TEST_F(MonthlyReturnTest, QuarterlyAmountsOnlyAtTheQuarterEndIn2408)
{
    // The 900000 of July lies just outside the quarter. Counted in, it would raise the result from
    // 53 to 212 thousand.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, a1108_02) VALUES (1, 2024, 4, 100000), "
                       "(1, 2024, 5, 100000), (1, 2024, 6, 100000), (1, 2024, 7, 900000)"));
    // April and May already have amounts, but the quarter is not over, so no employee sheet may
    // appear.
    EXPECT_FALSE(hasFieldPrefix(write(ReturnForm::year2024(), 2024, 5), QStringLiteral("0B0001D")));
    // Months 4 to 6: 300 000 x 1.18 x 15 % = 53.1 thousand.
    EXPECT_TRUE(fields(write(ReturnForm::year2024(), 2024, 6)).contains(field("0B0001D0002CA", "53")));
}

TEST_F(MonthlyReturnTest, EmployerSheetOfAnIndividualAndOfACorrection)
{
    // With this number set, the employer is treated as an individual: the taxpayer is identified
    // by adoazonosito, and the two name parts below get a field each.
    setting(QStringLiteral("PWADOJEL"), QStringLiteral("8123456789"));
    setting(QStringLiteral("PWHN_EV1"), QStringLiteral("Egyéni"));
    setting(QStringLiteral("PWHN_EV2"), QStringLiteral("Vállalkozó"));
    setting(QStringLiteral("PWCOVID20_2"), QStringLiteral("X"));
    const QStringList lines = write(ReturnForm::year2024(), 2024, 3, QLatin1Char('H'));
    const QStringList f = fields(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("      <adoazonosito>8123456789</adoazonosito>")));
    EXPECT_TRUE(f.contains(field("0A0001C004A", "8123456789")));
    EXPECT_TRUE(f.contains(field("0A0001C009A", "Egyéni")));
    EXPECT_TRUE(f.contains(field("0A0001C010A", "Vállalkozó")));
    EXPECT_FALSE(hasFieldPrefix(lines, QStringLiteral("0A0001C014A")));
    // Looked up in the raw lines, so the ten blanks before the field are checked along with its
    // value.
    EXPECT_TRUE(lines.contains(QStringLiteral("          <mezo eazon=\"0A0001C030A\">H</mezo>")));
    EXPECT_TRUE(f.contains(field("0A0001E003A", "H")));          // the employees' sheets too
    EXPECT_TRUE(f.contains(field("0F0001B003A", "8123456789"))); // the page headers carry it
}

TEST_F(MonthlyReturnTest, TaxKind182IsLeftOutInDecember)
{
    // The row of kind 290 serves as a control: its 7 shows that the amounts of December are read,
    // so the missing 182 is the effect of the rule and not of an empty month.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_adonemek (ev, honap, akod, elter) VALUES (2024, 12, '182', 5), "
                       "(2024, 12, '290', 7)"));
    const QStringList f = fields(write(ReturnForm::year2024(), 2024, 12));
    EXPECT_FALSE(hasFieldPrefix(f, QStringLiteral("0C0001D0043DA")));
    EXPECT_TRUE(f.contains(field("0E0001C0074EA", "7")));
}

TEST_F(MonthlyReturnTest, FourthPersonOfTheEmployerListStartsPage2)
{
    // Adds persons 10, 11 and 12 to the one already on the list for March. The argument is used
    // more than once in both statements: for 10, the tax number becomes 8300000010 and the row id
    // 110.
    for (int id = 10; id < 13; ++id) {
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, nev, nev_vez, adosz) VALUES (%1, 'Zeta', 'Zeta', "
                           "'83000000%1')")
                .arg(id));
        instanceSql(QStringLiteral(
                        "INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch) VALUES (1%1, %1, '08', '2024.03')")
                        .arg(id));
    }
    const QStringList f = fields(write(ReturnForm::year2024(), 2024, 3));
    // A page has the rows 0050 to 0052. Person 11 is third and takes the last of them, so person
    // 12 begins again at 0050 with page number 0002.
    EXPECT_TRUE(f.contains(field("0D0001C0052AA", "8300000011")));
    EXPECT_TRUE(f.contains(field("0D0002C0050AA", "8300000012")));
}

TEST_F(MonthlyReturnTest, HeadersLeftOutForJogvi2WithoutThe08FlagFrom2023)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET a08 = 'N' WHERE szem_id = 2"));
    // Counts the header fields in front of the line with Kiss Anna's name, that is, on the sheets
    // of those who come before her. This needs that line to be there: without it indexOf() gives
    // -1 and mid() returns the whole return, her own header included.
    const auto abelHeader = [this](const ReturnForm& form, int year) {
        const QStringList lines = write(form, year, 3);
        return lines.mid(0, lines.indexOf(QStringLiteral("      <nev>Kiss Anna</nev>")))
            .filter(QStringLiteral("0F0001B004A"))
            .size();
    };
    // The same data gives one header on the form of 2022 and none on that of 2024, so the rule
    // depends on the form and not on the flag alone.
    EXPECT_EQ(abelHeader(ReturnForm::year2022(), 2022), 1);
    EXPECT_EQ(abelHeader(ReturnForm::year2024(), 2024), 0);
}

TEST_F(MonthlyReturnTest, LaterPageRules)
{
    // A row takes part in the return once zrk_0608_b has put it on a page and zrk_0608_xml has
    // given its cells their ids, so both tables are filled for the four rows before any values are
    // stored.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_0608_b (ev, lap, sor) VALUES (2024, 91, 621), (2024, 80, 672), "
                       "(2024, 110, 690), (2024, 80, 540)"));
    for (int row : {621, 672, 690, 540})
        for (int column = 1; column <= 12; ++column)
            instanceSql(
                QStringLiteral("INSERT INTO zrk_0608_xml (ev, sor, oszlop, eazon) VALUES (2024, %1, %2, "
                               "'0X0001D%1%2')")
                    .arg(row)
                    .arg(column));
    // Row 621 occurs twice with different values, so the output shows which of the two was used: 2
    // and 5 belong to the first, 3 and 6 to the second.
    instanceSql(QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor, ertek_1, ertek_3) VALUES "
                               "(1, 2024, 3, 1, 621, 2, 5), (1, 2024, 3, 2, 621, 3, 6)"));
    // Two rows with opposite outcomes for column 2: in row 672 the 7 moves into a mark of the
    // page, while in row 540 the -1 stays an ordinary cell.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor, ertek_1, ertek_2, ertek_3) "
                       "VALUES (1, 2024, 3, 1, 672, 2, 7, 9), (1, 2024, 3, 1, 540, 3, -1, 0)"));
    // The scheme ends on the first day of the return's own month, which still counts as running.
    // It takes effect through row 690, stored just below on page 110.
    instanceSql(
        QStringLiteral("UPDATE zrk_kszt SET starttipus = '4', startig = '2024-03-01' WHERE szem_id = 1"));
    instanceSql(QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor, ertek_1) VALUES "
                               "(1, 2024, 3, 1, 690, 1)"));
    const QStringList f = fields(write(ReturnForm::year2024(), 2024, 3));
    // The first row 621 takes the pair rule (mark and columns 1 and 3), the second is an ordinary row.
    EXPECT_TRUE(f.contains(field("0H0001C007A", "1")));
    EXPECT_TRUE(f.contains(field("0X0001D6211", "2")));
    EXPECT_TRUE(f.contains(field("0X0001D6213", "5")));
    // The filter looks for a part of the line, and the ids of columns 10 to 12 begin the same way
    // as that of column 1. A count of one therefore also means that none of those columns was
    // written.
    EXPECT_EQ(f.filter(QStringLiteral("0X0001D6211")).size(), 1); // one cell, one field
    EXPECT_FALSE(f.contains(field("0X0001D6212", "3")));
    // Row 672 with column 1 above 1: column 2 as the page's two-digit mark, columns 1 and 3.
    EXPECT_TRUE(f.contains(field("0F0001C007A", "07")));
    EXPECT_FALSE(hasFieldPrefix(f, QStringLiteral("0X0001D6722")));
    // A negative column 2 of row 540 is an ordinary row.
    EXPECT_TRUE(f.contains(field("0X0001D5402", "-1")));
    // Page 110 of a start scheme "4" running to the return's month.
    EXPECT_TRUE(f.contains(field("0K0001C007A", "5")));
}

TEST_F(MonthlyReturnTest, DependantsFromRow322AloneAreTheSecondVariant)
{
    // With row 300 gone, the dependants are called for by row 322 alone, which selects the other
    // variant of the page.
    instanceSql(QStringLiteral("DELETE FROM zrk_0608_j WHERE szem_id = 1 AND ev = 2024 AND sor = 300"));
    // Three more dependants join the two already stored, making five. Their 24 digits are twelve
    // 2s and then twelve 3s: the 2 is expected as the code of row 0352, with no second code after
    // it.
    for (int i = 3; i <= 5; ++i)
        instanceSql(QStringLiteral("INSERT INTO zrk_csp (szem_id, nev, adosz, honapok) VALUES (1, 'Gyerek', "
                                   "'850000000%1', '222222222222333333333333')")
                        .arg(i));
    const QStringList f = fields(write(ReturnForm::year2024(), 2024, 3));
    // Code 1 with second code 7: three fields alone.
    EXPECT_TRUE(f.contains(field("0D0001D0350AA", "1")));
    EXPECT_TRUE(f.contains(field("0D0001D0350DA", "1")));
    EXPECT_TRUE(f.contains(field("0D0001D0350EA", "7")));
    EXPECT_FALSE(hasFieldPrefix(f, QStringLiteral("0D0001D0350BA")));
    // Code 0 is written in this variant; no second code after 0 or 2.
    EXPECT_TRUE(f.contains(field("0D0001D0351DA", "0")));
    EXPECT_FALSE(hasFieldPrefix(f, QStringLiteral("0D0001D0351EA")));
    EXPECT_TRUE(f.contains(field("0D0001D0352DA", "2")));
    EXPECT_FALSE(hasFieldPrefix(f, QStringLiteral("0D0001D0352EA")));
    // The fifth dependant starts page 2.
    EXPECT_TRUE(f.contains(field("0D0002D0350BA", "8500000005")));
    // The total is written once in the return, although the dependants now take up two pages.
    EXPECT_EQ(f.filter(QStringLiteral("0B0001D345AA")).size(), 1);
}

TEST_F(MonthlyReturnTest, Row320AboveHundredWritesTheSpouseInstead)
{
    // Puts row 320 on a page and gives its twelve columns their ids; the values follow in run().
    instanceSql(QStringLiteral("INSERT INTO zrk_0608_b (ev, lap, sor) VALUES (2024, 40, 320)"));
    for (int column = 1; column <= 12; ++column)
        instanceSql(QStringLiteral("INSERT INTO zrk_0608_xml (ev, sor, oszlop, eazon) VALUES (2024, 320, %1, "
                                   "'0B0001D320%1')")
                        .arg(column));
    // Removes the person's row 320 before storing the new one, so the second call sees its own
    // value and not that of the first as well.
    const auto run = [this](int column1) {
        instanceSql(QStringLiteral("DELETE FROM zrk_0608_j WHERE szem_id = 1 AND sor = 320"));
        instanceSql(
            QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor, ertek_1, ertek_3) VALUES "
                           "(1, 2024, 3, 1, 320, %1, 9)")
                .arg(column1));
        return fields(write(ReturnForm::year2024(), 2024, 3));
    };
    // 100 is the last value of the ordinary case, and 101 below is the first to bring in the
    // spouse.
    const QStringList ordinary = run(100);
    EXPECT_TRUE(ordinary.contains(field("0B0001D3203", "9")));
    EXPECT_TRUE(ordinary.contains(field("0B0001D3202", "0"))); // a zero that always reaches the receiver
    EXPECT_FALSE(hasFieldPrefix(ordinary, QStringLiteral("0B0001D338")));
    const QStringList spouse = run(101);
    // Column 1 is still written, but the 9 of column 3 gives way to the spouse's tax number and
    // name in row 338.
    EXPECT_TRUE(spouse.contains(field("0B0001D3201", "101")));
    EXPECT_FALSE(hasFieldPrefix(spouse, QStringLiteral("0B0001D3203")));
    EXPECT_TRUE(spouse.contains(field("0B0001D338AA", "8311111111")));
    EXPECT_TRUE(spouse.contains(field("0B0001D338BA", "Kiss Péter")));
}

TEST_F(MonthlyReturnTest, TheMonthsCovidFlagDecidesTheZerosOfItsCells)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_0608_b (ev, lap, sor) VALUES (2024, 50, 387)"));
    for (int column = 1; column <= 12; ++column)
        instanceSql(QStringLiteral("INSERT INTO zrk_0608_xml (ev, sor, oszlop, eazon) VALUES (2024, 387, %1, "
                                   "'0C0001D387%1')")
                        .arg(column));
    // Column 3 gets no value here, so it counts as a zero, and the flag alone decides whether that
    // zero is written.
    instanceSql(QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor, ertek_1) VALUES "
                               "(1, 2024, 3, 1, 387, 5)"));
    // The setting holds one letter for each month, read by position. Twelve of them cover March;
    // the single "X" further down ends before the third position, so March has no flag.
    setting(QStringLiteral("PWCOVID20_2"), QStringLiteral("XXXXXXXXXXXX"));
    EXPECT_TRUE(fields(write(ReturnForm::year2024(), 2024, 3)).contains(field("0C0001D3873", "0")));
    setting(QStringLiteral("PWCOVID20_2"), QStringLiteral("X")); // January's flag alone
    EXPECT_FALSE(hasFieldPrefix(write(ReturnForm::year2024(), 2024, 3), QStringLiteral("0C0001D3873")));
}

} // namespace
