// The workbench's overview and posting pages as the clerk uses them: package lists, releases with their
// reason and re-accumulation, the time-data correction, the record hand-off and the dimensions.
#include "closing/run/TfKifzar_tarolt.h"
#include "core/registry/AuthorityFiles.h"
#include "core/session/SessionState.h"
#include "core/ui/OpenForms.h"
#include "efiling/window/Tf08xml.h"
#include "payroll/time/TfTuloraido.h"
#include "payroll/workbench/OverviewPage.h"
#include "payroll/workbench/PostingPage.h"
#include "payroll/workbench/TfSzamfejtes.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/payroll_workbench/WorkbenchFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Drives the real workbench window against seeded data. SetUp only prepares rows; each test calls
// open() itself, so it can add items or switch the session to read-only before the window is
// built.
class OverviewTest : public testsupport::WorkbenchFixture {
protected:
    static constexpr int closing = 5;

    void SetUp() override
    {
        WorkbenchFixture::SetUp();
        ResetOpenForms();
        addPerson(2, 102);
        // Has no WHERE and runs after addPerson, so both persons start with the same values.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET bszamf = 0, szamfa = 'I', szamfb = 'N'"));
        addItem(100, QStringLiteral("300000"), QStringLiteral("A"), person, closing);
        addItem(950, QStringLiteral("250000"), QStringLiteral("A"), person, closing);
        // The last two arguments are closing number 2 and month 2, which gives the person a
        // second, February package beside the March one with closing number 5.
        addItem(100, QStringLiteral("280000"), QStringLiteral("A"), person, 2, 2);
        instanceSql(QStringLiteral("UPDATE zrk_jogc SET mf = 'A' WHERE jogcim = 950"));
        instanceSql(QStringLiteral("INSERT INTO zrk_naplo (ev, ho, fokifsz) VALUES (2024, 3, 5)"));
        // Row 801 belongs to the March closing 5 and covers days 5 to 9 with code 22; row 802
        // belongs to the February closing 2. Later expectations rest on these values.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, nap1, nap2, ora, ab, "
                           "kifsz, fokifsz) VALUES (801, 1, 2024, 3, 22, 5, 9, 5, 5, 40, 'A', 3, 5), "
                           "(802, 1, 2024, 2, 10, 1, 29, 29, 21, 168, 'A', 3, 2)"));
    }
    void TearDown() override
    {
        // The driver refers to the window, and the window reaches the other forms through raw
        // pointers, so they are destroyed in this order.
        driver.reset();
        window.reset();
        writer.reset();
        hours.reset();
        runner.reset();
        // The read-only flag is session state outside the fixture, so it is reset here or it would
        // carry over into the next test.
        SetReadOnlySession(false);
        WorkbenchFixture::TearDown();
    }
    void open()
    {
        WindowContext context = windowContext();
        runner = std::make_unique<TfKifzar_tarolt>(context);
        hours = std::make_unique<TfTuloraido>(context);
        writer = std::make_unique<Tf08xml>(context, files);
        // The window asks for other forms by name and gets plain pointers; the fixture keeps
        // ownership. An unknown name gives null.
        context.windows = [this](const QString& name) -> QWidget* {
            if (name == QLatin1String("TfKifzar_tarolt"))
                return runner.get();
            if (name == QLatin1String("TfTuloraido"))
                return hours.get();
            return nullptr;
        };
        // Hand-offs are looked up separately from windows, by the name each interface declares.
        // The batch runner is reachable both ways, the file writer only here.
        context.handOffs = [this](const QString& name) -> QObject* {
            if (name == BatchRunner::handOffName())
                return runner.get();
            if (name == AuthorityFileWriter::handOffName())
                return writer.get();
            return nullptr;
        };
        window = std::make_unique<TfSzamfejtes>(context);
        // Uses the fixture's year and month, which must agree with the 2024 and 3 written
        // literally in the seeded SQL.
        window->Init(year, month, QLatin1Char('A'));
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
        pages().setCurrentIndex(TfSzamfejtes::OverviewPage);
    }
    QTabWidget& pages() { return driver->get<QTabWidget>(QStringLiteral("PageControl1")); }
    QTableWidget& packages() { return driver->get<QTableWidget>(QStringLiteral("dbgCsomag")); }
    QTableWidget& contents() { return driver->get<QTableWidget>(QStringLiteral("dbgAttekintes")); }
    // Throws when the action is missing, because a reference has to be returned.
    QAction& action(const QString& name)
    {
        auto* a = window->findChild<QAction*>(name);
        if (!a)
            throw testsupport::WindowDriverError("no action named " + name.toStdString());
        return *a;
    }
    // A missing action ends this helper but not the calling test. QAction::trigger does nothing on
    // a disabled action, which the tests of refused operations rely on.
    void trigger(const QString& name)
    {
        auto* a = window->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
    }
    // Closes the batch runner once its run is over (it repaints between persons, so this waits outside
    // the run), then the next modal window when asked.
    void closeRunnerWhenDone(bool thenTheNext = false)
    {
        // Must be called before the action is triggered: the trigger does not return while the
        // modal window is open, so the closing has to be arranged beforehand.
        testsupport::whenModalOpens([thenTheNext](QWidget& modal) {
            auto* r = qobject_cast<TfKifzar_tarolt*>(&modal);
            ASSERT_NE(r, nullptr) << modal.objectName().toStdString();
            // The timer is a child of the runner and the runner is also the connection's context,
            // so no poll can fire after the runner is gone.
            auto* poll = new QTimer(r);
            poll->setInterval(10);
            QObject::connect(poll, &QTimer::timeout, r, [r, poll, thenTheNext] {
                if (r->isRunning())
                    return;
                poll->stop();
                poll->deleteLater();
                r->close();
                if (thenTheNext)
                    testsupport::whenModalOpens([](QWidget& next) {
                        EXPECT_EQ(next.objectName(), QStringLiteral("TfTuloraido"));
                        next.close();
                    });
            });
            poll->start();
        });
    }
    // Counts rows with closing number 5 only; the February rows closed with 2 never enter the
    // result. The table can be swapped because items and time rows share szem_id and fokifsz.
    int closedOf(int who, const QString& table = QStringLiteral("zrk_jogc"))
    {
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE szem_id = %2 AND fokifsz = %3")
                                 .arg(table)
                                 .arg(who)
                                 .arg(closing));
    }

    platform::ScriptedDialogs dialogs;
    // Keeps a reference to the scripted dialogs, so it must be declared after them and is
    // destroyed before them.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfKifzar_tarolt> runner;
    std::unique_ptr<TfTuloraido> hours;
    AuthorityFiles files;
    std::unique_ptr<Tf08xml> writer;
    std::unique_ptr<TfSzamfejtes> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(OverviewTest, ShowsThePackagesWithContentsNetAndFailedTransferMarks)
{
    open();
    ASSERT_EQ(packages().rowCount(), 2);
    EXPECT_EQ(packages().item(0, 2)->text(), QStringLiteral("5"));
    // Column 1 holds the month and column 2 the closing number, so the rows are March with 5 and
    // then February.
    EXPECT_EQ(packages().item(1, 1)->text(), QStringLiteral("2"));
    ASSERT_EQ(contents().rowCount(), 2);
    EXPECT_EQ(contents().horizontalHeaderItem(0)->text(), QStringLiteral("Jogcím"));
    EXPECT_TRUE(contents().isColumnHidden(3));
    EXPECT_EQ(contents().item(0, 2)->text(), QStringLiteral("300 000"));
    // Closing number 5: remainder 2 of the division by 3; the failed transfer has its own colour.
    EXPECT_EQ(contents().item(0, 1)->background().color(), QColor(195, 255, 196));
    // This item is in the same package with closing number 5, but SetUp set its mf to A, and that
    // colour wins over the package colour.
    EXPECT_EQ(contents().item(1, 1)->background().color(), QColor(255, 196, 255));
    EXPECT_EQ(contents().item(1, 1)->toolTip(), QStringLiteral("Meghiúsult utalás jelzés a rekordon"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("lKifizetes")));
    EXPECT_EQ(driver->text(QStringLiteral("lKifizetes")), QStringLiteral("3. kifizetés : "));

    // An open package: no colour, no net.
    addItem(150, QStringLiteral("1000"), QStringLiteral("B"), person, 0);
    // The item was added after the window had loaded, so the page has to read the person again
    // before the third package appears.
    window->overviewPage()->SetOverviewMode(person);
    ASSERT_EQ(packages().rowCount(), 3);
    // The open package is listed second, between the closed March package and February.
    window->overviewPage()->setCurrentPackage(1);
    EXPECT_EQ(window->overviewPage()->currentPackage()->closing, 0);
    EXPECT_EQ(contents().item(0, 1)->background().style(), Qt::NoBrush);
    EXPECT_FALSE(driver->isShown(QStringLiteral("lKifizetes")));
    EXPECT_FALSE(driver->isShown(QStringLiteral("lNettoAtt")));

    // The time-data mode: titles, popup and caption of the release.
    driver->pick(QStringLiteral("cbAttekint"), QStringLiteral("Időadat"));
    EXPECT_EQ(action(QStringLiteral("aFelszabaditas")).text(), QStringLiteral("Időadat korrekció"));
    EXPECT_EQ(window->overviewPage()->contentsPopup()->objectName(), QStringLiteral("pmOep_felad"));
    EXPECT_EQ(contents().horizontalHeaderItem(5)->text(), QStringLiteral("Óra"));
    EXPECT_FALSE(contents().isColumnHidden(5));
    // The row shown is 801, whose tol is 5; row 802 starts on day 1 and belongs to February.
    ASSERT_EQ(contents().rowCount(), 1);
    EXPECT_EQ(contents().item(0, 1)->text(), QStringLiteral("5"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("lKifizetes")));

    // A person without items or time rows.
    window->overviewPage()->SetOverviewMode(2);
    EXPECT_EQ(packages().rowCount(), 0);
    EXPECT_EQ(contents().rowCount(), 0);
}

