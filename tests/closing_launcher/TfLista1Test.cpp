// The launcher window driven by its named controls: the set-up per mode, the person list that follows
// the ranges, and the start button with the batch runner found among the start-up windows.
#include "closing/launcher/TfLista1.h"
#include "closing/procedures/launcher/LauncherProcedures.h"
#include "closing/run/TfKifzar_tarolt.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/closing_run/RunnerFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

// Drives one launcher window through its named controls on top of the runner fixture. Dialogs are
// answered from a script, so a test has to prepare an answer before it presses a button that asks.
class TfLista1Test : public testsupport::RunnerFixture<> {
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        database::registerLauncherProcedures(procedures);
        // The window is built after the procedures are registered, and it is not shown until a
        // test opens a mode.
        window = std::make_unique<TfLista1>(context());
    }
    void TearDown() override
    {
        // The window uses the fixture's context, so it must be destroyed before the fixture is
        // taken down.
        window.reset();
        RunnerFixture::TearDown();
    }
    // `Init` comes before the window is shown, so the controls already suit the mode. The driver
    // only refers to the window, which the fixture keeps. After closing it, a test may open the
    // same window again in another mode.
    WindowDriver open(QChar mode)
    {
        window->Init(mode);
        WindowDriver driver(*window);
        driver.show();
        return driver;
    }
    // Starts the runner once it shows, and closes it after its run.
    void startTheRunner()
    {
        // This must be called before the press that opens the runner, because that press does not
        // return until the modal window is closed. The first press of bOk starts the run. If the
        // window is still visible afterwards, the second press closes it, and without that the
        // test would hang.
        whenModalOpens([](QWidget& modal) {
            WindowDriver runnerWindow(modal);
            runnerWindow.press(QStringLiteral("bOk"));
            if (modal.isVisible())
                runnerWindow.press(QStringLiteral("bOk"));
        });
    }

    std::unique_ptr<TfLista1> window;
};

TEST_F(TfLista1Test, TheClosingModesShowTheRemarkNoExitDateAndRequireARemark)
{
    // An exit date years in the past would drop person 2 from a list that applied an exit date.
    // The count of 2 below shows that the closing does not apply one.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2020-01-31' WHERE szem_id = 2"));
    WindowDriver driver = open(u'B');
    EXPECT_EQ(driver.text(QStringLiteral("lCim")), QStringLiteral("Kifizetés zárása"));
    EXPECT_EQ(driver.text(QStringLiteral("btnOkKifh")), QStringLiteral("Zárás indítása"));
    EXPECT_FALSE(driver.isShown(QStringLiteral("eKilep")));
    EXPECT_TRUE(driver.isShown(QStringLiteral("eMegjegyzes")));
    EXPECT_FALSE(driver.isShown(QStringLiteral("cbEv")));
    EXPECT_FALSE(driver.get<QTabWidget>(QStringLiteral("PageControl1")).isTabVisible(1)) << "no \"Rendezés\"";
    EXPECT_EQ(window->listedPersons(), 2) << "the calculated persons, the one who left long ago too";

    // Without a remark the start is refused: one message appears, no journal row is written and
    // the window stays open for the correction.
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_EQ(dialogs.messages(), QStringList{TfLista1::remarkRequired});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE fokifsz > 0")), 0);
    EXPECT_TRUE(window->isVisible());

    driver.type(QStringLiteral("eMegjegyzes"), QStringLiteral("március"));
    // Prepared before the press, since the press itself opens the runner.
    startTheRunner();
    driver.press(QStringLiteral("btnOkKifh"));
    // The runner finished successfully, so the journal row is written even though there was no
    // item to close.
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_naplo WHERE fokifsz > 0 AND megjegyzes = 'március'")),
              1);
    EXPECT_EQ(closingOf(1), 0) << "no item existed";
    EXPECT_FALSE(window->isVisible()) << "the launcher closes after a closing";
}

