// The monthly performance entry: its rows, the amount of hours, and the window TfDyx_Telj driven
// through its named controls.
#include "student/performance/PerformanceEntry.h"
#include "core/query/SqlStatement.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "student/performance/TfDyx_Telj.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using student::PerformanceEntry;
using testsupport::WindowDriver;

// The amount is computed straight from the two texts, without a window or a database, so the
// parsing and the rounding can be checked on their own.
TEST(PerformanceAmount, HourlyWageTimesHoursAHalfToEven)
{
    // 1333 times 1,5 is 1999.5 and becomes 2000, the even neighbour; 1000 times 0.5 is exactly
    // 500. A comma and a point both work as the decimal sign. An empty wage or hours that are no
    // number give no amount at all rather than 0.
    const std::tuple<const char*, const char*, std::optional<qint64>> cases[] = {{"1500", "7.5", 11250},
                                                                                 {"1333", "1,5", 2000},
                                                                                 {"1000", "0.5", 500},
                                                                                 {"", "2", std::nullopt},
                                                                                 {"1000", "x", std::nullopt}};
    for (const auto& [wage, hours, amount] : cases)
        EXPECT_EQ(PerformanceEntry::amountOf(QString::fromLatin1(wage), QString::fromLatin1(hours)), amount)
            << wage << " " << hours;
}

// One person with one wage row, two firms, and one open and one closed performance row. The tests
// count rows and name the ids 501 and 502, so another seeded row changes their expected numbers.
class PerformanceEntryTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the settings and inserts below need the session and the instance
        // database it prepares.
        SessionFixture::SetUp();
        ResetOpenForms();
        // The payroll year and month; a new row in the window starts with these two values, 2024
        // and 3.
        dm().StoreSetting(QStringLiteral("PWNAPEV"), QStringLiteral("N"), QStringLiteral("2024"), 4);
        dm().StoreSetting(QStringLiteral("PWNAPHO"), QStringLiteral("N"), QStringLiteral("3"), 2);
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, szuldat, szamfa, szamfb) VALUES "
                           "(1, 10, 'Árvai-Szőllősi Borbála Krisztina', '2001-05-17', 'N', 'N')"));
        // Firm 302 has a performance row but no wage row for the person, which is how the firm
        // search is shown to go by wages and not by earlier performance.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_ceg (id, megnevezes, szekhely, adoszam) VALUES (301, "
                           "'Őrségi Gyümölcsfeldolgozó Szövetkezet', 'Őriszentpéter', 1), (302, 'Alma Kft.', "
                           "'Pécs', 2)"));
        instanceSql(QStringLiteral("INSERT INTO zrk_dyx_kszt (id, szem_id, ceg_id, besbero, besberj) VALUES "
                                   "(401, 1, 301, 1500, 'O')"));
        // An open row of an earlier year and a closed one.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_dyx_telj (id, szem_id, ceg_id, ev, honap, ora, osszeg, besbero, "
                           "besberj, ab, kifsz, fokifsz) VALUES (501, 1, 301, 2023, 12, 4, 6000, 1500, 'O', "
                           "'N', 0, 0), (502, 1, 302, 2023, 11, 2, 2000, 1000, 'O', 'I', 1, 1)"));
    }
    // The window gets bare pointers to the module and the dialogs. Both belong to the fixture,
    // which outlives the window a test creates in its body.
    WindowContext context() { return WindowContext{module.get(), &dialogs, nullptr, {}}; }
    // Reads the flag from the database and not from the grid, so a toggle that changed just the
    // display would be noticed.
    QString openMarks()
    {
        return instanceValue(QStringLiteral("SELECT ab FROM zrk_dyx_telj WHERE id = 501")).toString();
    }
    platform::ScriptedDialogs dialogs;
};

TEST_F(PerformanceEntryTest, TheFirmSearchOffersOnlyTheFirmsOfThePersonsWages)
{
    PerformanceEntry entry(dm().adoPeldany, [this] { return dm().NextId(); });
    platform::Query q(dm().adoPeldany);
    PerformanceEntry::firmsOfPerson(1).render().applyTo(q);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("Őrségi Gyümölcsfeldolgozó Szövetkezet"));
    // The wage is looked up by person and firm together. For 302 the result is empty, although the
    // closed row 502 still carries a wage of 1000 there.
    EXPECT_EQ(entry.wageAt(1, 301), 1500);
    EXPECT_EQ(entry.wageAt(1, 302), std::nullopt);
}

