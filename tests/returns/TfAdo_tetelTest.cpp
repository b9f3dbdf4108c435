/*
 * Drives the window for the yearly certificate lines of employees, from the person list to the
 * collecting run and the editing of single lines. Selecting a person in DBGrid1 loads that
 * person's lines into DBGrid2, and selecting a line there fills the edit fields. The tests check
 * the screen through the driver and the stored result through the fixture's row helper. Init with
 * a year has to come before the window is shown, and a handler for a modal window has to be
 * registered before the button that opens it is pressed.
 */
#include "returns/certificate/TfAdo_tetel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "returns/certificate/TfKifzar_tarolt2.h"
#include "tests/returns/CertificateFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class TfAdo_tetelTest : public testsupport::CertificateFixture {
protected:
    void SetUp() override
    {
        CertificateFixture::SetUp();
        window = std::make_unique<TfAdo_tetel>(WindowContext{module.get(), &dialogs, nullptr, {}});
    }
    // Reads column 1 of the model in display order, so a comparison checks the sorting as well as
    // the members of the list.
    QStringList listedNames(testsupport::WindowDriver& driver)
    {
        auto& grid = driver.get<platform::DataGrid>(QStringLiteral("DBGrid1"));
        QStringList names;
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            names << grid.model()->index(r, 1).data().toString().trimmed();
        return names;
    }
    // Setting the current index makes the window load the person's data as a user's click would;
    // row is a position in the list, not a szem_id.
    void selectPerson(testsupport::WindowDriver& driver, int row)
    {
        auto& grid = driver.get<platform::DataGrid>(QStringLiteral("DBGrid1"));
        grid.setCurrentIndex(grid.model()->index(row, 0));
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TfAdo_tetel> window;
};

TEST_F(TfAdo_tetelTest, TheListChoicesRebuildThePersonListAndTheRunnerFollowsTheScope)
{
    testsupport::WindowDriver driver(*window);
    window->Init(QStringLiteral("2023"));
    driver.show();
    // Á sorts with A here. By plain character codes this name would come after Kovács.
    EXPECT_EQ(listedNames(driver),
              (QStringList{QStringLiteral("Árvíztűrő Tükörfúrógép Őrzője Ödönnéné"),
                           QStringLiteral("Balogh Béla"), QStringLiteral("Kovács Anna")}));
    // The first person listed is selected on opening, and that is szem_id 2.
    EXPECT_EQ(driver.text(QStringLiteral("lSzemId")), QStringLiteral("2"));
    EXPECT_EQ(driver.get<QWidget>(QStringLiteral("DBGrid1")).toolTip(),
              QStringLiteral("3 kiválasztott dolgozó"));
    driver.press(QStringLiteral("rbEvvege"));
    EXPECT_EQ(listedNames(driver), (QStringList{QStringLiteral("Árvíztűrő Tükörfúrógép Őrzője Ödönnéné"),
                                                QStringLiteral("Kovács Anna")}));
    driver.press(QStringLiteral("rbMindenki"));
    EXPECT_EQ(listedNames(driver).size(), 3);
    EXPECT_FALSE(driver.isShown(QStringLiteral("bNyilatkozat")));
    EXPECT_TRUE(driver.get<QPushButton>(QStringLiteral("bGyujtes")).isEnabled());

    // "Gyüjtés" for the selected person only, then for all listed persons.
    setRule(1, QStringLiteral("o1 = elem(100-199)"));
    // Position 2 is Kovács Anna, whose szem_id is 1.
    selectPerson(driver, 2);
    // The press blocks until the modal window closes, so the handler must be waiting beforehand.
    // The first bOk starts the run and the second, after the "Kész" text, closes the window.
    testsupport::whenModalOpens([](QWidget& runner) {
        EXPECT_EQ(runner.windowTitle(), QStringLiteral("2023/M30-as nyomtatvány gyűjtése"));
        testsupport::WindowDriver r(runner);
        r.press(QStringLiteral("bOk"));
        EXPECT_EQ(r.text(QStringLiteral("lSzemely")), QStringLiteral("Kész"));
        EXPECT_EQ(r.text(QStringLiteral("lHatra")), QStringLiteral("Végzett"));
        r.press(QStringLiteral("bOk"));
    });
    driver.press(QStringLiteral("bGyujtes"));
    // The text starts with the month and goes on with the amounts, so 612346 is o1. Person 2 must
    // still have no row because only the selected person was collected.
    EXPECT_EQ(row(1, 1), QStringLiteral("0 612346 0 0 0"));
    EXPECT_EQ(row(2, 1), QString());
    driver.press(QStringLiteral("rbOsszes"));
    testsupport::whenModalOpens([](QWidget& runner) {
        testsupport::WindowDriver r(runner);
        r.press(QStringLiteral("bOk"));
        r.press(QStringLiteral("bOk"));
    });
    driver.press(QStringLiteral("bGyujtes"));
    EXPECT_EQ(row(2, 1), QStringLiteral("0 400000 0 0 0"));
}