TEST_F(TfLista1Test, TheRangesFollowAtOnceAndAnEmptiedFieldGetsItsDefaultBack)
{
    WindowDriver driver = open(u'R');
    EXPECT_EQ(driver.text(QStringLiteral("cbSzemTol")), QStringLiteral("101"));
    EXPECT_EQ(driver.text(QStringLiteral("cbNevIg")), QStringLiteral("Szabó Ádám"));
    EXPECT_EQ(driver.text(QStringLiteral("eKilep")), QStringLiteral("2024.03.27")) << "yesterday";
    EXPECT_EQ(window->listedPersons(), 3);
    EXPECT_EQ(driver.get(QStringLiteral("DBGrid1")).toolTip(), QStringLiteral("3 kiválasztott dolgozó"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfLista1"));

    // The list follows the typing itself, and the field does not have to be left first.
    driver.type(QStringLiteral("cbSzemIg"), QStringLiteral("102"));
    EXPECT_EQ(window->listedPersons(), 2);
    // Clearing a field has two stages. The list counts with the default at once, while the field
    // stays empty so that the user can go on typing.
    driver.type(QStringLiteral("cbSzemIg"), QString());
    EXPECT_EQ(window->listedPersons(), 3) << "an empty field counts as its default";
    // Only leaving the field puts the default, 103, back into it, so the focus is moved in and
    // then out.
    driver.focus(QStringLiteral("cbSzemIg"));
    driver.focus(QStringLiteral("cbNevTol"));
    EXPECT_EQ(driver.text(QStringLiteral("cbSzemIg")), QStringLiteral("103"));

    // The lower end is compared as text, so "Nagy" also admits the longer names that begin with it
    // and the names after it.
    driver.type(QStringLiteral("cbNevTol"), QStringLiteral("Nagy"));
    EXPECT_EQ(window->listedPersons(), 2) << "names from \"Nagy\" on";
    // Resets the name range, so that the exit date alone decides the next counts.
    driver.type(QStringLiteral("cbNevTol"), QString());

    // An exit on 15 March lies before the typed 16 March, so one of the three persons drops out.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2024-03-15' WHERE szem_id = 3"));
    driver.type(QStringLiteral("eKilep"), QStringLiteral("2024.03.16"));
    EXPECT_EQ(window->listedPersons(), 2) << "Szabó left before the date";
    driver.type(QStringLiteral("eKilep"), QStringLiteral("nem dátum"));
    EXPECT_EQ(window->listedPersons(), 3) << "a text that is no date sets no exit-date condition";

    // Single key strokes are sent here so that the field can judge each character: the a is
    // refused and the 2 is accepted. The old text is selected first so that the 2 replaces it.
    auto& edit = driver.get<QLineEdit>(QStringLiteral("cbSzervTol"));
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("a2"));
    EXPECT_EQ(edit.text(), QStringLiteral("2")) << "digits only";
    EXPECT_EQ(window->listedPersons(), 1);
    // The second tab changes the order of the list, so the number of persons has to stay the same.
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    driver.press(QStringLiteral("rbNev"));
    EXPECT_EQ(window->listedPersons(), 1);
}

TEST_F(TfLista1Test, PayCardModesListOnlyPersonsWithItemsOfTheChosenYear)
{
    // The year list now runs from 2023 to 2025, so "before the latest" and "latest" give different
    // answers.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho) VALUES (0, 2023, 1), (0, 2025, 1)"));
    // Each of the two persons has an item in a different year, so changing the year must exchange
    // the one person listed for the other.
    addItem(1, 1, 101, 2024, 1, QStringLiteral("A"), 1);
    addItem(2, 2, 101, 2023, 1, QStringLiteral("A"), 1);
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2024-02-29' WHERE szem_id = 2"));
    WindowDriver driver = open(u'm');
    EXPECT_EQ(driver.text(QStringLiteral("lCim")), QStringLiteral("Munkáltatói igazolás a járulékokról"));
    EXPECT_EQ(driver.text(QStringLiteral("cbEv")), QStringLiteral("2024")) << "the one before the latest";
    // The exit date is the last day of the year before the chosen one: 2024 gives 31 December
    // 2023.
    EXPECT_EQ(driver.text(QStringLiteral("eKilep")), QStringLiteral("2023.12.31"));
    EXPECT_EQ(window->listedPersons(), 1) << "only Kovács has items of 2024";
    driver.pick(QStringLiteral("cbEv"), QStringLiteral("2023"));
    EXPECT_EQ(window->listedPersons(), 1) << "Nagy, who left after the date";
    // The button turns the exit-date condition round, from persons still there at the date to
    // those who had left by it. The only person with 2023 items left on 29 February 2024, so the
    // end of 2023 finds nobody and 1 March 2024 finds one.
    driver.press(QStringLiteral("bKilepett"));
    EXPECT_EQ(driver.text(QStringLiteral("bKilepett")), QStringLiteral("Napig kiléptek"));
    EXPECT_EQ(window->listedPersons(), 0) << "nobody with 2023 items left by the end of 2023";
    driver.type(QStringLiteral("eKilep"), QStringLiteral("2024.03.01"));
    EXPECT_EQ(window->listedPersons(), 1);

    // The same window object is used again, so it is closed before it is set up for another mode.
    window->close();
    WindowDriver second = open(u'S');
    EXPECT_EQ(second.text(QStringLiteral("cbEv")), QStringLiteral("2024"))
        << "the last year is after the payroll year: the one before it";
    EXPECT_TRUE(second.isShown(QStringLiteral("rgBetegszab")));
    EXPECT_FALSE(second.isShown(QStringLiteral("bKilepett")));
}

TEST_F(TfLista1Test, TheStudentFileIsWrittenFromTheRunnersLinesToTheChosenPath)
{
    // The years of this mode come from the certificate table, so the 2023 entered here is what the
    // year field offers.
    instanceSql(QStringLiteral("INSERT INTO zrk_ado_gyf (szem_id, ev) VALUES (0, 2023)"));
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, o1) VALUES (1, 1, 1, 10), (2, 1, 2, 20)"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET adosz = '8123456789' WHERE szem_id = 1"));
    WindowDriver driver = open(u'd');
    EXPECT_EQ(driver.text(QStringLiteral("btnOkKifh")), QStringLiteral("Feladás indítása"));
    EXPECT_EQ(driver.text(QStringLiteral("cbEv")), QStringLiteral("2023"));
    EXPECT_EQ(window->listedPersons(), 2);
    // The list is narrowed to one person on purpose, because the file checked at the end must
    // still contain both.
    driver.type(QStringLiteral("cbSzemIg"), QStringLiteral("101"));
    EXPECT_EQ(window->listedPersons(), 1);

    // No path is prepared, so the save dialog ends without a name. The name is asked for before
    // the run, which is why nothing has been written yet.
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_EQ(dialogs.count(platform::DialogKind::SaveFile), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_ww_diak_m30")), 0)
        << "no name: nothing runs";

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("m30.txt"));
    // The runner closed before its start: no file, no success.
    dialogs.choosePath(path);
    // Closes the runner without pressing its start button. The press on the launcher then comes
    // back with a run that never happened.
    whenModalOpens([](QWidget& modal) { modal.close(); });
    driver.press(QStringLiteral("btnOkKifh"));
    // The chosen path must stay untouched and the end text must not appear. The user gets a
    // message in its place.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_NE(driver.text(QStringLiteral("lKilep")), QStringLiteral("~~~~~~~Végzett!~~~~~~~~~"));
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Az M30 állomány nem készült el, mert a futtatás nem fejeződött be."));

    // The path is prepared again for the save dialog of the second attempt.
    dialogs.choosePath(path);
    startTheRunner();
    driver.press(QStringLiteral("btnOkKifh"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text is split after \xe1 because a hex escape takes in every hex digit that follows, and
    // the c of the next letters is one. The bytes are Windows-1250, each line ends in CR LF, and
    // the second person's missing tax number leaves an empty field.
    EXPECT_EQ(file.readAll(), QByteArray("M30;2023;8123456789;Kov\xe1"
                                         "cs \xc9va;1;10;0;0;0\r\nM30;2023;;Nagy B\xe9la;1;20;0;0;0\r\n"))
        << "both persons with certificate rows, though the list holds one";
    EXPECT_EQ(driver.text(QStringLiteral("lKilep")), QStringLiteral("~~~~~~~Végzett!~~~~~~~~~"));
}

TEST_F(TfLista1Test, NamesAreCollapsedOnlyAfterTheQuestion)
{
    // A double blank inside and a single one at the end, so the result shows whether both were
    // handled.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = 'Nagy  Béla ' WHERE szem_id = 2"));
    WindowDriver driver = open(u's');
    EXPECT_EQ(driver.text(QStringLiteral("btnOkKifh")), QStringLiteral("Az eljárás indítása"));
    // After a No the question has been asked once and the name keeps its blanks exactly.
    dialogs.answerNo();
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm), QStringList{TfLista1::changeQuestion});
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szem_id = 2")).toString(),
              QStringLiteral("Nagy  Béla "));
    // The same window and button are used again, so the refusal must not have left the launcher
    // blocked.
    dialogs.answerYes();
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szem_id = 2")).toString(),
              QStringLiteral("Nagy Béla"));
    // Unlike a closing, this mode leaves the window open, so the button has to be enabled again
    // and the list has to show its three persons.
    EXPECT_TRUE(driver.get(QStringLiteral("btnOkKifh")).isEnabled()) << "usable again after the run";
    EXPECT_EQ(window->listedPersons(), 3);
}

} // namespace

