/*
 * Operates the code table window through its widgets and checks both the display and the rows that
 * reach zrk_kod. Choosing a type selects the page; a key or button then puts that page into a mode
 * such as adding or deleting, and OK carries it out while cancel drops it. Tests start with the
 * window open on type K with a single stored code. Row numbers in the type grid follow the
 * catalogue order, so a change to the catalogue moves them.
 */
#include "reference/codes/Tfkodok.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Owns the window and the driver that presses its widgets. Both are created in SetUp, once the
// session they need exists.
class TfkodokTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Clears the record of open forms, since a test below expects exactly one after the window
        // is opened.
        ResetOpenForms();
        // Inserted before Init so that the window opens with this code already in its grid.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (101, 'K', 1, 'Központ')"));
        window = std::make_unique<Tfkodok>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }
    void TearDown() override
    {
        // The driver was built on the window, so it goes first; the window goes before the session
        // it works in.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    // Looks at the OK button of the numeric page only; the character page has its own, btnOkCh.
    bool okEnabled() { return driver->get<QPushButton>(QStringLiteral("btnOkKifh")).isEnabled(); }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<Tfkodok> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TfkodokTest, AddingANumericCodeChecksTheCodeAsItIsTyped)
{
    EXPECT_EQ(window->currentType(), QStringLiteral("K"));
    EXPECT_EQ(OpenFormCount(), 1);
    QTest::keyClick(&driver->get<QTableWidget>(QStringLiteral("dbgKifh")), Qt::Key_F);
    // Asserted, since the typing below makes sense only in add mode.
    ASSERT_EQ(window->mode(Tfkodok::NumericPage), Tfkodok::Mode::Add);
    EXPECT_FALSE(okEnabled());

    // Code 1 is taken, so its stored name appears and OK stays off.
    driver->type(QStringLiteral("eKod"), QStringLiteral("1"));
    EXPECT_EQ(driver->text(QStringLiteral("eNev")), QStringLiteral("Központ"));
    EXPECT_FALSE(okEnabled());

    // The new text replaces the old, giving code 2 and not 12. As 2 is free, the name shown for
    // code 1 is cleared.
    driver->type(QStringLiteral("eKod"), QStringLiteral("2"));
    EXPECT_TRUE(driver->text(QStringLiteral("eNev")).isEmpty());
    driver->type(QStringLiteral("eNev"), QStringLiteral("Győr"));
    EXPECT_TRUE(okEnabled());
    // "Győr" with four letters is accepted and "Győ" with three is not, so OK can also switch off
    // again while the name is edited.
    driver->type(QStringLiteral("eNev"), QStringLiteral("Győ"));
    EXPECT_FALSE(okEnabled());
    driver->type(QStringLiteral("eNev"), QStringLiteral("Győri telephely"));
    driver->press(QStringLiteral("btnOkKifh"));

    EXPECT_EQ(window->mode(Tfkodok::NumericPage), Tfkodok::Mode::None);
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_kod WHERE tipus = 'K' AND kod = 2 AND nev = 'Győri telephely'")),
              1);
    // The grid has been reloaded after the save: the seeded code plus the new one.
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("dbgKifh")).rowCount(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TfkodokTest, DeletingACodeAndCancellingAnEdit)
{
    // The first press only shows the delete label; the row is removed when OK follows.
    driver->press(QStringLiteral("bTorlesKifh"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("lTorles")));
    driver->press(QStringLiteral("btnMegsemKifh"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("lTorles")));
    // Cancel has left the row in the table, so the same row can be deleted for real below.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod WHERE tipus = 'K'")), 1);

    driver->press(QStringLiteral("bTorlesKifh"));
    driver->press(QStringLiteral("btnOkKifh"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod WHERE tipus = 'K'")), 0);
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("dbgKifh")).rowCount(), 0);
}