TEST_F(TfAdo_tetelTest, EditingOneLineSavesOnlyTheColumnsItTakesAndMegsemRestoresTheStoredValues)
{
    testsupport::WindowDriver driver(*window);
    window->Init(QStringLiteral("2023"));
    driver.show();
    selectPerson(driver, 2); // Kovács Anna
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    auto& lines = driver.get<QTableWidget>(QStringLiteral("DBGrid2"));
    ASSERT_EQ(lines.rowCount(), 5);
    lines.setCurrentCell(0, 0);
    // The selected line decides which fields can be filled: this one takes a month but no third
    // amount.
    EXPECT_FALSE(driver.get<QLineEdit>(QStringLiteral("eO3")).isEnabled());
    EXPECT_TRUE(driver.get<QLineEdit>(QStringLiteral("eHo")).isEnabled());
    EXPECT_FALSE(driver.isShown(QStringLiteral("bRendben")));

    driver.type(QStringLiteral("eO1"), QStringLiteral("3600000"));
    EXPECT_TRUE(window->isEditing());
    // The person list is locked during an edit, so the typed values cannot end up with another
    // person.
    EXPECT_FALSE(driver.get<QWidget>(QStringLiteral("DBGrid1")).isEnabled());
    driver.press(QStringLiteral("bMegsem"));
    EXPECT_FALSE(window->isEditing());
    // The field shows 0 for a line that has no stored row; the empty row text below confirms that
    // cancelling created none.
    EXPECT_EQ(driver.text(QStringLiteral("eO1")), QStringLiteral("0"));
    EXPECT_EQ(row(1, 1), QString());

    driver.type(QStringLiteral("eO1"), QStringLiteral("3600000"));
    driver.type(QStringLiteral("eHo"), QStringLiteral("12"));
    // setText gets past the disabled state of the field, which typing would not. The saved row
    // must still hold 0 there, so saving goes by the columns of the line and not by what the
    // fields contain.
    driver.get<QLineEdit>(QStringLiteral("eO3")).setText(QStringLiteral("999"));
    driver.press(QStringLiteral("bRendben"));
    EXPECT_EQ(row(1, 1), QStringLiteral("12 3600000 0 0 0"));
    // Saving reloads the lines, and the selection has to stay on the edited one.
    EXPECT_EQ(lines.currentRow(), 0);
    EXPECT_EQ(lines.item(0, 3)->text(), QStringLiteral("3600000"));

    // Line 653 hints at the arrears it holds.
    lines.setCurrentCell(3, 0);
    // The amount is stored negative; the hint drops the sign, so -1500 reads as 1500 Ft.
    driver.type(QStringLiteral("eO2"), QStringLiteral("-1500"));
    driver.press(QStringLiteral("bRendben"));
    EXPECT_EQ(driver.get<QLineEdit>(QStringLiteral("eO2")).toolTip(),
              QStringLiteral("A dolgozó 1500 Ft adóhátraléka van"));

    // Only the filled lines once the person has rows.
    driver.press(QStringLiteral("cbKitoltott"));
    // Two lines were saved above, at positions 0 and 3, so two of the five remain.
    EXPECT_EQ(lines.rowCount(), 2);
    testsupport::saveWindowSample(*window, QStringLiteral("TfAdo_tetel_lines"));
}

TEST_F(TfAdo_tetelTest, TheBroughtOverMarkIsWrittenOnlyWhenTheClerkChangesIt)
{
    // Person 3 is Balogh Béla, at position 1 of the list.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET hozott = 'I' WHERE szem_id = 3"));
    testsupport::WindowDriver driver(*window);
    window->Init(QStringLiteral("2023"));
    driver.show();
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    selectPerson(driver, 1); // Balogh Béla, marked
    EXPECT_TRUE(driver.get<QCheckBox>(QStringLiteral("cbHozott")).isChecked());
    selectPerson(driver, 2);
    EXPECT_FALSE(driver.get<QCheckBox>(QStringLiteral("cbHozott")).isChecked());
    // Moving between persons changes the check box from code, which must not count as a change by
    // the clerk. Counting the values that are not NULL would also reveal an 'N' written for the
    // unmarked person.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE hozott IS NOT NULL")), 1);
    driver.press(QStringLiteral("cbHozott"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT hozott FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("I"));
}

TEST_F(TfAdo_tetelTest, The2053FileNeedsASelectedPerson)
{
    testsupport::WindowDriver driver(*window);
    // The list is empty for 2016. Collecting is disabled then, while the 2053 button can still be
    // pressed and answers with a warning.
    window->Init(QStringLiteral("2016"));
    driver.show();
    EXPECT_TRUE(listedNames(driver).isEmpty());
    EXPECT_FALSE(driver.get<QPushButton>(QStringLiteral("bGyujtes")).isEnabled());
    driver.press(QStringLiteral("bSzt1253"));
    // A fatal assertion, because at(0) below may not be called on an empty list.
    ASSERT_EQ(dialogs.texts(platform::DialogKind::Warning).size(), 1);
    EXPECT_TRUE(dialogs.texts(platform::DialogKind::Warning)
                    .at(0)
                    .contains(QStringLiteral("Nincs kiválasztott dolgozó")));
}

} // namespace
