// The payment closing front ends, the batch runner window and the month closing window, driven by
// their named controls with the runner found among the start-up windows.
#include "closing/run/TfHozar.h"
#include "closing/run/TfKifzar.h"
#include "closing/run/TfKifzar_tarolt.h"
#include "platform/data/DbError.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/closing_run/RunnerFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

// Each test builds its window over the fixture's data and presses real buttons. The start button
// opens the runner modally and returns only once it is closed, so whatever the runner should
// receive has to be arranged before that press.
class ClosingWindows : public testsupport::RunnerFixture<> {
protected:
    // Counts only rows that carry a payout number; log rows without one, which other runs write to
    // the same table, are left out.
    int journalRows()
    {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE fokifsz > 0"));
    }
    // Presses the runner's button once the runner shows, then (after a run that leaves it open) again.
    void startTheRunner(bool pressAgain)
    {
        // The flag is captured by value because the lambda runs later, when this method has
        // already returned. The second press is skipped if the first run has closed the runner by
        // itself.
        whenModalOpens([pressAgain](QWidget& modal) {
            WindowDriver runnerWindow(modal);
            runnerWindow.press(QStringLiteral("bOk"));
            if (pressAgain && modal.isVisible())
                runnerWindow.press(QStringLiteral("bOk"));
        });
    }
};

// Walks one window through valid, unknown, empty and reversed ranges in turn; every step builds on
// the values typed before it.
TEST_F(ClosingWindows, TheRangesNarrowTheListAndShowTheStartOnlyWhileValidAndOrdered)
{
    TfKifzarA window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("eszurtol")), QStringLiteral("101"));
    // The upper bound comes from all persons, so it is Szabó's 103 although the list below leaves
    // him out.
    EXPECT_EQ(driver.text(QStringLiteral("eszurig")), QStringLiteral("103"));
    EXPECT_EQ(driver.text(QStringLiteral("lszurtol")), QStringLiteral("Kovács Éva"));
    EXPECT_EQ(driver.text(QStringLiteral("lszurig")), QStringLiteral("Szabó Ádám"));
    EXPECT_EQ(driver.text(QStringLiteral("ekifhig")), QStringLiteral("2"));
    EXPECT_EQ(driver.text(QStringLiteral("lkifhig")), QStringLiteral("Bank"));
    EXPECT_EQ(driver.text(QStringLiteral("eMegjegyzes")), QStringLiteral("március >> "));
    EXPECT_EQ(window.listedPersons(), 2) << "only the calculated persons";
    EXPECT_EQ(driver.get(QStringLiteral("DBGrid1")).toolTip(), QStringLiteral("2 kiválasztott dolgozó"));

    // With 101 to 101 only Kovács remains, and the name label follows the typed number.
    driver.type(QStringLiteral("eszurig"), QStringLiteral("101"));
    EXPECT_EQ(driver.text(QStringLiteral("lszurig")), QStringLiteral("Kovács Éva"));
    EXPECT_EQ(window.listedPersons(), 1);
    EXPECT_TRUE(driver.isShown(QStringLiteral("bIndit")));

    // An unknown number hides the start button but leaves label and list at their last valid
    // state, so the list alone does not tell whether the range is valid.
    driver.type(QStringLiteral("eszurig"), QStringLiteral("99"));
    EXPECT_FALSE(driver.isShown(QStringLiteral("bIndit"))) << "no such person";
    EXPECT_EQ(driver.text(QStringLiteral("lszurig")), QStringLiteral("Kovács Éva"))
        << "the label keeps its name";
    EXPECT_EQ(window.listedPersons(), 1) << "the list stays as it was";
    // An empty bound differs from an unknown one: here the label is cleared as well.
    driver.type(QStringLiteral("eszurig"), QString());
    EXPECT_FALSE(driver.isShown(QStringLiteral("bIndit")));
    EXPECT_TRUE(driver.text(QStringLiteral("lszurig")).isEmpty());
    driver.type(QStringLiteral("eszurig"), QStringLiteral("102"));
    // Both units exist, so only their order, 2 to 1, makes this range invalid.
    driver.type(QStringLiteral("eszervtol"), QStringLiteral("2"));
    driver.type(QStringLiteral("eszervig"), QStringLiteral("1"));
    EXPECT_FALSE(driver.isShown(QStringLiteral("bIndit"))) << "from above to";
    driver.type(QStringLiteral("eszervig"), QStringLiteral("2"));
    EXPECT_TRUE(driver.isShown(QStringLiteral("bIndit")));
    // Persons 101 to 102 combined with units 2 to 2 leave one person, as Kovács belongs to unit 1.
    EXPECT_EQ(window.listedPersons(), 1) << "Nagy, of unit 2";

    // Only digits; Backspace is refused too, a value is changed by typing over it.
    auto& edit = driver.get<QLineEdit>(QStringLiteral("eszervtol"));
    // The cursor is put at the end with nothing selected, so an accepted Backspace would empty the
    // field and an accepted A would give "2A".
    edit.setFocus();
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
}