TEST_F(OverviewTest, AReleaseAsksTheReasonReleasesAndRebuildsTheTotals)
{
    open();
    // A cancelled reason prompt stops the release: both March items stay closed and no event is
    // written.
    dialogs.cancelInput();
    trigger(QStringLiteral("aFelszabaditas"));
    EXPECT_EQ(closedOf(person), 2);
    EXPECT_EQ(dialogs.count(platform::DialogKind::Input), 1);

    dialogs.enterText(QStringLiteral("Hibás prémium"));
    // Rebuilding the totals opens the batch runner as a modal window, so its closing is arranged
    // before the trigger.
    closeRunnerWhenDone();
    trigger(QStringLiteral("aFelszabaditas"));
    // Index 0 is the cancelled prompt, index 1 the one that was answered.
    EXPECT_EQ(dialogs.shown().at(1).title, QStringLiteral("Jogcímcsomag felszabadítás"));
    EXPECT_EQ(closedOf(person), 0);
    // Releasing the item package frees the time row of the same closing as well, unlike the
    // time-data correction, which leaves the items closed.
    EXPECT_EQ(closedOf(person, QStringLiteral("zrk_tido")), 0);
    EXPECT_EQ(markOf(person), QStringLiteral("N"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE fokifsz = 5")), 0);
    // Needs no filter, since the cancelled attempt left no event and this release is the first to
    // write one.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szoveg FROM zrk_esemeny")).toString(),
              QStringLiteral("Hibás prémium"));
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Törölve")));
    // The runner can still be asked after it was closed, because the fixture owns it.
    EXPECT_TRUE(runner->RunSucceeded()) << dialogs.messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE xt = 'UH'")), 1);
    // The list shows the package open now.
    EXPECT_EQ(packages().item(0, 2)->text(), QStringLiteral("0"));

    // An earlier month's package offers no release.
    window->overviewPage()->setCurrentPackage(1);
    // Clears the recorded dialogs, so that the count of 0 below speaks for this attempt alone.
    dialogs.clear();
    trigger(QStringLiteral("aFelszabaditas"));
    EXPECT_EQ(dialogs.count(platform::DialogKind::Input), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz = 2")), 1);
}

TEST_F(OverviewTest, TheTimeDataCorrectionOfAnEarlierMonthOpensWithoutARelease)
{
    open();
    driver->pick(QStringLiteral("cbAttekint"), QStringLiteral("Időadat"));
    window->overviewPage()->setCurrentPackage(1); // February
    testsupport::whenModalOpens([](QWidget& modal) {
        EXPECT_EQ(modal.objectName(), QStringLiteral("TfTuloraido"));
        modal.close();
    });
    trigger(QStringLiteral("aFelszabaditas"));
    // No reason is asked since nothing is released: row 802 keeps its closing number 2 and the
    // correction window opens directly.
    EXPECT_EQ(dialogs.count(platform::DialogKind::Input), 0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE fokifsz = 2")), 1);

    // The closed month of the workbench: released first, then the correction.
    window->overviewPage()->setCurrentPackage(0);
    dialogs.enterText(QStringLiteral("Rossz nap"));
    // Two modal windows follow one another here: the batch runner first, then TfTuloraido once the
    // runner has closed.
    closeRunnerWhenDone(true);
    trigger(QStringLiteral("aFelszabaditas"));
    EXPECT_EQ(closedOf(person, QStringLiteral("zrk_tido")), 0);
    // A time-data release leaves the two items closed; just the time row loses its closing number.
    // The message and the event type also differ from those of an item release.
    EXPECT_EQ(closedOf(person), 2);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Szabad")));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT tipus FROM zrk_esemeny")).toString(),
              QStringLiteral("Időadat felszab"));
}

