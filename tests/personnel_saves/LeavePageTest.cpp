// The record window's "Szabadságok" page: loading, the computed fields, "Rendben" and the rows shown
// only in the year of leaving, driven through the named controls.
#include "../personnel_record/PersonRows.h"

#include "core/ui/OpenForms.h"
#include "personnel/procedures/PersonnelProcedures.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/record/pages/LeaveSheet.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Opens the person record window and works its leave page through the named controls, checking the
// results in the fields and in zrk_pszab. The page follows the row selected in the list, so a test
// first goes to its person with listRowOf(). Person 1 stays employed through the year, person 2
// leaves in it and person 3 has no leave row, which covers the page's three states. The last test
// needs neither window nor database and checks the arithmetic on plain values.
class LeavePageTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerPersonnelProcedures(procedures); // the record's checks
        ResetOpenForms();
        personrows::insertStaff(dm().adoPeldany);
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (900, 'S1', 1, 'Munkaviszony'), "
            "(901, 'S2', 0, 'Aktív állományú'), (902, 'S3', 1, 'Havibér'), (903, 'S4', 1, 'Férfi'), "
            "(904, 'S5', 1, 'Összevont'), (905, 'S6', 1, 'Igen'), (906, 'BA', 1, 'OTP Bank Nyrt.')"));
        // In max11 the additional days are already included: person 1 has 25, of which potszab is
        // 5. Person 3 is left out on purpose.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_pszab (szem_id, ev, max11, potszab, max12, edk11, edk12, maxbetn, edkbetn, "
            "szabmegvki, kormax, eszab11) VALUES (1, 2024, 25, 5, 0, 10, 0, 15, 2, 3, 25, 25), "
            "(2, 2024, 20, 0, 4, 0, 1, 15, 0, 0, 20, 20)"));
        // The exit falls in the year of the leave rows, which is what brings up the extra fields
        // for person 2.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2024-09-30' WHERE szem_id = 2"));
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        window = std::make_unique<TfSzt1>(windowContext());
        // A failed Init() ends SetUp() here with the driver still null. GoogleTest then skips the
        // test body but still runs TearDown(), where reset() on a null pointer does nothing.
        ASSERT_TRUE(window->Init());
        driver = std::make_unique<testsupport::WindowDriver>(*window);
        driver->show();
        // A control on a hidden tab page is not visible to the window, so shown() depends on this
        // page being the current one.
        driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(EditState::FormsPage);
    }
    void TearDown() override
    {
        // The driver works on the window and goes first; the window goes before the fixture it was
        // built on.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    QString text(const QString& name) { return driver->get<QLineEdit>(name).text(); }
    // Asks whether the control would show along with the window, so the answer does not depend on
    // the window being on screen.
    bool shown(const QString& name) { return driver->get<QWidget>(name).isVisibleTo(window.get()); }
    // Searches by selecting: each row visited is really selected, and the match stays selected for
    // the test to use. That also drops values typed but not stored. If the person is not found the
    // result is -1 and the last row remains selected, hence the ASSERT_GE in the callers.
    int listRowOf(int personId)
    {
        for (int row = 0; row < window->listRowCount(); ++row) {
            window->selectListRow(row);
            if (window->personId() == personId)
                return row;
        }
        return -1;
    }

    platform::ScriptedDialogs dialogs;
    // Declared after dialogs, so it is destroyed first and the override never outlives the object
    // it refers to.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfSzt1> window;
    std::unique_ptr<testsupport::WindowDriver> driver;
};

