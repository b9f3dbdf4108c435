// The entry data sheet on both engines: the year's template with the person's entries, the columns a
// row cannot take, and an accept that inserts once and updates after.
#include "personnel/presets/EntrySheet.h"
#include "personnel/presets/SheetTemplate.h"

#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

class EntrySheetTest : public testsupport::SessionFixture {};

TEST_F(EntrySheetTest, AYearGetsItsTemplateAtTheFirstReadOnly)
{
    EntrySheet sheet(dm().adoPeldany, QStringLiteral("7"));
    const QList<EntrySheetRow> rows = sheet.rows(1, 2031);
    ASSERT_GT(rows.size(), 0);
    EXPECT_EQ(rows.first().code, QStringLiteral("01."));
    EXPECT_EQ(sheet.ensureTemplate(2031), 0);
    EXPECT_EQ(sheet.rows(1, 2031).size(), rows.size());
    // The year holds the rows of both sheets; the entry sheet shows its own.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_belap0")), SheetTemplate::rows().size());
    EXPECT_EQ(rows.size(), SheetTemplate::entryCodes().size());
}

// The one template of a year serves both sheets: whichever reads the year first writes the whole set,
// and a year written before the set grew gains the missing rows once, "01." with the columns the
// leaver sheet fills, while the rows it had keep their texts.
TEST_F(EntrySheetTest, AnOlderYearsTemplateGainsTheMissingRowsOnce)
{
    instanceSql(QStringLiteral("DELETE FROM zrk_belap0"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_belap0 (ev, sor, szoveg, sorrend, lehet_a, lehet_b, lehet_c, lehet_d, lehet_e, "
        "lehet_f, lehet_ho) VALUES (2023, '01.', 'Saját szöveg', 1, 'I', 'I', 'N', 'N', 'N', 'N', 'N'), "
        "(2023, '08.', 'Szabadság', 8, 'N', 'N', 'I', 'N', 'N', 'N', 'N')"));
    const int missing = int(SheetTemplate::rows().size()) - 2;
    EXPECT_EQ(SheetTemplate::ensure(dm().adoPeldany, 2023), missing);
    EXPECT_EQ(SheetTemplate::ensure(dm().adoPeldany, 2023), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_belap0 WHERE ev = 2023")),
              SheetTemplate::rows().size());
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szoveg FROM zrk_belap0 WHERE ev = 2023 AND sor = '01.'"))
                  .toString(),
              QStringLiteral("Saját szöveg"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT lehet_c || lehet_ho FROM zrk_belap0 WHERE ev = 2023 AND "
                                           "sor = '01.'"))
                  .toString(),
              QStringLiteral("II"));
    for (const char* leaverRow : {"28.", "611.", "65.", "901.", "911."})
        EXPECT_EQ(
            instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_belap0 WHERE ev = 2023 AND sor = '%1'")
                              .arg(QString::fromLatin1(leaverRow))),
            1)
            << leaverRow;
    EntrySheet sheet(dm().adoPeldany, QStringLiteral("7"));
    EXPECT_EQ(sheet.rows(1, 2023).size(), SheetTemplate::entryCodes().size());
}

TEST_F(EntrySheetTest, TemplateRowsCarryTheEntriesOfTheirYear)
{
    instanceSql(QStringLiteral("DELETE FROM zrk_belap0"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_belap0 (ev, sor, szoveg, sorrend, lehet_a, lehet_b, lehet_c, lehet_d, "
        "lehet_ho) VALUES (2024, '02.', 'Napok', 2, 'N', 'N', 'I', 'I', 'N'), "
        "(2024, '01.', 'Jövedelem', 1, 'I', 'N', 'N', 'N', 'I'), "
        "(2025, '01.', 'Jövedelem', 1, 'I', 'I', 'N', 'N', 'I')"));
    EntrySheet sheet(dm().adoPeldany, QStringLiteral("7"));
    sheet.store(1, 2024, QStringLiteral("01."), {QStringLiteral("150000"), QString(), QString(), QString()},
                QStringLiteral("2"));
    sheet.store(1, 2024, QStringLiteral("01."), {QStringLiteral("180000"), QString(), QString(), QString()},
                QStringLiteral("3"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_belap WHERE szem_id = 1")), 1);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT cru FROM zrk_belap")).toString(), QStringLiteral("7"));

    // The year's template gains the shared rows it lacks; its own two rows keep their columns.
    const QList<EntrySheetRow> rows = sheet.rows(1, 2024);
    ASSERT_EQ(rows.size(), SheetTemplate::entryCodes().size());
    EXPECT_EQ(rows[0].code, QStringLiteral("01."));
    EXPECT_TRUE(rows[0].entered);
    EXPECT_EQ(rows[0].amounts[0], QStringLiteral("180000"));
    EXPECT_EQ(rows[0].amounts[1], QStringLiteral("0")); // cleared amounts store zeros
    EXPECT_EQ(rows[0].month, QStringLiteral("3"));
    EXPECT_FALSE(rows[0].fillable[1]);
    EXPECT_TRUE(rows[0].monthFillable);
    EXPECT_FALSE(rows[1].entered);
    EXPECT_EQ(rows[1].amounts[2], QString());
    EXPECT_FALSE(rows[1].fillable[0]);
    EXPECT_FALSE(rows[1].monthFillable);

    // The next year shows its own template and no entry; the earlier year's entry stays.
    const QList<EntrySheetRow> next = sheet.rows(1, 2025);
    ASSERT_EQ(next.size(), SheetTemplate::entryCodes().size());
    EXPECT_FALSE(next[0].entered);
    EXPECT_EQ(EntrySheet::statusText(false), QStringLiteral("Nem választható"));
    EXPECT_EQ(EntrySheet::statusText(true), QStringLiteral("*"));
}

} // namespace