TEST_F(ClosingWindows, TheAdHocWindowHidesItsButtonsWhileARangeIsInvalid)
{
    // The window for run B lists Nagy because of this item; without it there would be nothing to
    // close.
    addItem(1, 2, 305, 2024, 3, QStringLiteral("B"));
    TfKifzarB window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("eMegjegyzes")), QStringLiteral("március Eseti zárás >> "));
    // Nagy, the only one listed, has unit 2, so the default range is not taken from the list.
    EXPECT_EQ(driver.text(QStringLiteral("eszervtol")), QStringLiteral("1")) << "the persons' smallest unit";
    EXPECT_EQ(window.listedPersons(), 1);
    EXPECT_TRUE(driver.isShown(QStringLiteral("pnlGombok")));
    driver.type(QStringLiteral("ekifhtol"), QStringLiteral("x"));
    EXPECT_FALSE(driver.isShown(QStringLiteral("pnlGombok")));
    // A valid bound has to be restored first, because the start button is pressed below and the
    // panel was hidden.
    driver.type(QStringLiteral("ekifhtol"), QStringLiteral("1"));

    startTheRunner(false);
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_EQ(closingOf(1), 1);
    // The default note ends in a space, but the journal holds it without one.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT megjegyzes FROM zrk_naplo WHERE fokifsz = 1")).toString(),
              QStringLiteral("március Eseti zárás >>"));
}

// Narrows the persons to Kovács alone, then checks that the other items stay open and that the
// journal row records the ranges used.
TEST_F(ClosingWindows, APayoutClosedWithNarrowedRangesIsJournaledWithThem)
{
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"));
    addItem(2, 2, 101, 2024, 3, QStringLiteral("A"));
    addItem(3, 2, 101, 2023, 3, QStringLiteral("A")); // the same month number of another year passes
    TfKifzarA window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    // Nagy's items are open too, but the range 101 to 101 keeps them out of this payout.
    driver.type(QStringLiteral("eszurig"), QStringLiteral("101"));
    driver.type(QStringLiteral("eMegjegyzes"), QStringLiteral("Márciusi bérek"));

    startTheRunner(false);
    driver.press(QStringLiteral("bIndit"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(runner->isVisible()) << "the payment closing closes its runner";
    EXPECT_EQ(closingOf(1), 1);
    EXPECT_EQ(closingOf(2), 0);
    EXPECT_EQ(journalRows(), 1);
    // Both bounds are packed into one number to check them with a single query: 101 * 1000 + 101 =
    // 101101.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT sz_szemtol * 1000 + sz_szemig FROM zrk_naplo WHERE fokifsz = 1"))
            .toInt(),
        101101);
    // The pay point range was left alone, so its full extent is journaled: 1 * 10 + 2 = 12.
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT sz_kifhtol * 10 + sz_kifhig FROM zrk_naplo WHERE fokifsz = 1"))
            .toInt(),
        12);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT megjegyzes FROM zrk_naplo WHERE fokifsz = 1")).toString(),
              QStringLiteral("Márciusi bérek"));
}