TEST_F(LeavePageTest, ShowsTheRowWithItsComputedFields)
{
    ASSERT_GE(listRowOf(1), 0);
    EXPECT_EQ(text(QStringLiteral("eMax11")), QStringLiteral("25"));
    // The base is computed, not stored: 25 - 5 = 20. The remainder of this kind is 25 - 10 = 15;
    // the redemption paid comes off the total only.
    EXPECT_EQ(text(QStringLiteral("eAlapSzab")), QStringLiteral("20"));
    EXPECT_EQ(text(QStringLiteral("ePotSzab")), QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("eMarad11")), QStringLiteral("15"));
    // Entitled 25, used 10, redemption paid 3: 12 available.
    EXPECT_EQ(text(QStringLiteral("eMaradFisz")), QStringLiteral("12"));
    // Sick leave is reckoned apart from the paid leave: 15 - 2 = 13.
    EXPECT_EQ(text(QStringLiteral("eMaradBetn")), QStringLiteral("13"));
    // Person 1 does not leave in the year, so the redemption stays hidden even though its 3 days
    // were taken off the total above.
    EXPECT_FALSE(shown(QStringLiteral("eSzabmegvki")));
    EXPECT_FALSE(shown(QStringLiteral("eEszab11")));

    // The person who leaves in the year shows the redemption and the initial days.
    ASSERT_GE(listRowOf(2), 0);
    EXPECT_EQ(text(QStringLiteral("eMax12")), QStringLiteral("4"));
    EXPECT_TRUE(shown(QStringLiteral("eSzabmegvki")));
    EXPECT_TRUE(shown(QStringLiteral("eEszab11")));
    // Leaving does not bring up every field of initial days: this one, for which the inserted row
    // sets no value, stays hidden.
    EXPECT_FALSE(shown(QStringLiteral("eEszab18")));
    testsupport::saveWindowSample(*window, QStringLiteral("TfSzt1_Szabadsagok"));
}

TEST_F(LeavePageTest, RendbenStoresAndAnotherPersonDiscardsTypedValues)
{
    ASSERT_GE(listRowOf(1), 0);
    EXPECT_FALSE(shown(QStringLiteral("btnOkSzab")));
    // The two parts are typed and their sum is stored: 21 + 6 = 27 goes to max11, and the initial
    // days follow to 27 although their field is hidden for this person.
    driver->type(QStringLiteral("eAlapSzab"), QStringLiteral("21"));
    driver->type(QStringLiteral("ePotSzab"), QStringLiteral("6"));
    EXPECT_TRUE(shown(QStringLiteral("btnOkSzab")));
    EXPECT_FALSE(window->editState().isEditing()); // the list stays usable
    driver->press(QStringLiteral("btnOkSzab"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT max11 FROM zrk_pszab WHERE szem_id = 1")), 27);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT potszab FROM zrk_pszab WHERE szem_id = 1")), 6);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT eszab11 FROM zrk_pszab WHERE szem_id = 1")), 27);
    EXPECT_EQ(text(QStringLiteral("eMax11")), QStringLiteral("27"));
    EXPECT_FALSE(shown(QStringLiteral("btnOkSzab")));

    // Typed but not confirmed. Going to person 2 and back reloads the row, so the stored 10
    // returns and the 9 is lost.
    driver->type(QStringLiteral("eEdk11"), QStringLiteral("9"));
    ASSERT_GE(listRowOf(2), 0);
    ASSERT_GE(listRowOf(1), 0);
    EXPECT_EQ(text(QStringLiteral("eEdk11")), QStringLiteral("10"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT edk11 FROM zrk_pszab WHERE szem_id = 1")), 10);
}

// With no row to update, the button must neither insert one nor raise a message.
TEST_F(LeavePageTest, APersonWithoutARowShowsEmptyFieldsAndStoresNothing)
{
    ASSERT_GE(listRowOf(3), 0);
    EXPECT_EQ(text(QStringLiteral("eMax11")), QString());
    driver->type(QStringLiteral("eMax12"), QStringLiteral("3"));
    driver->press(QStringLiteral("btnOkSzab"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_pszab WHERE szem_id = 3")), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(LeaveSheetFigures, AvailableDaysAndPaidTotals)
{
    LeaveSheet::Values v;
    // Columns not listed here, such as max12, add nothing to the totals.
    v.columns = {{QStringLiteral("max11"), 25},   {QStringLiteral("edk11"), 10},
                 {QStringLiteral("max14"), 4},    {QStringLiteral("edk14"), 1},
                 {QStringLiteral("max18"), 9},    {QStringLiteral("szabmegvki"), 3},
                 {QStringLiteral("maxbetn"), 15}, {QStringLiteral("edkbetn"), 15}};
    const LeaveSheet::Figures f = LeaveSheet::figures(v);
    EXPECT_EQ(f.available.value(11), 15);
    EXPECT_EQ(f.available.value(14), 3);
    // Entitled 25 + 4 = 29 and used 10 + 1 = 11; the 9 days of kind 18 stay out. Less the 3 days
    // redeemed, 29 - 11 - 3 = 15 are available.
    EXPECT_EQ(f.paidEntitled, 29); // kind 18 is not paid leave
    EXPECT_EQ(f.paidUsed, 11);
    EXPECT_EQ(f.paidAvailable, 15);
    EXPECT_EQ(f.sickAvailable, 0);
}

} // namespace