TEST_F(TfkodokTest, TheTypeChoosesThePageAndTheHeadingShowsHiddenTypes)
{
    auto& types = driver->get<QTableWidget>(QStringLiteral("dbgTipus"));
    // The visible types in order are K, S, F, B, BA, P, IK and OR, so rows 4, 5 and 7 below are
    // BA, P and OR.
    EXPECT_EQ(types.rowCount(), 8);
    types.setCurrentCell(4, 0); // "Bank kódok"
    EXPECT_EQ(window->currentPage(), Tfkodok::NumericPage);
    EXPECT_EQ(driver->text(QStringLiteral("lHarmadik")), QStringLiteral("Bankszámlaszám"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("eHarmadik")));
    types.setCurrentCell(5, 0); // "Nyugdíjpénztárak"
    EXPECT_EQ(window->currentPage(), Tfkodok::FundPage);
    types.setCurrentCell(7, 0); // "Országkódok"
    EXPECT_EQ(window->currentPage(), Tfkodok::CharacterPage);
    // No country code is stored in this test, so there is nothing to delete.
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("bTorlesCh")).isEnabled());

    // A double click on the heading label brings the hidden types into the grid.
    QTest::mouseDClick(&driver->get<QLabel>(QStringLiteral("lTipus")), Qt::LeftButton);
    EXPECT_EQ(types.rowCount(), 23);
    // A hidden value list is shown on the page that was active.
    types.setCurrentCell(7, 0);
    // J2 has no page of its own. Row 7 was chosen just before so that the character page is the
    // one that must stay.
    types.setCurrentCell(10, 0); // "Típus"
    EXPECT_EQ(window->currentType(), QStringLiteral("J2"));
    EXPECT_EQ(window->currentPage(), Tfkodok::CharacterPage);
}

TEST_F(TfkodokTest, ACharacterCodeIsAddedAndListedByName)
{
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kod (id, tipus, kodch, nev) VALUES (102, 'OR', 'HU', 'Magyarország')"));
    // The type is chosen after the insert, so the page loads with HU present.
    driver->get<QTableWidget>(QStringLiteral("dbgTipus")).setCurrentCell(7, 0);
    driver->press(QStringLiteral("bFelvitelCh"));
    driver->type(QStringLiteral("eKodch"), QStringLiteral("AT"));
    driver->type(QStringLiteral("eNevch"), QStringLiteral("Ausztria"));
    driver->press(QStringLiteral("btnOkCh"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kod WHERE tipus = 'OR'")), 2);
    // Rows of the character page are ordered by name.
    auto& grid = driver->get<QTableWidget>(QStringLiteral("dbgCh"));
    // Austria was added last but comes first, so the grid was sorted again after the save.
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("Ausztria"));
    // A click on a title sorts by that column; a second click sorts descending.
    grid.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("AT"));
    // Bold marks the ascending column and italic the descending one.
    EXPECT_TRUE(grid.horizontalHeaderItem(0)->font().bold());
    grid.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("HU"));
    EXPECT_TRUE(grid.horizontalHeaderItem(0)->font().italic());
}

} // namespace

namespace {

TEST_F(TfkodokTest, DigitFieldsDropOtherKeysAndDownOnTheLastRowAddsNoRow)
{
    auto& grid = driver->get<QTableWidget>(QStringLiteral("dbgKifh"));
    grid.setFocus();
    // Down is pressed on the last row, where an editable grid might append an empty one.
    grid.setCurrentCell(grid.rowCount() - 1, 0);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(window->mode(Tfkodok::NumericPage), Tfkodok::Mode::None);

    driver->press(QStringLiteral("bFelvitelKifh"));
    auto& code = driver->get<QLineEdit>(QStringLiteral("eKod"));
    code.setFocus();
    QTest::keyClicks(&code, QStringLiteral("1a2"));
    EXPECT_EQ(code.text(), QStringLiteral("12"));
    // Backspace is dropped by the digit field just like the letter before it, so "12" stays. In
    // the name field below the same key removes the last character.
    QTest::keyClick(&code, Qt::Key_Backspace);
    EXPECT_EQ(code.text(), QStringLiteral("12"));
    // The name field takes any key.
    auto& name = driver->get<QLineEdit>(QStringLiteral("eNev"));
    QTest::keyClicks(&name, QStringLiteral("Ab1"));
    QTest::keyClick(&name, Qt::Key_Backspace);
    EXPECT_EQ(name.text(), QStringLiteral("Ab"));
}

} // namespace