TEST_F(PerformanceEntryTest, ANewRowTakesThePayrollYearAndTheRequiredFieldsAreAskedInOrder)
{
    TfDyx_Telj window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("lSzemely")), QStringLiteral("10"));
    // DBGrid2 holds the open rows, here 501, and DBGrid3 the closed ones, here 502.
    EXPECT_EQ(driver.find<QTableWidget>(QStringLiteral("DBGrid2"))->rowCount(), 1);
    EXPECT_EQ(driver.find<QTableWidget>(QStringLiteral("DBGrid3"))->rowCount(), 1);
    // "Törlés" needs an open row; there is one, and "Mégsem" leaves it.
    driver.press(QStringLiteral("bMegsem"));
    // The button's effect depends on the mode: from Browse it starts a deletion, and within Delete
    // it cancels and returns to Browse.
    EXPECT_EQ(window.mode(), TfDyx_Telj::Mode::Delete);
    driver.press(QStringLiteral("bMegsem"));
    EXPECT_EQ(window.mode(), TfDyx_Telj::Mode::Browse);

    // "bRendben" works the same way: from Browse it begins a new row, and during the entry it
    // stores it. The caption is checked because it has to follow the mode.
    driver.press(QStringLiteral("bRendben"));
    EXPECT_EQ(driver.text(QStringLiteral("bRendben")), QStringLiteral("Rendben"));
    EXPECT_EQ(driver.text(QStringLiteral("eEv")), QStringLiteral("2024"));
    EXPECT_EQ(driver.text(QStringLiteral("eHonap")), QStringLiteral("3"));
    // Year and month are filled in already, but firm and hours are not, so storing is refused and
    // the entry stays open with its values.
    driver.press(QStringLiteral("bRendben"));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Kötelező kitölteni !"));
    EXPECT_TRUE(window.isEditing());
    // The firm as the search gives it, then the hours: the amount follows.
    testsupport::whenModalOpens(
        [](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("bRendben")); });
    // The handler above must be in place before this press, since the search opens as a modal
    // window. One firm is on offer, so confirming without a selection takes it.
    driver.press(QStringLiteral("bCeg"));
    EXPECT_EQ(driver.text(QStringLiteral("eCeg")), QStringLiteral("Őrségi Gyümölcsfeldolgozó Szövetkezet"));
    EXPECT_EQ(driver.text(QStringLiteral("eOraber")), QStringLiteral("1500"));
    // The amount is recalculated on typing, before anything is stored: 1500 times 7,5 is 11250.
    driver.type(QStringLiteral("eOra"), QStringLiteral("7,5"));
    EXPECT_EQ(driver.text(QStringLiteral("eOsszeg")), QStringLiteral("11250"));
    testsupport::saveWindowSample(window, QStringLiteral("TfDyx_Telj"));
    driver.press(QStringLiteral("bRendben"));
    EXPECT_FALSE(window.isEditing());
    // The new id is not known here, so the row is found by leaving out the two seeded ones. It is
    // stored with the flag 'I', unlike the seeded open row, which has 'N'.
    EXPECT_EQ(instanceValue(
                  QStringLiteral("SELECT ev || ':' || honap || ':' || osszeg || ':' || besbero || ':' || ab "
                                 "|| ':' || ceg_id FROM zrk_dyx_telj WHERE id NOT IN (501, 502)"))
                  .toString(),
              QStringLiteral("2024:3:11250:1500:I:301"));
    EXPECT_EQ(driver.find<QTableWidget>(QStringLiteral("DBGrid2"))->rowCount(), 2);
    // "Törlés", "Rendben": the new row, which the list stands on, is deleted.
    driver.press(QStringLiteral("bMegsem"));
    // In Delete mode the same button confirms the deletion instead of storing an entry.
    driver.press(QStringLiteral("bRendben"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_dyx_telj")), 2);
    EXPECT_EQ(driver.find<QTableWidget>(QStringLiteral("DBGrid2"))->rowCount(), 1);
}

TEST_F(PerformanceEntryTest, TheHandOverFlagTogglesAndAClosedRowMovesToItsPage)
{
    TfDyx_Telj window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    auto* open = driver.find<QTableWidget>(QStringLiteral("DBGrid2"));
    // Column 6 shows the flag: blank for 'N', an asterisk for 'I'.
    EXPECT_EQ(open->item(0, 6)->text(), QString());
    window.aSzKiExecute();
    EXPECT_EQ(openMarks(), QStringLiteral("I"));
    EXPECT_EQ(open->item(0, 6)->text(), QStringLiteral("*"));
    window.aSzKiExecute();
    EXPECT_EQ(openMarks(), QStringLiteral("N"));
    // A row may hold no flag at all. The toggle must treat NULL like 'N' and set 'I'.
    instanceSql(QStringLiteral("UPDATE zrk_dyx_telj SET ab = NULL WHERE id = 501"));
    window.aSzKiExecute();
    EXPECT_EQ(openMarks(), QStringLiteral("I"));
    // "Lezárom!" closes the row: it is shown on the closed page only.
    window.Button1Click();
    // The sum checks both closing columns at once: 501 began with 0 + 0, and 2 equals the 1 + 1 of
    // the seeded closed row.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT kifsz + fokifsz FROM zrk_dyx_telj WHERE id = 501")).toInt(), 2);
    EXPECT_EQ(open->rowCount(), 0);
    EXPECT_EQ(driver.find<QTableWidget>(QStringLiteral("DBGrid3"))->rowCount(), 2);
    // Without open rows neither the flag nor "Törlés" does anything.
    window.aSzKiExecute();
    driver.press(QStringLiteral("bMegsem"));
    EXPECT_EQ(window.mode(), TfDyx_Telj::Mode::Browse);
    // Closing during an entry asks first; "Nem" keeps the window.
    driver.press(QStringLiteral("bRendben"));
    // No answer is scripted for the question, and the window has to stay open in that case.
    EXPECT_FALSE(driver.close());
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Valóban ki akar lépni ?"));
}

} // namespace