// Makes the closing procedure fail for the second person, then checks that the first one's closing
// is kept and journaled, and that a later payout picks up the rest.
TEST_F(ClosingWindows, AClosingStoppedByAnErrorJournalsWhatItClosed)
{
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"));
    addItem(2, 2, 101, 2024, 3, QStringLiteral("A"));
    // A copy is taken, not the pointer, because the definition is replaced under the same name and
    // is needed again afterwards.
    const platform::ProcedureDefinition original = *procedures.find(QStringLiteral("ZRK_kifzar"));
    platform::ProcedureDefinition failing = original;
    // The wrapper throws before it calls the real body, so nothing of Nagy's is closed, while
    // Kovács goes through the normal procedure.
    failing.body = [original](platform::ProcedureContext& ctx) {
        if (ctx.inInt(QStringLiteral("@xbszem_id")) == 2)
            throw platform::DbError(QStringLiteral("A zárás nem sikerült."));
        original.body(ctx);
    };
    procedures.add(failing);
    TfKifzarA window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    driver.type(QStringLiteral("eMegjegyzes"), QStringLiteral("Márciusi bérek"));
    startTheRunner(false);
    driver.press(QStringLiteral("bIndit"));
    // The real procedure has to be back before the second window runs, or Nagy would fail again.
    procedures.add(original);

    EXPECT_EQ(dialogs.count(platform::DialogKind::Error), 1);
    EXPECT_EQ(closingOf(1), 1);
    EXPECT_EQ(closingOf(2), 0);
    ASSERT_EQ(journalRows(), 1) << "the items of Kovács are found through the journal";
    // The typed note is kept and the progress is appended to it: one of the two listed persons was
    // closed.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT megjegyzes FROM zrk_naplo WHERE fokifsz = 1")).toString(),
              QStringLiteral("Márciusi bérek [megszakadt: 1 / 2 dolgozó lezárva]"));

    // The rest closes as the next payout with its own row.
    TfKifzarA again(context());
    again.Init();
    WindowDriver second(again);
    second.show();
    startTheRunner(false);
    second.press(QStringLiteral("bIndit"));
    // The interrupted payout used number 1, so the remaining item gets 2 and a second journal row.
    EXPECT_EQ(closingOf(2), 2);
    EXPECT_EQ(journalRows(), 2);
}

