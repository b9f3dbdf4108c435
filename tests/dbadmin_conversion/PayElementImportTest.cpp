// The pay-element master from its file: the rebuilt flag texts, the recoded bases and one whole row.
#include "dbadmin/conversion/PayElementImport.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <gtest/gtest.h>

namespace {

using conversion::PayElementImport;
using conversiontest::fixedLine;

// The positions (from 1) that hold the letter.
QList<int> positionsOf(const QString& flags, QChar letter)
{
    // Positions count from 1, as codes and columns do, while the string index counts from 0; hence
    // the i + 1 below.
    QList<int> positions;
    for (qsizetype i = 0; i < flags.size(); ++i) {
        if (flags.at(i) == letter)
            positions << static_cast<int>(i + 1);
    }
    return positions;
}

TEST(PayElementFlags, TimeCodesMapToThePositionsOfTheCurrentCodes)
{
    struct Case {
        const char* list;
        QList<int> positions;
    } cases[] = {
        {"", {}},
        {"1,22,44", {10, 42}},
        {" 1,2,3,9,10 ", {10, 11, 12, 19, 21}},
        {"20,21,33,38,41", {31, 41, 81, 86, 93}},
        {"42,43,45,46", {42, 45, 46, 89}},
        {"47,100,0", {}}, // no position beyond the table
        {"05,7", {16}},   // 05 is not the code 5
        {"5, 7", {14}},   // a blank beside the comma hides the code
    };
    for (const Case& c : cases) {
        const QString flags = PayElementImport::timeCodeFlags(QString::fromLatin1(c.list));
        // The length is a fatal check because the counts below are worked out from 100.
        ASSERT_EQ(flags.size(), 100);
        EXPECT_EQ(positionsOf(flags, u'I'), c.positions) << c.list;
        EXPECT_EQ(flags.count(u'N'), 100 - c.positions.size()) << c.list;
    }
}

// Here a code is its own position, so 250 sets the last letter and 251 has no place and is
// dropped. Unset positions hold an underscore, not the N of the time codes. Codes are compared as
// text, so "05" sets nothing.
TEST(PayElementFlags, ElementCodesSetTheirOwnPositions)
{
    struct Case {
        const char* list;
        QList<int> positions;
    } cases[] = {{"5,250", {5, 250}}, {"05,7", {7}}, {"5, 7", {5}}, {"", {}}, {"1,251,250", {1, 250}}};
    for (const Case& c : cases) {
        const QString flags = PayElementImport::elementCodeFlags(QString::fromLatin1(c.list));
        ASSERT_EQ(flags.size(), 250);
        EXPECT_EQ(positionsOf(flags, u'I'), c.positions) << c.list;
        EXPECT_EQ(flags.count(u'_'), 250 - c.positions.size()) << c.list;
    }
}

// The 21 old flags keep their places except the fourteenth, which takes a copy of the sixth: in
// the first case F stands where N was. Position 22 is a fixed I, and 23 to 30 are underscores.
// Blank or missing old flags also become underscores, so an empty text still gives thirty
// characters.
TEST(PayElementFlags, OldFlagsAreRearrangedIntoThirty)
{
    struct Case {
        const char* old;
        const char* flags;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMFOPQRSTUI________"},
        {"I N  I", "I_N__I_______I_______I________"},
        {"", "_____________________I________"},
    };
    for (const Case& c : cases) {
        const QString flags = PayElementImport::elementFlags(QString::fromLatin1(c.old));
        EXPECT_EQ(flags.size(), 30) << c.old;
        EXPECT_EQ(flags, QString::fromLatin1(c.flags)) << c.old;
    }
}

// Bases 0 to 8 move up by one, 10 becomes 11 and 19 becomes 15, while the others listed stay.
// Since 8 and 9 both end as 9, the old value can't be recovered. Recoding must also happen once: a
// second pass would turn 0, now 1, into 2.
TEST(PayElementFlags, CalculationBasesAreRecoded)
{
    const std::pair<int, int> cases[] = {{0, 1},   {1, 2},   {7, 8},   {8, 9},   {9, 9},   {10, 11},
                                         {11, 11}, {12, 12}, {13, 13}, {19, 15}, {20, 20}, {-1, -1}};
    for (const auto& [old, current] : cases)
        EXPECT_EQ(PayElementImport::calculationBase(old), current) << old;
}

class PayElementImportTest : public conversiontest::ConversionFixture {};

// The percentage and the tax base are parameters because the tests vary them. They must keep their
// widths of six columns and one, since the next fields start at 49 and 269.
QString elementLine(const QString& percent, const QString& taxBase)
{
    return fixedLine({{1, QStringLiteral("101")},
                      {4, QStringLiteral("Éjszakai pótlék őrzésért")},
                      {34, QStringLiteral(" 10")},
                      {37, QStringLiteral(" 1")},
                      {39, QStringLiteral(" 4")},
                      {41, QStringLiteral(" 8")},
                      {43, percent},
                      {49, QStringLiteral("  5000")},
                      {55, QStringLiteral("1,22,44")},
                      {175, QStringLiteral("5,250")},
                      {235, QStringLiteral("ABCDEFGHIJKLMNOPQRSTU")},
                      {265, QStringLiteral(" 2")},
                      {267, QStringLiteral("1")},
                      {268, taxBase},
                      {269, QStringLiteral("   1200")},
                      {283, QStringLiteral("IN")},
                      {285, QStringLiteral("  1  2  3  4")},
                      {297, QStringLiteral(" 11 12 13 14")},
                      {309, QStringLiteral("86111    52911    ")},
                      {337, QStringLiteral("  1.01")},
                      {583, QStringLiteral(" 123 124 125 126")}});
}

// The first line fills nearly every kind of field; the second gives little more than a code, a
// base and a tax base, which shows what blank fields turn into.
TEST_F(PayElementImportTest, ALineBecomesOnePayElementWithItsRecodedValues)
{
    PayElementImport import(context());
    import.importLine(elementLine(QStringLiteral(" 12.50"), QStringLiteral("0")));
    import.importLine(fixedLine({{1, QStringLiteral("102")},
                                 {41, QStringLiteral("19")},
                                 { 268,
                                   QStringLiteral("3") }}));

    const auto value = [this](const char* column, int code = 101) {
        return instanceValue(QStringLiteral("SELECT %1 FROM zrk_jt WHERE jogcim = %2")
                                 .arg(QString::fromLatin1(column))
                                 .arg(code));
    };
    // The name field is thirty columns wide, from 4 to 33, and is stored with its trailing blanks.
    EXPECT_EQ(value("nev").toString(), QStringLiteral("Éjszakai pótlék őrzésért      "));
    EXPECT_EQ(value("kezeles").toInt(), 10);
    EXPECT_EQ(value("szmod").toInt(), 4);
    // The line holds base 8, which is recoded to 9.
    EXPECT_EQ(value("szalap").toInt(), 9);
    EXPECT_DOUBLE_EQ(value("szszaz").toDouble(), 12.5);
    EXPECT_EQ(value("szossz").toInt(), 5000);
    EXPECT_EQ(positionsOf(value("idoadat").toString(), u'I'), (QList<int>{10, 42}));
    EXPECT_EQ(positionsOf(value("jogcok").toString(), u'I'), (QList<int>{5, 250}));
    EXPECT_EQ(value("dio").toString(), QStringLiteral("ABCDEFGHIJKLMFOPQRSTUI________"));
    EXPECT_EQ(value("forras").toInt(), 2);
    // The tax base is stored one higher than it is written: 0 gives 1, and 3 gives 4 in the second
    // line.
    EXPECT_EQ(value("adalap").toInt(), 1);
    EXPECT_EQ(value("adcsok").toInt(), 1200);
    // A blank text field is stored as blanks of its full width, not as null or an empty text.
    EXPECT_EQ(value("stat").toString(), QString(10, u' '));
    // The two characters from column 283 are separate flags; joining them checks both values and
    // their order.
    EXPECT_EQ(value("hs16").toString() + value("hs9").toString(), QStringLiteral("IN"));
    // Two values in one check: ki4 is 4, the last of the three-column numbers from 285, and n14 is
    // 14, the last of those from 297, so 4 * 100 + 14 = 414.
    EXPECT_EQ(value("ki4").toInt() * 100 + value("n14").toInt(), 414);
    // Two account numbers of nine columns stand side by side from 309, and this one must end
    // before 52911.
    EXPECT_EQ(value("szla").toString(), QStringLiteral("86111    "));
    // The line says 1.01 and the stored version is the whole number 1.
    EXPECT_EQ(value("ver").toInt(), 1);
    EXPECT_EQ(value("ev").toInt(), 2009);
    // The last of four four-column numbers from 583, so a wrong width in any of them would show
    // here.
    EXPECT_EQ(value("g084").toInt(), 126);
    EXPECT_EQ(value("cru").toString(), QStringLiteral("7"));
    EXPECT_TRUE(value("id").toInt() > 0);

    // A blank percentage stores 0, base 19 becomes 15, tax base 3 is stored as 4, a blank version none.
    EXPECT_DOUBLE_EQ(value("szszaz", 102).toDouble(), 0);
    EXPECT_EQ(value("szalap", 102).toInt(), 15);
    EXPECT_EQ(value("adalap", 102).toInt(), 4);
    EXPECT_TRUE(value("ver", 102).isNull());
    EXPECT_EQ(value("idoadat", 102).toString(), QString(100, u'N'));
}

// Both bases are recoded from a number, so a blank one has nothing to start from and is refused,
// whereas a blank percentage is taken as 0.
TEST_F(PayElementImportTest, ABlankTaxBaseOrCalculationBaseStopsTheRun)
{
    PayElementImport import(context());
    // The first line lacks the tax base. The second, with code 103, has a tax base but no
    // calculation base. The same import object goes on to the second line after the first has
    // thrown.
    for (const QString& line : {elementLine(QStringLiteral(" 12.50"), QStringLiteral(" ")),
                                fixedLine({{1, QStringLiteral("103")}, {268, QStringLiteral("1")}})}) {
        try {
            import.importLine(line);
            ADD_FAILURE() << line.toStdString();
        } catch (const conversion::ConversionError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("nem egész szám"))) << e.message().toStdString();
        }
    }
    // Neither line may leave a row behind, not even a partly filled one.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jt WHERE jogcim IN (101, 103)")), 0);
}

} // namespace
