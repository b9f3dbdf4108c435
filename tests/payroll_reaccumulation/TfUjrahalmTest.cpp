// The re-accumulation window driven by its named controls: the ranges with their names and marks, the
// start panel, the run over the listed persons and the hand-off to the batch runner.
#include "payroll/reaccumulation/TfUjrahalm.h"
#include "closing/run/TfKifzar_tarolt.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/closing_run/RunnerFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QGroupBox>

#include <gtest/gtest.h>

namespace {

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

// Operates the window by control names, as a user would, and checks both what it shows and what
// the run leaves in the database. The two pay items give persons 101 and 102 something to
// accumulate, while 103 exists without any, so a range can be valid and still list nobody. Init()
// comes before the driver shows the window and types into it.
class TfUjrahalmTest : public testsupport::RunnerFixture<> {
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        addItem(1, 1, 101, 2024, 1, QStringLiteral("A"), 1, 1000);
        addItem(2, 2, 101, 2024, 3, QStringLiteral("A"), 2, 2000);
    }
    int totalsRows(int person)
    {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_halm WHERE szem_id = %1").arg(person));
    }
};

TEST_F(TfUjrahalmTest, TheRangesShowTheirNamesAndTheStartPanelOnlyWhileValidAndOrdered)
{
    TfUjrahalm window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("eszurtol")), QStringLiteral("101"));
    EXPECT_EQ(driver.text(QStringLiteral("eszurig")), QStringLiteral("103"));
    EXPECT_EQ(driver.text(QStringLiteral("lSzurig")), QStringLiteral("Szabó Ádám"));
    EXPECT_EQ(driver.text(QStringLiteral("eszervig")), QStringLiteral("2"));
    EXPECT_EQ(driver.text(QStringLiteral("lszervig")), QStringLiteral("Telephely"));
    EXPECT_EQ(driver.text(QStringLiteral("lkifhtol")), QStringLiteral("Pénztár"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(window.mark(i), QLatin1Char('I'));
    // The default range reaches 103, who is not counted for want of pay items.
    EXPECT_EQ(window.listedPersons(), 2) << "every person with pay items";
    EXPECT_TRUE(driver.isShown(QStringLiteral("pRendben1")));

    // No person has this number. The mark and the panel react at once, but the old name stays
    // beside the field, unlike with an emptied field further down, where the name is cleared.
    driver.type(QStringLiteral("eszurig"), QStringLiteral("104"));
    EXPECT_EQ(window.mark(1), QLatin1Char('N'));
    EXPECT_FALSE(driver.isShown(QStringLiteral("pRendben1")));
    EXPECT_EQ(driver.text(QStringLiteral("lSzurig")), QStringLiteral("Szabó Ádám"))
        << "the label keeps its text";
    EXPECT_TRUE(window.isMarkedInvalid(&driver.get(QStringLiteral("eszurig"))));
    driver.type(QStringLiteral("eszurig"), QStringLiteral("101"));
    EXPECT_EQ(window.mark(1), QLatin1Char('I'));
    EXPECT_EQ(driver.text(QStringLiteral("lSzurig")), QStringLiteral("Kovács Éva"));
    EXPECT_TRUE(driver.isShown(QStringLiteral("pRendben1")));
    EXPECT_EQ(window.listedPersons(), 1) << "the filter applied";

    driver.type(QStringLiteral("eszurig"), QString());
    EXPECT_TRUE(driver.text(QStringLiteral("lSzurig")).isEmpty());
    EXPECT_FALSE(driver.isShown(QStringLiteral("pRendben1")));
    driver.type(QStringLiteral("eszurig"), QStringLiteral("103"));
    // The order of typing matters: with eszervig still at 2 this is a valid range and filters the
    // list to person 102. The 1 typed next reverses the range, so no new filter is applied and
    // that list stays.
    driver.type(QStringLiteral("eszervtol"), QStringLiteral("2"));
    driver.type(QStringLiteral("eszervig"), QStringLiteral("1"));
    EXPECT_EQ(window.mark(2), QLatin1Char('I'));
    EXPECT_EQ(window.mark(3), QLatin1Char('I'));
    EXPECT_FALSE(driver.isShown(QStringLiteral("pRendben1"))) << "both exist, but from is above to";
    EXPECT_EQ(window.listedPersons(), 1) << "the list keeps its last filter (unit 2 to 2)";
    driver.type(QStringLiteral("eszervig"), QStringLiteral("2"));
    EXPECT_TRUE(driver.isShown(QStringLiteral("pRendben1")));
    EXPECT_EQ(window.listedPersons(), 1) << "Nagy, of unit 2";
    driver.type(QStringLiteral("ekifhtol"), QStringLiteral("x"));
    EXPECT_EQ(window.mark(4), QLatin1Char('N')) << "no number matches nothing";
}

// Raising the lower end to 102 leaves one listed person, who has a single item in March, hence one
// totals row of 2000. Afterwards both buttons are visible again, the panel's title is empty and no
// dialog has been shown.
TEST_F(TfUjrahalmTest, TheRunRebuildsTheListedPersonsTotalsAndGivesTheButtonsBack)
{
    TfUjrahalm window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    driver.type(QStringLiteral("eszurtol"), QStringLiteral("102"));
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_EQ(totalsRows(1), 0) << "outside the range";
    EXPECT_EQ(totalsRows(2), 1) << "month 3 of the open period";
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT halm FROM zrk_halm WHERE szem_id = 2 AND honap = 3")).toDouble(),
        2000.0);
    EXPECT_TRUE(driver.isShown(QStringLiteral("btnOkKifh")));
    EXPECT_TRUE(driver.isShown(QStringLiteral("btnNemKifh")));
    EXPECT_TRUE(driver.get<QGroupBox>(QStringLiteral("pRendben1")).title().isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Covers both outcomes of Button1: a valid range without persons, where nothing opens, and a
// filled list, which goes to the runner for the year 2024.
TEST_F(TfUjrahalmTest, TheDatabaseButtonHandsTheListToTheRunnerAndDoesNothingWithoutPersons)
{
    // Long accented names, for the window's picture.
    instanceSql(QStringLiteral(
        "UPDATE zrk_kszt SET nev = 'Szentgyörgyi-Kovácsné Dőry Mária Ilona' WHERE szem_id = 3"));
    instanceSql(
        QStringLiteral("UPDATE zrk_kod SET nev = 'Gyártás-előkészítés, minőségügy és műszaki karbantartás "
                       "Győr-Ménfőcsanak' WHERE tipus = 'S' AND kod = 2"));
    // The window is made after the updates so that it reads the long names; person 103 is the
    // upper end of the default range and therefore on display.
    TfUjrahalm window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    testsupport::saveWindowSample(window, QStringLiteral("TfUjrahalm"));
    // From 103 to 103 is valid, yet the list is empty.
    driver.type(QStringLiteral("eszurtol"), QStringLiteral("103"));
    ASSERT_EQ(window.listedPersons(), 0);
    driver.press(QStringLiteral("Button1"));
    EXPECT_FALSE(runner->isCountedOpen()) << "an empty list opens no runner";

    driver.type(QStringLiteral("eszurtol"), QStringLiteral("101"));
    // The handler has to be set up before the button is pressed, because the press does not return
    // until the modal runner is closed. The first bOk starts the check, the second closes the
    // window.
    whenModalOpens([](QWidget& modal) {
        WindowDriver runnerWindow(modal);
        runnerWindow.press(QStringLiteral("bOk"));
        runnerWindow.press(QStringLiteral("bOk")); // "Rendben" closes it
    });
    driver.press(QStringLiteral("Button1"));
    EXPECT_EQ(runner->windowTitle(), QStringLiteral("Adatbázis rekordok vizsgálata"));
    EXPECT_EQ(runner->SelectedYear, 2024);
    EXPECT_TRUE(runner->RunSucceeded());
    // The check made each listed person's totals row of the year; the run log names the job.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_havih WHERE ev = 2024")), 2);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE xt = 'UV'")), 1);
}

} // namespace
