// The closings administration window driven by its named controls, with the batch runner found among
// the start-up windows and the questions answered by scripted dialogs.
#include "closing/admin/TfZarmegtek.h"
#include "closing/run/TfKifzar_tarolt.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/closing_admin/AdminFixture.h"
#include "tests/closing_run/RunnerFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QAction>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using platform::DialogKind;
using testsupport::WindowDriver;

// Puts the batch runner's fixture on top of the payout rows, because a correction started from the
// window goes on to run a job in the runner.
class Zarmegtek : public testsupport::RunnerFixture<testsupport::AdminFixture> {
protected:
    void trigger(WindowDriver& driver, const char* action)
    {
        driver.get<QAction>(QString::fromLatin1(action)).trigger();
    }
    // Closes the runner of the re-accumulation once its run has ended (the run repaints between
    // persons, so the check waits until it is no longer running).
    void closeRunnerWhenDone()
    {
        // The runner is the timer's parent, so a timer that never gets to fire its last check is
        // destroyed with the runner. Call this before triggering the correction, since the tests
        // check the outcome of the run right after the trigger returns.
        auto* timer = new QTimer(runner.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, runner.get(), [this, timer] {
            // An invisible runner counts as not started yet, so early ticks do nothing. Checking
            // isRunning() alone would take the time before the start for the end of the run.
            if (!runner->isVisible() || runner->isRunning())
                return;
            // The timer is stopped before the runner closes so that no further tick acts on it. It
            // is deleted later rather than at once because this code runs inside its own signal.
            timer->stop();
            timer->deleteLater();
            runner->close();
        });
        timer->start();
    }
    // Counts the journal rows that the re-accumulation writes, which tells whether the job really
    // ran and how often.
    int reaccumulations() { return count(QStringLiteral("zrk_naplo"), QStringLiteral("xt = 'UH'")); }

    // Errors that no handler catches are shown by the installed dialogs: the scripted ones here.
    platform::DialogsOverride shownErrors{dialogs};
};

TEST_F(Zarmegtek, ShowsTheLastPayoutWithItsRangesNamesAndTheCaptionOfItsMode)
{
    // Only journal rows are added and no items. March therefore has no closed item, which is why
    // the step-back button is expected to be visible further down.
    addJournal(2024, 2, 1, QStringLiteral("Februári bérek"));
    addJournal(2024, 3, 2, QStringLiteral("Márciusi bérek"));
    TfZarmegtek window(context());
    // The mode letter selects the window title: 'V' gives the one checked next, 'M' the
    // administration title checked at the end.
    window.Init(u'V');
    WindowDriver driver(window);
    driver.show();
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Visszalépés - Lezárt kifizetések törlése")));
    EXPECT_EQ(window.listedPayouts(), 2);
    // Rows count from 0, so row 1 is the later of the two payouts, the one of March.
    EXPECT_EQ(driver.get<QTableWidget>(QStringLiteral("DBGrid1")).currentRow(), 1) << "the last row";
    EXPECT_EQ(driver.text(QStringLiteral("eFokifsz")), QStringLiteral("2"));
    EXPECT_EQ(driver.text(QStringLiteral("eHonev")), QStringLiteral("március"));
    EXPECT_EQ(driver.text(QStringLiteral("eMegjegyzes")), QStringLiteral("Márciusi bérek"));
    EXPECT_EQ(driver.text(QStringLiteral("lSzemTol")), QStringLiteral("Kovács Éva"));
    EXPECT_EQ(driver.text(QStringLiteral("lSzemIg")), QStringLiteral("Nagy Béla"));
    EXPECT_EQ(driver.text(QStringLiteral("lSzervIg")), QStringLiteral("Telephely"));
    EXPECT_EQ(driver.text(QStringLiteral("lKifhTol")), QStringLiteral("Pénztár"));
    EXPECT_FALSE(driver.get(QStringLiteral("eMegjegyzes")).isEnabled());
    EXPECT_FALSE(driver.get<QAction>(QStringLiteral("N1")).isEnabled());
    EXPECT_TRUE(driver.isShown(QStringLiteral("bVisszalep")));
    EXPECT_EQ(driver.text(QStringLiteral("bVisszalep")), QStringLiteral("Visszalépés február hónapra"));
    // Selecting another row has to refill the detail fields, not just move the grid's cursor.
    window.selectRow(0);
    EXPECT_EQ(driver.text(QStringLiteral("eHonev")), QStringLiteral("február"));

    TfZarmegtek administration(context());
    administration.Init(u'M');
    EXPECT_TRUE(administration.windowTitle().startsWith(QStringLiteral("Zárások adminisztrációja")));
    EXPECT_TRUE(driver.close());
}