// A closing whose program died after its last person left its payout with an unfinished journal row
// and nobody to list: the window's start still runs the closing's end, which journals the payout.
TEST_F(ClosingWindows, AClosingCutOffAfterItsLastPersonIsEndedFromTheWindow)
{
    // Both items already carry payout 1, as if each person had been processed before the program
    // stopped.
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"), 1);
    addItem(2, 2, 101, 2024, 3, QStringLiteral("A"), 1);
    // With nobody marked as calculated any more, the payment window's list is empty.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET szamfa = 'N'"));
    // The year's payout counter has to agree with the items and the journal row, which all use
    // number 1.
    instanceSql(QStringLiteral("INSERT INTO zrk_kifzar_szam (ev, fokifsz) VALUES (2024, 1)"));
    // The row is marked by befejezetlen = 1 and holds a placeholder note; both are expected to
    // change once the closing is ended.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_naplo (id, ev, ho, datum, fokifsz, megjegyzes, befejezetlen, ab) "
                       "VALUES (900, 2024, 3, '2024-03-28 10:00:00', 1, 'Befejezetlen kifizetés zárása', "
                       "1, 'A')"));
    instanceSql(QStringLiteral("UPDATE zrk_pszak SET hohatar = 0 WHERE ev = 2024 AND ho = 2"));
    {
        // The month closing's journal page lists the payout while it waits to be ended.
        TfHozar month(context());
        // The month window lives in its own block, so it is gone before the payment window opens
        // on the same data.
        month.Init(QStringLiteral("F"));
        WindowDriver monthDriver(month);
        monthDriver.show();
        auto& journal = monthDriver.get<QTableWidget>(QStringLiteral("DBGrid3"));
        ASSERT_EQ(journal.rowCount(), 1);
        EXPECT_EQ(journal.item(0, 1)->text(), QStringLiteral("Befejezetlen kifizetés zárása"));
        testsupport::saveWindowSample(month, QStringLiteral("TfHozar_unfinished"));
    }
    TfKifzarA window(context());
    window.Init();
    // An empty list must not stop the start button here, since the end of the closing is still to
    // be run.
    EXPECT_EQ(window.listedPersons(), 0);
    WindowDriver driver(window);
    driver.show();
    driver.type(QStringLiteral("eMegjegyzes"), QStringLiteral("Márciusi bérek"));
    startTheRunner(false);
    driver.press(QStringLiteral("bIndit"));
    // Still one row: the unfinished one is completed, not joined by a second.
    EXPECT_EQ(journalRows(), 1);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT megjegyzes FROM zrk_naplo WHERE fokifsz = 1")).toString(),
              QStringLiteral("Márciusi bérek"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT befejezetlen FROM zrk_naplo WHERE fokifsz = 1")), 0);
    // The month is marked in both calendars, 0 and 1, hence two rows.
    EXPECT_EQ(instanceCount(QStringLiteral(
                  "SELECT COUNT(*) FROM zrk_pszak WHERE ev = 2024 AND ho = 3 AND hohatar = 1")),
              2);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE xt = 'KZ'")), 1);
}

// Covers two ways in which a start writes nothing: the user closes the runner before starting it,
// and the window refuses before the runner opens.
TEST_F(ClosingWindows, OpenItemsOfTwoMonthsOrARunnerLeftUnstartedWriteNothing)
{
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"));
    addItem(2, 3, 101, 2024, 2, QStringLiteral("B")); // Szabó is not calculated: his items do not count
    {
        TfKifzarA window(context());
        window.Init();
        WindowDriver driver(window);
        driver.show();
        // The runner is closed with its close box before "Indítás".
        whenModalOpens([](QWidget& modal) { modal.close(); });
        driver.press(QStringLiteral("bIndit"));
        EXPECT_EQ(closingOf(1), 0);
        EXPECT_EQ(journalRows(), 0);
        // Unlike journalRows, this counts rows of every kind, so not even a log entry may be left
        // by the abandoned start.
        EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo")), 0);
    }
    // Nagy is calculated, so his February item next to Kovács's March item makes two open months.
    addItem(3, 2, 101, 2024, 2, QStringLiteral("B"));
    TfKifzarA window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    // The range 101 to 101 leaves out Nagy and his February item, yet the start is still refused:
    // the check looks at all calculated persons.
    driver.type(QStringLiteral("eszurig"), QStringLiteral("101")); // the ranges do not matter
    // No reaction to a modal window is prepared, because the refusal has to come before the runner
    // shows.
    driver.press(QStringLiteral("bIndit"));
    EXPECT_EQ(dialogs.messages(), QStringList{PaymentClosingWindow::manyMonths});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(runner->isVisible());
    EXPECT_EQ(closingOf(1), 0);
}

