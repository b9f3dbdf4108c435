// The rows that hang on a person: dependants, standing pay elements and pension fund memberships.
#include "dbadmin/conversion/DependantImport.h"
#include "dbadmin/conversion/FundMembershipImport.h"
#include "dbadmin/conversion/StandingElementImport.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using conversiontest::fixedLine;

// Checks three imports whose rows belong to a person already in the instance: dependants, standing
// pay elements and fund memberships. A test first calls addPerson, then hands fixed-width lines
// carrying that person's number to the import, and finds the rows through the returned internal
// id. Blank optional fields, lines that end early and lines the database refuses are covered along
// the way. Messages the imports report gather in the fixture's told list, so an empty list means
// nothing was refused.
class PersonRecordsImportTest : public conversiontest::ConversionFixture {};

TEST_F(PersonRecordsImportTest, DependantsTakeTheFarBirthDateOf2000AndAnOptionalVersion)
{
    // The lines name the person by number 101, the rows by the id returned here; an import has to
    // translate one into the other.
    const int person = addPerson(101);
    conversion::DependantImport import(context());
    const QString name = QStringLiteral("Kőműves Ödön");
    import.importLine(fixedLine({{1, QStringLiteral("        101")},
                                 {12, name},
                                 {62, QStringLiteral("123456789")},
                                 { 71,
                                   QStringLiteral("        2  1.01") }}));
    import.importLine(fixedLine({{1, QStringLiteral("        101")},
                                 {12, name},
                                 { 71,
                                   QStringLiteral("200506073      ") }}));
    // The name is stored at its full field width of 50 with trailing blanks, so the expected text
    // has to be padded before comparing.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_csp WHERE kod = 2")).toString(),
              name.leftJustified(50, u' '));
    // The piece at 71 is a birth date of eight characters, one digit for kod and six characters
    // for the version. Here the date is blank, and it becomes 2000-01-01, not the 9999-12-31 used
    // for open validity dates elsewhere.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szuldat FROM zrk_csp WHERE kod = 2")).toDate(),
              QDate(2000, 1, 1));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tajszam FROM zrk_csp WHERE kod = 2")).toString(),
              QStringLiteral("123456789"));
    EXPECT_DOUBLE_EQ(instanceValue(QStringLiteral("SELECT ver FROM zrk_csp WHERE kod = 2")).toDouble(), 1.01);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szuldat FROM zrk_csp WHERE kod = 3")).toDate(),
              QDate(2005, 6, 7));
    // Six blanks in the version field give null, but they must be present in the line, as the last
    // check of this test shows.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT ver FROM zrk_csp WHERE kod = 3")).isNull());
    // Counting distinct ids proves two things at once: both rows belong to the person, and they do
    // not share an id.
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_csp WHERE szem_id = %1").arg(person)),
              2);
    // A line that ends before its version stops the run.
    EXPECT_THROW(
        import.importLine(fixedLine({{1, QStringLiteral("        101")}, {71, QStringLiteral("200506073")}})),
        conversion::ConversionError);
}

TEST_F(PersonRecordsImportTest, StandingElementsCarryTheirMonthsAndAnOptionalPercent)
{
    // The lines below split at fixed columns: three characters for the element code at 12, then
    // from 44 three for kezeles, six for the amount, six for the percent and twelve month marks.
    // The text behind the code at 15 is not expected in any column.
    const int person = addPerson(101);
    conversion::StandingElementImport import(context());
    import.importLine(fixedLine({{1, QStringLiteral("        101")},
                                 {12, QStringLiteral("215Nem olvasott szöveg")},
                                 { 44,
                                   QStringLiteral(" 10 25000 12.50IINNNNNNNNNI") }}));
    import.importLine(fixedLine({{1, QStringLiteral("        101")},
                                 {12, QStringLiteral("216")},
                                 { 47,
                                   QStringLiteral("  3000      IIIIIIIIIIII") }}));
    import.importLine(fixedLine({{1, QStringLiteral("        999")}, { 12, QStringLiteral("217") }}));
    // Marks 1, 2, 3 and 12 of "IINNNNNNNNNI" give IINI, which tests both ends of the twelve. In
    // standard SQL a null operand makes the whole concatenation null, so the closing bar also
    // proves that kezelo is filled, though empty.
    EXPECT_EQ(instanceValue(
                  QStringLiteral("SELECT CAST(kezeles AS VARCHAR(3)) || '|' || a1 || a2 || a3 || a12 || '|' "
                                 "|| kezelo FROM zrk_kjt WHERE jogcim = 215"))
                  .toString(),
              QStringLiteral("10|IINI|"));
    EXPECT_DOUBLE_EQ(
        instanceValue(QStringLiteral("SELECT osszeg FROM zrk_kjt WHERE jogcim = 215")).toDouble(), 25000);
    EXPECT_DOUBLE_EQ(instanceValue(QStringLiteral("SELECT szaz FROM zrk_kjt WHERE jogcim = 215")).toDouble(),
                     12.5);
    EXPECT_DOUBLE_EQ(instanceValue(QStringLiteral("SELECT ver FROM zrk_kjt WHERE jogcim = 215")).toDouble(),
                     1.01);
    // A blank percent is stored as null, so it can be told from a percent of zero.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT szaz FROM zrk_kjt WHERE jogcim = 216")).isNull());
    // The two good lines give two rows with keret and hatralek set to 0. The line for number 999,
    // for which no person was added, also ends right after the element code; it must neither throw
    // nor add a row to this person.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kjt WHERE szem_id = %1 AND keret = 0 AND "
                                     "hatralek = 0")
                          .arg(person)),
        2);
}