TEST_F(OverviewTest, TheRecordHandOffWritesTheWorkListRowAndOpensTheFileWriter)
{
    open();
    driver->pick(QStringLiteral("cbAttekint"), QStringLiteral("Időadat"));
    // Starts as false, so the test also fails if no window opens at all.
    bool writerOpened = false;
    testsupport::whenModalOpens([&writerOpened](QWidget& modal) {
        writerOpened = modal.objectName() == QLatin1String("Tf08xml");
        modal.close();
    });
    trigger(QStringLiteral("Rekordfeladsaxmlben1"));
    EXPECT_TRUE(writerOpened);
    EXPECT_EQ(writer->Mode(), QLatin1Char('F'));
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT ch1, ch2, ch3, ch4 FROM zrk_wlist WHERE id = :id"));
    // The writer receives the id of the work list row as text, and the row is looked up by that
    // id.
    q.bind(QStringLiteral("id"), writer->ParamText().toInt()).open();
    ASSERT_EQ(q.recordCount(), 1);
    // The dates are put together from row 801: year 2024, month 3 and tol 5 give 20240305, and ig
    // 9 gives 20240309. Its kod 22 goes to ch4.
    EXPECT_EQ(q[QStringLiteral("ch2")].asString(), QStringLiteral("20240305"));
    EXPECT_EQ(q[QStringLiteral("ch3")].asString(), QStringLiteral("20240309"));
    EXPECT_EQ(q[QStringLiteral("ch4")].asString(), QStringLiteral("22"));
}

