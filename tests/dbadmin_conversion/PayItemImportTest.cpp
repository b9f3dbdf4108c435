// Pay items from their file, attached to the persons that the person file made.
#include "dbadmin/conversion/PayItemImport.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <gtest/gtest.h>

namespace {

using conversiontest::fixedLine;

class PayItemImportTest : public conversiontest::ConversionFixture {};

// The number must be eleven characters, for columns 2 to 12, and the percentage six, from 81. Most
// other fields touch without a separator: "  3 20 4  2" is fokifsz 3, kezeles 20, honap 4 and
// kifsz 2.
QString itemLine(const QString& number, const QString& percent)
{
    return fixedLine({{1, QStringLiteral("A")},
                      {2, number},
                      {13, QStringLiteral("  3 20 4  2")},
                      {30, QStringLiteral("101 1234.50    0.00")},
                      {49, QStringLiteral("  100.00")},
                      {81, percent},
                      {103, QStringLiteral("1    42KT-01   ")},
                      {142, QStringLiteral("M-0007 7")},
                      {154, QStringLiteral("200911")}});
}

// The same person is given once with leading zeros and once with leading blanks. Both must find
// person 101, so the number is compared by value and not as text.
TEST_F(PayItemImportTest, AnItemOfAKnownPersonIsStoredForThePerson)
{
    const int person = addPerson(101);
    conversion::PayItemImport import(context());
    import.importLine(itemLine(QStringLiteral("00000000101"), QStringLiteral("  12.5")));
    import.importLine(itemLine(QStringLiteral("        101"), QStringLiteral("      ")));

    platform::Query q(
        dm().adoPeldany,
        QStringLiteral("SELECT szem_id, ab, szemely, fokifsz, kezeles, honap, kifsz, jogcim, osszeg, "
                       "keret, hatralek, szazalek, elojel, partner, d3, munkaszam, kezelo, dnap, ev, "
                       "ver, cru FROM zrk_jogc ORDER BY id"));
    // Ordering by id puts the item imported first in front, as ids are handed out in rising order;
    // the checks below rely on that.
    q.open();
    // A fatal check: without two rows the field reads and the step to the second row would mean
    // nothing.
    ASSERT_EQ(q.recordCount(), 2);
    // The item is tied to the person by the id that addPerson() returned, while szemely keeps the
    // number 101 from the file.
    EXPECT_EQ(q.field(QStringLiteral("szem_id")).asInt(), person);
    EXPECT_EQ(q.field(QStringLiteral("ab")).asString(), QStringLiteral("A"));
    EXPECT_EQ(q.field(QStringLiteral("szemely")).asInt(), 101);
    EXPECT_EQ(q.field(QStringLiteral("fokifsz")).asInt(), 3);
    EXPECT_EQ(q.field(QStringLiteral("kezeles")).asInt(), 20);
    EXPECT_EQ(q.field(QStringLiteral("honap")).asInt(), 4);
    EXPECT_EQ(q.field(QStringLiteral("kifsz")).asInt(), 2);
    EXPECT_EQ(q.field(QStringLiteral("jogcim")).asInt(), 101);
    // The nineteen characters from column 30 are the code 101 and two amounts of eight columns, "
    // 1234.50" and "    0.00".
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("osszeg")).value().toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("keret")).value().toDouble(), 0);
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("hatralek")).value().toDouble(), 100);
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("szazalek")).value().toDouble(), 12.5);
    EXPECT_EQ(q.field(QStringLiteral("elojel")).asInt(), 1);
    // From column 103 the sign 1, the partner "    42" and the text "KT-01   " follow each other
    // directly. The text keeps its trailing blanks.
    EXPECT_EQ(q.field(QStringLiteral("partner")).asInt(), 42);
    EXPECT_EQ(q.field(QStringLiteral("d3")).asString(), QStringLiteral("KT-01   "));
    EXPECT_EQ(q.field(QStringLiteral("munkaszam")).asString(), QStringLiteral("M-0007"));
    EXPECT_EQ(q.field(QStringLiteral("kezelo")).asInt(), 7);
    EXPECT_EQ(q.field(QStringLiteral("dnap")).asInt(), 200911);
    EXPECT_EQ(q.field(QStringLiteral("ev")).asInt(), 2009);
    EXPECT_EQ(q.field(QStringLiteral("ver")).asInt(), 1);
    EXPECT_EQ(q.field(QStringLiteral("cru")).asString(), QStringLiteral("7"));
    q.next();
    // A blank percentage is stored as null here, so it stays distinct from a written 0.
    EXPECT_TRUE(q.field(QStringLiteral("szazalek")).value().isNull());
    EXPECT_TRUE(told.isEmpty());
}

// An unknown person and an unreadable number are handled differently. The first is reported and
// the run goes on with the next line; the second throws and stops it.
TEST_F(PayItemImportTest, AnItemOfAMissingPersonIsReportedAndNotStored)
{
    addPerson(101);
    conversion::PayItemImport import(context());
    import.importLine(itemLine(QStringLiteral("        555"), QStringLiteral("  12.5")));
    import.importLine(itemLine(QStringLiteral("        555"), QStringLiteral("      ")));
    // Each line gives its own message, even when the same number is missing twice. The number
    // appears as cut from the line, with its leading blanks.
    EXPECT_EQ(told, (QStringList{QStringLiteral("Baj van!!:        555"),
                                 QStringLiteral("Baj van!!:        555")}));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 0);

    // "12x" is no number, so no person can be looked up for it; the error names the field instead
    // of reporting a missing person.
    try {
        import.importLine(itemLine(QStringLiteral("     12x   "), QStringLiteral("      ")));
        ADD_FAILURE();
    } catch (const conversion::ConversionError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("törzsszám"))) << e.message().toStdString();
    }
}

} // namespace
