// The yearly totals of a person from their file.
#include "dbadmin/conversion/YearTotalsImport.h"
#include "tests/dbadmin_conversion/ConversionFixture.h"

#include <gtest/gtest.h>

namespace {

using conversiontest::fixedLine;

class YearTotalsImportTest : public conversiontest::ConversionFixture {};

TEST_F(YearTotalsImportTest, EveryFieldReachesItsColumnAndTheSkippedColumnsAreNotRead)
{
    const int person = addPerson(101);
    // Each field holds a value of its own: its start column, as many of its last digits as fit.
    const auto own = [](const conversion::FieldSpec& f) { return f.length >= 3 ? f.start : f.start % 100; };
    // Each pass of the loop lays the line built so far at column 1 and puts one more field over
    // it, so all fields gather in one line. A field of length 2 that started at column 105 would
    // hold 105 % 100 = 5, padded on the left to " 5".
    QString line = fixedLine({{1, QStringLiteral("        101")}});
    for (const conversion::FieldSpec& f : conversion::YearTotalsImport::fields())
        line = fixedLine({{1, line}, {f.start, QString::number(own(f)).rightJustified(f.length, u' ')}});
    // The columns between the fields hold digits that no column may take.
    for (const int gap : {72, 468, 552, 726, 776})
        line[gap - 1] = u'9';

    conversion::YearTotalsImport import(context());
    import.importLine(line);
    // The expected values come from the same field table that built the line, so a field added to
    // the table is covered here without a change.
    for (const conversion::FieldSpec& f : conversion::YearTotalsImport::fields())
        EXPECT_DOUBLE_EQ(
            instanceValue(
                QStringLiteral("SELECT %1 FROM zrk_havih WHERE szem_id = %2").arg(f.column).arg(person))
                .toDouble(),
            own(f))
            << f.column.toStdString();
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_havih WHERE ev = 2009 AND ver IS NULL AND id > 0")),
              1);
}

TEST_F(YearTotalsImportTest, AShortLineLeavesTheLaterFieldsEmptyAndAMissingPersonUsesAnId)
{
    const int person = addPerson(101);
    conversion::YearTotalsImport import(context());
    // This call takes an id itself. The line of the missing person 999 then takes before + 1
    // although it stores no row, and the line of 101 gets before + 2.
    const int before = dm().NextId();
    import.importLine(fixedLine({{1, QStringLiteral("        999")},
                                 { 12,
                                   QStringLiteral("      100.00") }}));
    import.importLine(fixedLine({{1, QStringLiteral("        101")},
                                 {12, QStringLiteral("      100.00")},
                                 { 36,
                                   QStringLiteral("  2500") }}));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havih")), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT id FROM zrk_havih WHERE szem_id = %1").arg(person)),
              before + 2);
    // The queries name no person because the count above has shown that a single row exists.
    EXPECT_DOUBLE_EQ(instanceValue(QStringLiteral("SELECT rend FROM zrk_havih")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(instanceValue(QStringLiteral("SELECT ber FROM zrk_havih")).toDouble(), 2500);
    // A field that the short line does not reach is stored as NULL, not as 0.
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT bernr FROM zrk_havih")).isNull());
    EXPECT_TRUE(instanceValue(QStringLiteral("SELECT kezelo FROM zrk_havih")).isNull());
}

} // namespace