TEST_F(OverviewTest, PackageDeletionsRemoveTheOpenItemsOfTheMonth)
{
    // Added before open(), so the first load already shows four packages: the two closed ones and
    // an open one each for A and B.
    addItem(150, QStringLiteral("1000"), QStringLiteral("A"), person, 0);
    addItem(160, QStringLiteral("2000"), QStringLiteral("B"), person, 0);
    open();
    ASSERT_EQ(packages().rowCount(), 4);
    window->overviewPage()->setCurrentPackage(1); // open month-end items, payment 3
    trigger(QStringLiteral("Jogcmcsomagtrls1"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Törölve")});
    // One package was chosen, but the open items of both A and B are gone. The two closed packages
    // remain.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz = 0")), 0);
    EXPECT_EQ(packages().rowCount(), 2);

    addItem(150, QStringLiteral("1000"), QStringLiteral("A"), person, 0);
    addItem(160, QStringLiteral("2000"), QStringLiteral("B"), person, 0);
    pages().setCurrentIndex(TfSzamfejtes::RegularPage);
    // The month-end page's entry (both item pages have one).
    driver->get(QStringLiteral("ItemPageA")).findChild<QAction*>(QStringLiteral("aCsomagTorles"))->trigger();
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz = 0 AND ab = 'A'")),
              0);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz = 0 AND ab = 'B'")),
              1);
}