TEST_F(Zarmegtek, ReleaseAsksTheReasonOpensThePayoutAndRebuildsTheTotalsOfItsPersons)
{
    // Two persons with one closed item each, in line with the range of the journal row.
    addItem(1, 1, 101, 2024, 3, QStringLiteral("A"), 1);
    addItem(2, 2, 101, 2024, 3, QStringLiteral("A"), 1);
    addJournal(2024, 3, 1);
    TfZarmegtek window(context());
    window.Init(u'M');
    WindowDriver driver(window);
    driver.show();
    EXPECT_FALSE(driver.isShown(QStringLiteral("bVisszalep"))) << "the month has closed items";

    // The first attempt is cancelled at the reason prompt. The item must keep its closing number
    // and the row must stay listed, so nothing may be written before the reason is given.
    dialogs.cancelInput();
    trigger(driver, "Felszabadts2");
    EXPECT_EQ(closingOf(1), 1) << "Mégsem changes nothing";
    EXPECT_EQ(window.listedPayouts(), 1);

    dialogs.enterText(QStringLiteral("Hibás prémium"));
    closeRunnerWhenDone();
    trigger(driver, "Felszabadts2");
    // The script was not cleared between the two attempts, so the record holds both prompts, the
    // cancelled one and the answered one. Filtering by kind leaves out the closing message.
    const QList<platform::ShownDialog> inputs = [&] {
        QList<platform::ShownDialog> list;
        for (const platform::ShownDialog& shown : dialogs.shown())
            if (shown.kind == DialogKind::Input)
                list << shown;
        return list;
    }();
    // Stops the test here if a prompt is missing, because last() needs a non-empty list.
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(inputs.last().title, TfZarmegtek::reasonCaption);
    EXPECT_EQ(dialogs.messages(), QStringList{TfZarmegtek::released});
    EXPECT_EQ(closingOf(1), 0);
    EXPECT_EQ(closingOf(2), 0);
    // The window reloads its list after the correction. The payout's journal row is gone, so no
    // row is left.
    EXPECT_EQ(window.listedPayouts(), 0);
    EXPECT_EQ(events(), QStringList{QStringLiteral("KifizetésFelsz|Hibás prémium|2024 + 3 + 1|NULL")});
    EXPECT_EQ(reaccumulations(), 1) << "job 'L' ran over the payout's persons";
    EXPECT_TRUE(driver.isShown(QStringLiteral("bVisszalep"))) << "no closed item left in the month";
}

TEST_F(Zarmegtek, CorrectionsOfAnotherPeriodDoNothingAndADeletionSaysDeleted)
{
    // Payout 1 of February lies outside the current period, payout 2 of March inside it. Each has
    // one item, so it is clear which payout an action reached.
    addItem(1, 1, 101, 2024, 2, QStringLiteral("A"), 1);
    addItem(2, 1, 101, 2024, 3, QStringLiteral("A"), 2);
    addJournal(2024, 2, 1);
    addJournal(2024, 3, 2);
    TfZarmegtek window(context());
    window.Init(u'M');
    WindowDriver driver(window);
    driver.show();
    window.selectRow(0);
    // Both actions are tried on the February payout and neither may open a dialog, not even the
    // reason prompt.
    trigger(driver, "Felszabadts1");
    trigger(driver, "Felszabadts2");
    EXPECT_TRUE(dialogs.shown().isEmpty());

    window.selectRow(1);
    dialogs.enterText(QStringLiteral("Törölni kell"));
    closeRunnerWhenDone();
    trigger(driver, "Felszabadts1");
    EXPECT_EQ(dialogs.messages(), QStringList{TfZarmegtek::deleted});
    // Item 2 is deleted with its payout, and item 1 of February remains with its closing number.
    EXPECT_EQ(count(QStringLiteral("zrk_jogc")), 1);
    EXPECT_EQ(closingOf(1), 1);
    EXPECT_EQ(window.listedPayouts(), 1);
}

