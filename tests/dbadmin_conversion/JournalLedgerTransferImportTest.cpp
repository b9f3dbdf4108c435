// The closing journal, the chart of ledger accounts and the transfer targets.
#include "dbadmin/conversion/JournalImport.h"
#include "dbadmin/conversion/LedgerAccountImport.h"
#include "dbadmin/conversion/TransferTargetImport.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using conversiontest::fixedLine;

// The derived class adds nothing but a suite name; context(), the query helpers, addPerson() and
// dm() come from the fixture.
class JournalLedgerTransferImportTest : public conversiontest::ConversionFixture {};

// Neighbouring fields of a journal line share columns, so each must be cut at its own start and
// not after the end of the one before. The first line leaves the date blank and the second fills
// it, which shows both readings of the shared columns.
TEST_F(JournalLedgerTransferImportTest, JournalFieldsAreReadWhereTheyOverlap)
{
    conversion::JournalImport import(context());
    // Columns 7 and 8 belong to the date and to UTS; 39 to 45 to both person tables; the month is the
    // end of the closing number.
    const QString counts = QStringLiteral("      1      2      3      4      5      6      7");
    import.importLine(fixedLine({{1, QStringLiteral("        00042")},
                                 {30, QStringLiteral("     11")},
                                 {39, QStringLiteral("    222")},
                                 {46, QStringLiteral("    333")},
                                 {60, counts.left(28)},
                                 {95, QStringLiteral("    999")},
                                 {116, QStringLiteral("112")},
                                 { 122,
                                   QStringLiteral("Februári zárás, Őry Árpád") }}));
    import.importLine(fixedLine({{1, QStringLiteral("2009030500009")}, { 116, QStringLiteral("  3") }}));

    // Eleven columns are joined into one text so that a single comparison covers the row. In
    // standard SQL a null in a concatenation makes the whole result null, so one column left
    // without a value also fails the comparison.
    const auto row = [this](const QString& where) {
        return instanceValue(
                   QStringLiteral("SELECT CAST(uts AS VARCHAR(9)) || '|' || CAST(ftet AS VARCHAR(9)) || "
                                  "'|' || CAST(kszt AS VARCHAR(9)) || '|' || CAST(kszt2 AS VARCHAR(9)) || "
                                  "'|' || CAST(havi AS VARCHAR(9)) || '|' || CAST(jt AS VARCHAR(9)) || '|' "
                                  "|| CAST(tido AS VARCHAR(9)) || '|' || CAST(jogc AS VARCHAR(9)) || '|' || "
                                  "CAST(fokifsz AS VARCHAR(9)) || '|' || CAST(ho AS VARCHAR(9)) || '|' || "
                                  "CAST(ev AS VARCHAR(9)) FROM zrk_naplo WHERE %1")
                       .arg(where))
            .toString();
    };
    // Columns 7 to 13 hold "  00042", hence 42. The 222 from column 39 appears twice, for kszt and
    // kszt2. The counts from column 60 are seven wide, the first giving jt = 1 and the fourth tido
    // = 4. Closing number 112 ends in 12, which is the month. The year 2009 stands nowhere in this
    // line.
    EXPECT_EQ(row(QStringLiteral("fokifsz = 112")), QStringLiteral("42|11|222|222|333|1|4|999|112|12|2009"));
    // Columns 1 to 8 are blank in the first line, so the date becomes the far date and not null.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT datum FROM zrk_naplo WHERE fokifsz = 112")).toDateTime().date(),
        QDate(9999, 12, 31));
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT megjegyzes FROM zrk_naplo WHERE fokifsz = 112")).toString(),
        QStringLiteral("Februári zárás, Őry Árpád"));
    // A written date lends its day to UTS.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT uts FROM zrk_naplo WHERE fokifsz = 3")).toInt(), 500009);
    // The second line starts with 2009030500009. Columns 1 to 8 give 2009-03-05, and columns 7 to
    // 13 give 0500009, so the day 05 counts in both values.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT datum FROM zrk_naplo WHERE fokifsz = 3")).toDateTime().date(),
        QDate(2009, 3, 5));
    // Both rows must match, so the count is 2 however differently the lines were filled. The id
    // stays null: journal rows get none, unlike the accounts and transfer targets below.
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE id IS NULL AND havih = 0 AND utalas "
                                 "= 0 AND sz_szemtol = 0 AND sz_negyedikig = 0")),
              2);
}

TEST_F(JournalLedgerTransferImportTest, AccountsAndTransferTargetsTakeIdsOfTheirOwn)
{
    conversion::LedgerAccountImport accounts(context());
    accounts.importLine(QStringLiteral("461      Tartozás kötelezettség"));
    accounts.importLine(QStringLiteral("461      Tartozás kötelezettség"));
    // The same line was imported twice and both rows are kept under different ids, so the import
    // doesn't look for duplicates. The account number keeps its nine-character width, including
    // the blanks after 461.
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(DISTINCT id) FROM zrk_pszlatuk WHERE szlaszam = '461      ' "
                                 "AND szoveg = 'Tartozás kötelezettség'")),
              2);

    const int person = addPerson(101);
    conversion::TransferTargetImport targets(context());
    // NextId() hands out an id with each call, so this call itself uses one up; the row expected
    // below is counted from it.
    const int before = dm().NextId();
    targets.importLine(fixedLine({{1, QStringLiteral("00000000999")}, {18, QStringLiteral("Senki")}}));
    targets.importLine(fixedLine({{1, QStringLiteral("00000000101")},
                                  {12, QStringLiteral("999999")},
                                  {18, QStringLiteral("Kőműves Árpád")},
                                  {48, QStringLiteral("9021Győr")},
                                  {72, QStringLiteral("Baross út 1.")},
                                  {102, QStringLiteral("117000001234567800000000Bér")}}));
    // Number 999 belongs to no person, so its line is passed over without an error and just the
    // line of 101 leaves a row.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_utalas")), 1);
    // The id is before + 2, not + 1: one more id is used up before the stored row gets its own,
    // though there is a single row. The code ends at column 11, so the 999999 that follows must
    // not run into it. The postcode is split from the town in "9021Győr", and the account number
    // stops after 24 digits, before "Bér".
    EXPECT_EQ(instanceValue(
                  QStringLiteral("SELECT CAST(kod AS VARCHAR(11)) || '|' || CAST(id AS VARCHAR(11)) || '|' "
                                 "|| CAST(bank AS VARCHAR(2)) || '|' || acimi || '|' || bszam || '|' || "
                                 "cru FROM zrk_utalas WHERE szem_id = %1")
                      .arg(person))
                  .toString(),
              QStringLiteral("101|%1|1|9021|117000001234567800000000|7").arg(before + 2));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_utalas")).toString().trimmed(),
              QStringLiteral("Kőműves Árpád"));
}

} // namespace