TEST_F(OverviewTest, ThePostingPageStoresTheDimensionsOfTheChosenItem)
{
    open();
    pages().setCurrentIndex(TfSzamfejtes::PostingPage);
    auto& grid = driver->get<QTableWidget>(QStringLiteral("dbgKonyveles"));
    // The page lists all three seeded items, February included.
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_FALSE(driver->isShown(QStringLiteral("pRendben")));
    window->postingPage()->setCurrentLine(1);
    // The id is taken before saving, so the database check does not depend on the order of the
    // lines afterwards.
    const int item = window->postingPage()->lines().at(1).id;
    // The panel with the save and cancel buttons is hidden until a dimension field gets the focus,
    // and saving hides it again.
    driver->focus(QStringLiteral("eD3"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("pRendben")));
    driver->type(QStringLiteral("eD3"), QStringLiteral("Kőbánya"));
    driver->type(QStringLiteral("eD4e"), QStringLiteral("P-12"));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("pRendben")));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT d3 || '/' || d4e FROM zrk_jogc WHERE id = %1").arg(item))
                  .toString(),
              QStringLiteral("Kőbánya/P-12"));
    // After saving, the grid must show the new value and still stand on the same line, so the
    // clerk does not lose the place.
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.item(1, 5)->text(), QStringLiteral("Kőbánya"));

    driver->focus(QStringLiteral("eD3"));
    driver->type(QStringLiteral("eD3"), QStringLiteral("X"));
    // Cancelling puts the stored value back into the field, which here is the one saved just
    // before.
    driver->press(QStringLiteral("bMegsem"));
    EXPECT_EQ(driver->text(QStringLiteral("eD3")), QStringLiteral("Kőbánya"));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eD3")).maxLength(), 9);
}

TEST_F(OverviewTest, AReadOnlyWorkbenchOffersNoChanges)
{
    // Set before open(), so the window is built in a read-only session.
    SetReadOnlySession(true);
    open();
    EXPECT_EQ(pages().currentIndex(), TfSzamfejtes::OverviewPage);
    EXPECT_FALSE(action(QStringLiteral("aFelszabaditas")).isEnabled());
    EXPECT_FALSE(action(QStringLiteral("Jogcmcsomagtrls1")).isEnabled());
    EXPECT_FALSE(action(QStringLiteral("Mdosts1")).isEnabled());
    // The action is disabled, so triggering it must neither ask for a reason nor change the closed
    // items.
    trigger(QStringLiteral("aFelszabaditas"));
    EXPECT_EQ(dialogs.shown().size(), 0);
    EXPECT_EQ(closedOf(person), 2);
}

} // namespace