// User TESZT holds both restricting rights in "Demo Kft." and no right of the service menu.
class TfLista1Rights : public TfLista1Test {
protected:
    void SetUp() override
    {
        // The base set-up has already built the window, so the rows below are in place before
        // `Init` but not before the constructor.
        TfLista1Test::SetUp();
        commonSql(
            QStringLiteral("INSERT INTO zrk_user (id, nev, u_nev, u_pwd, tilt, rg) VALUES (7, 'Teszt Elek', "
                           "'TESZT', 'x', 'N', 'N')"));
        commonSql(QStringLiteral(
            "INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES (1, 'Demo Kft.', 'demo', 'N')"));
        // The unit right carries its unit number inside the name, here 1. The service right is
        // defined but is not given to the group below, so the user lacks it although it exists.
        commonSql(QStringLiteral(
            "INSERT INTO zrk_ejog (id, nev, leiras) VALUES (10, 'SZAMFEJTESLEKERDEZO', 'Lekérdező'), "
            "(11, 'SZERVEZET $$1$$', 'Szervezet'), (12, 'MENU_SZERVIZ', 'Szervíz')"));
        commonSql(QStringLiteral(
            "INSERT INTO zrk_csoport (id, nev, leiras) VALUES (20, 'Lekérdezők', 'Lekérdezés')"));
        // A right reaches the user in two steps: rights 10 and 11 belong to group 20, and user 7
        // belongs to group 20 in instance 1. If either link is missing, the restrictions do not
        // apply.
        commonSql(
            QStringLiteral("INSERT INTO zrk_ejog_csoport (ejog_id, csoport_id) VALUES (10, 20), (11, 20)"));
        commonSql(
            QStringLiteral("INSERT INTO zrk_csoport_user (csoport_id, user_id, pld_id) VALUES (20, 7, 1)"));
        dm().StoreSetting(QStringLiteral("PW_JOGOSULTSAG"), QStringLiteral("C"), QStringLiteral("I"), 1);
    }
};