TEST_F(ClosingWindows, TheMonthClosingRunsTheRunnerOverEveryPersonAndCloses)
{
    // The item is already closed under payout 1, so no open item stands in the way of closing the
    // month.
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"), 1);
    TfHozar window(context());
    window.Init(QStringLiteral("F"));
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("lEv")), QStringLiteral("2024"));
    EXPECT_EQ(driver.text(QStringLiteral("lHo")), QStringLiteral("3"));
    EXPECT_FALSE(driver.isShown(QStringLiteral("lTiltas")));
    EXPECT_EQ(driver.get<QTabWidget>(QStringLiteral("PageControl1")).tabText(0), QStringLiteral("március"));
    EXPECT_EQ(window.listedPersons(), 1);

    // The month closing can leave its runner open after the run, so a second press is needed to
    // dismiss it and return to the window.
    startTheRunner(true);
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_FALSE(window.isVisible());
    // The period moves on from March to April, which shows that the closing ran to its end.
    EXPECT_EQ(setting("PWNAPHO"), QStringLiteral("4"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE xt = 'HZ'")), 1);
}

// With no items there is nothing to run: the button closes the window without a runner, and the
// period stays at March.
TEST_F(ClosingWindows, WithoutAnyPayItemTheMonthClosingClosesWithoutRunning)
{
    TfHozar window(context());
    window.Init(QStringLiteral("F"));
    WindowDriver driver(window);
    driver.show();
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(setting("PWNAPHO"), QStringLiteral("3"));
}

TEST_F(ClosingWindows, ABlockedMonthOffersOnlyTheDeletionOfEveryOpenItem)
{
    // Two open items from different years and one closed item show that the deletion goes by open
    // state and not by period.
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"));
    addItem(2, 1, 305, 2023, 11, QStringLiteral("B"), 0, 2500);
    addItem(3, 2, 101, 2024, 2, QStringLiteral("A"), 4);
    TfHozar window(context());
    // Passing "N" where the other month closing tests pass "F" opens the window blocked: the
    // notice shows, the closing button is disabled and the second page is in front.
    window.Init(QStringLiteral("N"));
    WindowDriver driver(window);
    driver.show();
    EXPECT_TRUE(driver.isShown(QStringLiteral("lTiltas")));
    EXPECT_FALSE(driver.get(QStringLiteral("btnOkKifh")).isEnabled());
    EXPECT_EQ(driver.get<QTabWidget>(QStringLiteral("PageControl1")).currentIndex(), 1);
    EXPECT_EQ(window.listedPersons(), 1) << "only Kovács has open items";
    // The grid shows both of Kovács's open items, including the one from November 2023.
    EXPECT_EQ(driver.get<QTableWidget>(QStringLiteral("DBGrid2")).rowCount(), 2);

    auto* remove = window.findChild<QAction*>(QStringLiteral("p_torol"));
    ASSERT_NE(remove, nullptr);
    // The answer is set before the action is triggered, because the question is asked during the
    // trigger. A refusal has to leave all three items and the window in place.
    dialogs.answerNo();
    remove->trigger();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 3);
    EXPECT_TRUE(window.isVisible());

    dialogs.answerYes();
    remove->trigger();
    EXPECT_EQ(dialogs.messages().last(), TfHozar::deleteNotice);
    // Of the three items the two open ones go; Nagy's, closed under payout 4, remains.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 1) << "the closed item stays";
    EXPECT_EQ(closingOf(3), 4);
    // Kovács was calculated before, so deleting his open items also takes that mark back.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfa FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("N"));
    EXPECT_FALSE(window.isVisible());
}

// Uses the runner directly, without a closing window in front of it, and expects the job to start
// without any button press.
TEST_F(ClosingWindows, ACardJobStartsAsSoonAsTheRunnerShows)
{
    TfKifzar_tarolt& window = *runner;
    // The runner works through the persons this query returns, here only the one with id 1.
    query::Select kovacs;
    kovacs.columns({QStringLiteral("szem_id"), QStringLiteral("szemely"), QStringLiteral("nev")})
        .from(QStringLiteral("zrk_kszt"))
        .where(query::Condition::equals(query::Column::plain(QStringLiteral("szem_id")), 1));
    window.Init(QStringLiteral("L"), kovacs, {});
    // The year has to be set before the window is shown, because showing it starts the job.
    window.SelectedYear = 2024;
    WindowDriver driver(window);
    EXPECT_EQ(driver.text(QStringLiteral("bOk")), QStringLiteral("Indítás"));
    driver.show();
    const auto logged = [this] {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE xt = 'UH'"));
    };
    // The job runs after show has returned, so the test waits with qWait, which keeps events
    // flowing, and stops at the first log row. The limit is 300 waits of 10 ms, about 3 seconds.
    for (int i = 0; i < 300 && logged() == 0; ++i)
        QTest::qWait(10);
    EXPECT_EQ(logged(), 1);
    // The button changes from its start caption to the cancel caption and ends up disabled, since
    // a finished job can no longer be cancelled.
    EXPECT_EQ(driver.text(QStringLiteral("bOk")), QStringLiteral("Mégsem"));
    EXPECT_FALSE(driver.get(QStringLiteral("bOk")).isEnabled());
    EXPECT_EQ(driver.text(QStringLiteral("lHatra")), QStringLiteral("Végzett"));
    EXPECT_TRUE(driver.close());
}