// The amount must be ten characters wide to fill its field from column 68; "ezerötszáz" has
// exactly ten too, so the refused line differs from a good one in content and not in length. The
// piece at 15 is a four-character fund code followed by a fifteen-character member code.
QString fundLine(const QString& kind, const QString& amount)
{
    return fixedLine({{1, QStringLiteral("        101")},
                      {12, kind},
                      {13, QStringLiteral("01")},
                      {15, QStringLiteral("0042ÁB-123456789012")},
                      {34, QStringLiteral("20090101        ")},
                      {68, amount}});
}

TEST_F(PersonRecordsImportTest, FundMembershipsReadTheKindAndARefusedLineIsToldInElevenMessages)
{
    const int person = addPerson(101);
    conversion::FundMembershipImport import(context());
    // Pairs of the kind in the line and the kind stored: a digit stays as it is, K becomes 1, and
    // a blank gives null, which the query turns into an empty string.
    const std::pair<QString, QString> kinds[] = {{QStringLiteral("2"), QStringLiteral("2")},
                                                 {QStringLiteral("K"), QStringLiteral("1")},
                                                 {QStringLiteral(" "), QString()}};
    for (const auto& [kind, stored] : kinds) {
        // Emptied before each import so that the unfiltered SELECT finds just the row of this
        // round. The row of the last round, with the blank kind, stays for the checks after the
        // loop.
        instanceSql(QStringLiteral("DELETE FROM zrk_ptag"));
        import.importLine(fundLine(kind, QStringLiteral("      1500")));
        EXPECT_EQ(instanceValue(QStringLiteral("SELECT COALESCE(CAST(tip AS VARCHAR(5)), '') FROM zrk_ptag"))
                      .toString(),
                  stored)
            << kind.toStdString();
    }
    // This line is eleven characters long and ends before the kind at column 12; the result is
    // empty text, not a failure.
    EXPECT_EQ(conversion::FundMembershipImport::kindText(QStringLiteral("        101")), QString());
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT CAST(szemely AS VARCHAR(11)) || '|' || jvk || '|' || penztar || "
                                     "'|' || kod || '|' || CAST(rsorsz AS VARCHAR(2)) || '|' || CAST(elso AS "
                                     "VARCHAR(2)) FROM zrk_ptag WHERE szem_id = %1")
                          .arg(person))
            .toString(),
        QStringLiteral("101|01|0042|ÁB-123456789012|0|0"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT belep FROM zrk_ptag")).toDate(), QDate(2009, 1, 1));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kilep FROM zrk_ptag")).toDate(), QDate(9999, 12, 31));
    EXPECT_DOUBLE_EQ(instanceValue(QStringLiteral("SELECT osszeg FROM zrk_ptag")).toDouble(), 1500);
    // Establishes that the three good imports reported nothing, so the messages counted below come
    // from the refused line.
    EXPECT_TRUE(told.isEmpty());

    // An amount that is no number: eleven messages, no row, and the next line is read.
    const QString refused = fundLine(QStringLiteral("K"), QStringLiteral("ezerötszáz"));
    import.importLine(refused);
    import.importLine(fundLine(QStringLiteral("3"), QStringLiteral("       700")));
    // Ends the test if the count is wrong, as the checks below index the list directly. Eleven
    // also shows that the good line after the refused one added no message.
    ASSERT_EQ(told.size(), 11);
    EXPECT_EQ(told.at(0), QString::number(person));
    EXPECT_TRUE(told.at(1).startsWith(QStringLiteral("INSERT INTO zrk_ptag"))) << told.at(1).toStdString();
    EXPECT_EQ(told.at(2), refused);
    // Messages 3 to 8 repeat the values as they were prepared for the row, not as the line spells
    // them: K already appears as 1, and the blank end date as 9999.12.31.
    EXPECT_EQ(told.mid(3, 6), (QStringList{QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("0042"),
                                           QStringLiteral("ÁB-123456789012"), QStringLiteral("2009.01.01"),
                                           QStringLiteral("9999.12.31")}));
    EXPECT_GT(told.at(9).toInt(), 0);
    EXPECT_EQ(told.at(10), QString());
    // One row is left from the loop and one comes from the line with 700; the refused line adds
    // none.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ptag")), 2);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tip FROM zrk_ptag WHERE osszeg = 700")).toInt(), 3);
}

} // namespace