TEST_F(TfLista1Rights, TheUnitRangeIsFixedAndCorrectionsNeedTheServiceRight)
{
    // Both ends of the unit range are set to 1, and the upper field and its button are disabled,
    // so the user cannot widen the range. Of the three persons, the one at unit 2 is left out.
    WindowDriver driver = open(u's');
    EXPECT_EQ(driver.text(QStringLiteral("cbSzervTol")), QStringLiteral("1"));
    EXPECT_EQ(driver.text(QStringLiteral("cbSzervIg")), QStringLiteral("1"));
    EXPECT_FALSE(driver.get(QStringLiteral("cbSzervIg")).isEnabled());
    EXPECT_FALSE(driver.get(QStringLiteral("cbSzervIgButton")).isEnabled());
    EXPECT_EQ(window->listedPersons(), 2) << "Nagy works at unit 2";

    // The double blank gives the correction something to change, so an unchanged name afterwards
    // proves that it did not run.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = 'Kovács  Éva' WHERE szem_id = 1"));
    // A Yes is prepared although no question is expected. If the right were checked only after the
    // question, this answer would let the test go on, and the count of confirmations would be 1
    // instead of 0.
    dialogs.answerYes();
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_EQ(dialogs.messages(), QStringList{TfLista1::noRight});
    EXPECT_EQ(dialogs.count(platform::DialogKind::Confirm), 0);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("Kovács  Éva"));
}