// Puts long names, a large amount and a full date and time into the windows, measures the fields
// most likely to cut them off and saves a picture of each window.
TEST_F(ClosingWindows, LongAccentedNamesAreShownWhole)
{
    // Kovács and unit 1 are the lower bounds of their ranges, so these names appear in the labels
    // measured below.
    instanceSql(QStringLiteral(
        "UPDATE zrk_kszt SET nev = 'Gyöngyösbokréti-Szentgyörgyi Erzsébet' WHERE szem_id = 1"));
    instanceSql(QStringLiteral(
        "UPDATE zrk_kod SET nev = 'Észak-magyarországi Őrző-védő és Ügyfélszolgálati Főosztály' "
        "WHERE tipus = 'S' AND kod = 1"));
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"), 0, 1234567);
    TfKifzarA closing(context());
    closing.Init();
    WindowDriver driver(closing);
    driver.show();
    for (const char* name : {"lszurtol", "lszervtol"}) {
        auto& label = driver.get<QLabel>(QString::fromLatin1(name));
        // A label narrower than its size hint would cut its text.
        EXPECT_GE(label.width(), label.sizeHint().width()) << name;
    }
    testsupport::saveWindowSample(closing, QStringLiteral("TfKifzarA"));

    TfHozar month(context());
    month.Init(QStringLiteral("N"));
    WindowDriver monthDriver(month);
    monthDriver.show();
    testsupport::saveWindowSample(month, QStringLiteral("TfHozar"));

    // The closing's date and time fit their field.
    instanceSql(QStringLiteral("DELETE FROM zrk_jogc WHERE fokifsz = 0"));
    instanceSql(QStringLiteral("UPDATE zrk_pszak SET hohatar = 0 WHERE ev = 2024 AND ho = 2"));
    instanceSql(QStringLiteral("INSERT INTO zrk_naplo (id, ev, ho, datum, fokifsz, megjegyzes) VALUES "
                               "(1, 2024, 3, '2026-12-19 06:46:35', 1, 'Március >> ')"));
    TfHozar closed(context());
    closed.Init(QStringLiteral("F"));
    WindowDriver closedDriver(closed);
    closedDriver.show();
    testsupport::saveWindowSample(closed, QStringLiteral("TfHozar_journal"));
    auto& when = closedDriver.get<QLineEdit>(QStringLiteral("eDatum"));
    // The stored date is shown with dots, and the field's full text is fixed first because the
    // width check below measures this very text.
    ASSERT_EQ(when.text(), QStringLiteral("2026.12.19 06:46:35"));
    // The usable width is the field's width less the frame on both sides and 8 more pixels; the
    // text's advance in the field's own font has to fit into it.
    EXPECT_GE(when.width() - 2 * when.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &when) - 8,
              when.fontMetrics().horizontalAdvance(when.text()));

    // The runner is filled with default arguments and shown only for its picture; nothing is
    // pressed.
    runner->Init(QStringLiteral("A"), {}, {});
    WindowDriver runnerDriver(*runner);
    runnerDriver.show();
    testsupport::saveWindowSample(*runner, QStringLiteral("TfKifzar_tarolt"));
}

} // namespace
