/*
 * Drives the window that edits the collecting rules of the yearly return lines, through its named
 * controls and a seeded zrk_ado_gyf table. Each test calls Init with a year before the window is
 * shown, and Init decides which lines are loaded. The rule helper reads the stored text straight
 * from the database, so a test can tell what is on the screen from what has been saved. Answers to
 * questions come from the scripted dialogs and must be queued before the button is pressed.
 */
#include "returns/annual/TfAdo_gyf.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class TfAdo_gyfTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_ado_gyf (id, ev, tipus, sor, sorrend, megjelen_sor, szoveg, m1_kell, m2_kell, "
            "ho_kell, gyujtes) VALUES "
            "(1, 2022, 'M30', 1, 1, '1.', 'Bér 2022', 'I', 'N', 'N', 'régi bér'), "
            "(2, 2022, 'M30', 9921, 2, '21.', 'Egyéb 2022', 'N', 'N', 'N', 'egyéb ''2022'''), "
            "(11, 2023, 'M30', 1, 1, '1.', 'Bér', 'I', 'I', 'I', 'bér'), "
            "(12, 2023, 'M30', 21, 2, '21.', 'Egyéb', 'N', 'N', 'N', ''), "
            "(13, 2023, 'M29', 7, 1, '7.', 'M29 sor', 'N', 'I', 'N', 'm29')"));
        // A line with the longest texts the columns take.
        platform::Query longLine(
            dm().adoPeldany,
            QStringLiteral("INSERT INTO zrk_ado_gyf (id, ev, tipus, sor, sorrend, megjelen_sor, "
                           "szoveg, m3_kell, m4_kell, gyujtes) VALUES (14, 2023, 'M30', 9999, 3, "
                           ":label, :text, 'I', 'I', :rule)"));
        // The sample texts are 30 and 27 characters long, so four and twelve repeats give 120 and
        // 324, enough for left to cut exactly 100 and 300. Bound values need no doubled quotes.
        longLine.bind(QStringLiteral("label"), QStringLiteral("9999. Ő"))
            .bind(QStringLiteral("text"),
                  QStringLiteral("Árvíztűrő tükörfúrógép őrzője ").repeated(4).left(100))
            .bind(QStringLiteral("rule"),
                  QStringLiteral("ÁRVÍZTŰRŐ tükörfúrógép 'ű' ").repeated(12).left(300))
            .execSql();
        window = std::make_unique<TfAdo_gyf>(WindowContext{module.get(), &dialogs, nullptr, {}});
    }
    QString rule(int id)
    {
        return instanceValue(QStringLiteral("SELECT gyujtes FROM zrk_ado_gyf WHERE id = %1").arg(id))
            .toString();
    }

    // The window holds a pointer to dialogs, so dialogs is declared first and destroyed last.
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TfAdo_gyf> window;
};

TEST_F(TfAdo_gyfTest, OpeningForAYearShowsThatYearsLinesOfTheFirstType)
{
    testsupport::WindowDriver driver(*window);
    window->Init(QStringLiteral("2023"));
    driver.show();
    auto& grid = driver.get<QTableWidget>(QStringLiteral("DBGrid1"));
    EXPECT_EQ(driver.get<QComboBox>(QStringLiteral("cbTipus")).currentText(), QStringLiteral("M30"));
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.item(0, 2)->text(), QStringLiteral("Bér"));
    grid.setCurrentCell(2, 0);
    EXPECT_EQ(driver.text(QStringLiteral("eGyujtes")).size(), 300);
    testsupport::saveWindowSample(*window, QStringLiteral("TfAdo_gyf_long"));
    grid.setCurrentCell(0, 0);
    EXPECT_EQ(driver.text(QStringLiteral("eGyujtes")), QStringLiteral("bér"));
    EXPECT_EQ(driver.text(QStringLiteral("eOszlop2")), QStringLiteral("I"));
    EXPECT_EQ(driver.text(QStringLiteral("eOszlop3")), QString());
    driver.pick(QStringLiteral("cbTipus"), QStringLiteral("M29"));
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(driver.text(QStringLiteral("eSzoveg")), QStringLiteral("M29 sor"));

    // The same window object is opened again. The second Init must replace the year list and go
    // back from M29 to M30, the only type 2022 has.
    window->close();
    window->Init(QStringLiteral("2022"));
    auto& years = driver.get<QComboBox>(QStringLiteral("cbEv"));
    ASSERT_EQ(years.count(), 1);
    EXPECT_EQ(years.currentText(), QStringLiteral("2022"));
    EXPECT_EQ(grid.item(0, 2)->text(), QStringLiteral("Bér 2022"));
}

TEST_F(TfAdo_gyfTest, TypingEditsTheRuleRendbenStoresItAndMegsemRestoresIt)
{
    testsupport::WindowDriver driver(*window);
    window->Init(QStringLiteral("2023"));
    driver.show();
    EXPECT_FALSE(driver.isShown(QStringLiteral("bRendben")));
    // Typing alone opens the edit. While it is open the year list is locked, so the lines cannot
    // be exchanged under the unsaved text.
    driver.type(QStringLiteral("eGyujtes"), QStringLiteral("új 'bér'"));
    EXPECT_TRUE(window->isEditing());
    EXPECT_TRUE(driver.isShown(QStringLiteral("bMegsem")));
    EXPECT_FALSE(driver.get<QComboBox>(QStringLiteral("cbEv")).isEnabled());
    driver.press(QStringLiteral("bMegsem"));
    EXPECT_EQ(driver.text(QStringLiteral("eGyujtes")), QStringLiteral("bér"));
    // The stored rule is checked as well, since restoring the field would not show a write that
    // had already happened.
    EXPECT_EQ(rule(11), QStringLiteral("bér"));

    driver.get<QTableWidget>(QStringLiteral("DBGrid1")).setCurrentCell(1, 0);
    // The outer spaces are trimmed when the rule is stored, while the inner quotes are kept.
    driver.type(QStringLiteral("eGyujtes"), QStringLiteral("  új 'egyéb'  "));
    driver.press(QStringLiteral("bRendben"));
    EXPECT_FALSE(window->isEditing());
    EXPECT_EQ(rule(12), QStringLiteral("új 'egyéb'"));
    // Storing must leave the selection on the edited line and not jump back to the first one.
    EXPECT_EQ(driver.get<QTableWidget>(QStringLiteral("DBGrid1")).currentRow(), 1);
    EXPECT_EQ(driver.text(QStringLiteral("eGyujtes")), QStringLiteral("új 'egyéb'"));
}

TEST_F(TfAdo_gyfTest, TheTakeOverAsksFirstAndThenShowsTheCopiedRules)
{
    testsupport::WindowDriver driver(*window);
    window->Init(QStringLiteral("2023"));
    driver.show();
    // Queued before the press because the question is asked, and answered, while the press is
    // still running.
    dialogs.answerNo();
    driver.press(QStringLiteral("bAtvetel"));
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm), QStringList{TfAdo_gyf::takeOverQuestion});
    EXPECT_EQ(rule(11), QStringLiteral("bér"));

    dialogs.answerYes();
    driver.press(QStringLiteral("bAtvetel"));
    EXPECT_EQ(rule(11), QStringLiteral("régi bér"));
    EXPECT_EQ(rule(12), QStringLiteral("egyéb '2022'"));
    // Column 8 of the grid shows the rule, so the lines on the screen must be refreshed along with
    // the table.
    EXPECT_EQ(driver.get<QTableWidget>(QStringLiteral("DBGrid1")).item(1, 8)->text(),
              QStringLiteral("egyéb '2022'"));
}

} // namespace