TEST_F(Zarmegtek, StepBackAsksTwiceCountsTheOpenItemsAndShowsTheNewPeriod)
{
    setPeriod(2024, 5);
    // The closing number is left out, and both items count as open: the message below reports 2.
    addItem(1, 1, 101, 2024, 5, QStringLiteral("A"));
    addItem(2, 2, 101, 2024, 5, QStringLiteral("A"));
    TfZarmegtek window(context());
    window.Init(u'V');
    WindowDriver driver(window);
    driver.show();
    ASSERT_EQ(driver.text(QStringLiteral("bVisszalep")), QStringLiteral("Visszalépés április hónapra"));

    // "Nem" at the last question: nothing happens.
    dialogs.answerYes().enterText(QStringLiteral("Tévedés")).answerNo();
    // One press uses up the whole script: yes to the start question, the reason, then no to the
    // last question. The message with the number of items comes up even though nothing is deleted
    // in the end.
    driver.press(QStringLiteral("bVisszalep"));
    EXPECT_EQ(dialogs.texts(DialogKind::Confirm),
              (QStringList{TfZarmegtek::startQuestion, TfZarmegtek::continueQuestion}));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("A program 2 darab - még nem lezárt - jogcímet töröl.")});
    EXPECT_EQ(count(QStringLiteral("zrk_jogc")), 2);
    EXPECT_EQ(setting("PWNAPHO"), QStringLiteral("5"));

    // Clears the record of the first attempt before the same dialogs are scripted again, this time
    // with yes at the end.
    dialogs.clear();
    dialogs.answerYes().enterText(QStringLiteral("Tévedés")).answerYes();
    driver.press(QStringLiteral("bVisszalep"));
    // The month is shown without a leading zero, as 2024.4.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Az új rendszerdátum : 2024.4"));
    EXPECT_EQ(count(QStringLiteral("zrk_jogc")), 0);
    EXPECT_EQ(events(), QStringList{QStringLiteral("Visszalépés|Tévedés|2024 + 5 + 4|NULL")});
    // The caption is worked out again from the new period: the window now stands in April and
    // offers March.
    EXPECT_EQ(driver.text(QStringLiteral("bVisszalep")), QStringLiteral("Visszalépés március hónapra"));
}

TEST_F(Zarmegtek, LongAccentedNamesAreShownWhole)
{
    // The seeded names are replaced with long accented ones before the window is built, so the
    // labels have to fit text that the usual data would not test.
    instanceSql(QStringLiteral(
        "UPDATE zrk_kszt SET nev = 'Gyöngyösbokréti-Szentgyörgyi Erzsébet' WHERE szem_id = 1"));
    instanceSql(QStringLiteral("UPDATE zrk_kod SET nev = 'Észak-magyarországi Őrző-védő és Ügyfélszolgálati "
                               "Főosztály' WHERE tipus = 'S' AND kod = 1"));
    addJournal(2024, 3, 1, QString(80, QChar(u'Ű')));
    TfZarmegtek window(context());
    window.Init(u'M');
    WindowDriver driver(window);
    driver.show();
    for (const char* name : {"lSzemTol", "lSzervTol"}) {
        auto& label = driver.get<QLabel>(QString::fromLatin1(name));
        // A label narrower than its size hint would cut its text off, so the width is compared
        // with the hint instead of a fixed number of pixels.
        EXPECT_GE(label.width(), label.sizeHint().width()) << name;
    }
    testsupport::saveWindowSample(window, QStringLiteral("TfZarmegtek"));
}

} // namespace
