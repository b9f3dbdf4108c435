// The health-insurance statistics window on both engines, driven through its named controls: the
// month and quarter it opens on, the data page's add, modify and delete with the question answered
// both ways, the collection and the closing of a quarter, the files of pages 2 and 5, page 4's rows,
// and the question when the window closes during an edit.
#include "returns/healthstats/TfTbStatjel.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/returns_healthstats/HealthStatsFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::DialogKind;

// Operates the statistics window as a clerk would, by control names, and checks the grids, the
// database, the written files and the dialogs shown. SetUp only constructs the window; a test
// writes its stretches and settings first and then calls open, because Init reads them. Answers
// are queued in the scripted dialogs before the click that raises the question, and the questions
// and messages can be read from the same object afterwards. That record grows through the test
// until clear is called, so counts include earlier steps.
class TfTbStatjelTest : public testsupport::HealthStatsFixture {
protected:
    void SetUp() override
    {
        HealthStatsFixture::SetUp();
        // The window is built on the fixture's module, so the base set-up must have run. The null
        // pointer leaves it without a period picker, which the monthly test relies on.
        window = std::make_unique<TfTbStatjel>(WindowContext{module.get(), &dialogs, nullptr, {}});
    }
    // Sets the window up, shows it and turns to a page (0 the data page).
    void open(int page)
    {
        // Init comes before showing and page turning, since it chooses a page itself and would
        // undo an earlier turn.
        window->Init();
        driver().show();
        turnTo(page);
    }
    void turnTo(int page) { driver().get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(page); }
    testsupport::WindowDriver driver() { return testsupport::WindowDriver(*window); }
    QTableWidget& grid(const char* name) { return driver().get<QTableWidget>(QString::fromLatin1(name)); }
    void click(const char* label)
    {
        // Some actions sit on labels rather than buttons, so they are set off with a real left
        // click on the label.
        QTest::mouseClick(&driver().get<QLabel>(QString::fromLatin1(label)), Qt::LeftButton);
    }
    int cases(const QString& where = QStringLiteral("1 = 1"))
    {
        // The condition is pasted into the statement as it stands; the default counts every case,
        // open or closed.
        return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_statjel WHERE ") + where);
    }
    void addCase(const QString& personnel)
    {
        // Fills in a four-day case whose amount matches its base, 4 x 2500.5 = 10002, and confirms
        // it. The outcome is left to the caller: after a refusal the edit is still open.
        driver().press(QStringLiteral("bFelvitel"));
        driver().type(QStringLiteral("eSzemely"), personnel);
        driver().type(QStringLiteral("eKerkez"), QStringLiteral("20240702"));
        driver().type(QStringLiteral("eKerveg"), QStringLiteral("20240705"));
        driver().type(QStringLiteral("eHatvan"), QStringLiteral("4"));
        driver().type(QStringLiteral("eNapalap"), QStringLiteral("2500,5"));
        driver().type(QStringLiteral("eTaposz"), QStringLiteral("10002"));
        driver().press(QStringLiteral("bRendben"));
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // window goes before the override and the dialogs it points to.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfTbStatjel> window;
};

TEST_F(TfTbStatjelTest, ItOpensOnTheMonthBeforeThePeriodAndTheQuarterInWork)
{
    // May 2024 opens on April and the second quarter; January 2025 goes back over the year end to
    // December and the fourth quarter of 2024.
    const struct {
        const char* year;
        const char* month;
        const char* shownYear;
        const char* monthName;
        const char* caption;
    } rows[] = {{"2024", "5", "2024", "Április", "Adatok 2024 2. negyedév"},
                {"2025", "1", "2024", "December", "Adatok 2024 4. negyedév"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.month);
        setting(QStringLiteral("PWNAPEV"), QString::fromLatin1(r.year));
        setting(QStringLiteral("PWNAPHO"), QString::fromLatin1(r.month));
        // Init runs again on the same window, so it must take the changed settings over and leave
        // nothing of the previous period on the labels.
        window->Init();
        EXPECT_EQ(driver().text(QStringLiteral("lEv")), QString::fromLatin1(r.shownYear));
        EXPECT_EQ(driver().text(QStringLiteral("lHo")), QString::fromUtf8(r.monthName));
        EXPECT_EQ(driver().text(QStringLiteral("lEv2")), QString::fromLatin1(r.shownYear));
        auto& pages = driver().get<QTabWidget>(QStringLiteral("PageControl1"));
        EXPECT_EQ(pages.tabText(0), QString::fromUtf8(r.caption));
        EXPECT_EQ(pages.currentIndex(), 3);
    }
}

TEST_F(TfTbStatjelTest, TheDataPageAddsModifiesAndDeletesAfterTheQuestion)
{
    open(0);
    // An unknown personnel number is refused and the edit stays open.
    addCase(QStringLiteral("999"));
    EXPECT_TRUE(window->isEditing());
    EXPECT_EQ(dialogs.count(DialogKind::Warning), 1);
    EXPECT_EQ(cases(), 0);
    // The refused edit has to be cancelled before addCase can start a new one.
    driver().press(QStringLiteral("bMegsem"));

    addCase(QStringLiteral("101"));
    EXPECT_FALSE(window->isEditing());
    ASSERT_EQ(grid("dbgAdatok").rowCount(), 1);
    EXPECT_EQ(grid("dbgAdatok").item(0, 1)->text(), QStringLiteral("Árvíz Anna"));
    // The case gets number 1, so the refused attempt used none up, and the base typed with a comma
    // is stored as 2500.5.
    EXPECT_EQ(cases(QStringLiteral("ssz = 1 AND negyed = 2 AND taposz = 10002 AND napalap = 2500.5")), 1);
    EXPECT_EQ(driver().text(QStringLiteral("lBrutto")), QStringLiteral("10002"));

    driver().press(QStringLiteral("bModositas"));
    driver().type(QStringLiteral("eTaposz"), QStringLiteral("20000"));
    driver().press(QStringLiteral("bRendben"));
    EXPECT_EQ(cases(QStringLiteral("taposz = 20000 AND negyed = 1")), 1);

    // Pressing bTorles only starts the deletion; the question comes with bRendben. A no keeps the
    // case but still ends the edit.
    dialogs.answerNo();
    driver().press(QStringLiteral("bTorles"));
    driver().press(QStringLiteral("bRendben"));
    EXPECT_EQ(cases(), 1);
    EXPECT_FALSE(window->isEditing());
    dialogs.answerYes();
    driver().press(QStringLiteral("bTorles"));
    driver().press(QStringLiteral("bRendben"));
    EXPECT_EQ(cases(), 0);
    EXPECT_EQ(dialogs.count(DialogKind::Confirm), 2);
    EXPECT_EQ(grid("dbgAdatok").rowCount(), 0);
}

TEST_F(TfTbStatjelTest, CollectingAndClosingAQuarterAsk)
{
    // Anna's two stretches meet at the month end and become one case, Bea's CSED stretch the
    // other, hence two rows in the grid.
    stretch(1, 1, 2024, 7, 29, 3, 21, 0, 30000);
    stretch(2, 1, 2024, 8, 1, 5, 22, 60, 50000);
    stretch(3, 3, 2024, 8, 1, 31, 35, 70, 310000);
    open(1);
    click("lGyujtes");
    // Nothing was open yet, so the collection starts without asking.
    EXPECT_EQ(dialogs.count(DialogKind::Confirm), 0);
    EXPECT_EQ(dialogs.texts(DialogKind::Information),
              QStringList{QStringLiteral("A gyűjtés rendben véget ért")});
    EXPECT_EQ(grid("dbgAdatok").rowCount(), 2);
    EXPECT_EQ(driver().text(QStringLiteral("eRekordok")), QStringLiteral("2"));

    // Forgetting the earlier dialogs lets the checks below see just the second attempt, which now
    // finds open cases and is turned down.
    dialogs.clear();
    dialogs.answerNo();
    click("lGyujtes");
    EXPECT_EQ(dialogs.texts(DialogKind::Confirm),
              QStringList{QStringLiteral("Lezáratlan rekordok vannak! Mégis indítja a gyűjtést?")});
    EXPECT_TRUE(dialogs.texts(DialogKind::Information).isEmpty());

    EXPECT_EQ(grid("dbgAdatok").rowCount(), 2);
    turnTo(0);
    testsupport::saveWindowSample(*window, QStringLiteral("TfTbStatjel_cases"));
    turnTo(1);
    // The quarterly file, then the closing, which tells which files were written.
    driver().press(QStringLiteral("bNegyedEvFelad"));
    EXPECT_TRUE(QFile::exists(target(QStringLiteral("II_2403_0159841810.txt"))));
    dialogs.answerNo();
    click("lVeglegesites");
    // The quarterly file was written a moment ago but the CSED file was not, and the question has
    // to say so before the quarter is closed.
    EXPECT_TRUE(dialogs.texts(DialogKind::Confirm)
                    .last()
                    .contains(QStringLiteral("CSED fájl ebben a munkamenetben nem")));
    EXPECT_EQ(cases(QStringLiteral("lazarva = 'N'")), 2);
    dialogs.answerYes();
    click("lVeglegesites");
    EXPECT_EQ(cases(QStringLiteral("lazarva = 'I'")), 2);
    // Closing moves the window on to the next quarter by itself: the caption of the collection
    // changes, the two cases appear among the earlier ones and the list of open cases is empty.
    EXPECT_EQ(window->quarter(), (returns::healthstats::StatQuarter{2024, 4}));
    EXPECT_EQ(driver().text(QStringLiteral("lGyujtes")), QStringLiteral("Negyedik negyedév gyűjtése"));
    EXPECT_EQ(grid("dbgKorabbi").rowCount(), 2);
    EXPECT_EQ(grid("dbgAdatok").rowCount(), 0);

    // No open CSED case: the empty file is written only when the clerk wants it.
    dialogs.answerNo();
    driver().press(QStringLiteral("bCsedFelad"));
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("CSED_2404_0159841810.txt"))));
    dialogs.answerYes();
    driver().press(QStringLiteral("bCsedFelad"));
    // The name now carries 2404, as the window works on the fourth quarter. Empty contents alone
    // would not prove that there is a file, so its existence is checked separately.
    EXPECT_EQ(fileBytes(target(QStringLiteral("CSED_2404_0159841810.txt"))), QByteArray());
    EXPECT_TRUE(QFile::exists(target(QStringLiteral("CSED_2404_0159841810.txt"))));
}

TEST_F(TfTbStatjelTest, TheMonthlyPagesCollectEditAndWriteTheMonth)
{
    stretch(1, 1, 2024, 7, 1, 5, 22, 60, 50000);
    open(3); // July 2024
    driver().press(QStringLiteral("bGyujtes"));
    ASSERT_EQ(grid("dbgAnalitika").rowCount(), 1);
    driver().press(QStringLiteral("bFelvitel4"));
    driver().type(QStringLiteral("eSzemely4"), QStringLiteral("103"));
    // Typing the personnel number is enough to fill in the name, before anything is saved.
    EXPECT_EQ(driver().text(QStringLiteral("eNev4")), QStringLiteral("Cseh Csaba"));
    driver().type(QStringLiteral("eSor4"), QStringLiteral("8"));
    driver().type(QStringLiteral("eE4"), QStringLiteral("1000"));
    driver().press(QStringLiteral("bRendben4"));
    // The row is stored under the person's id 4, not under the personnel number 103 that was
    // typed.
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_tp_oep_havi_a WHERE ev = 2024 AND ho = 7 AND e = "
                                 "1000 AND szem_id = 4")),
              1);
    // The answer must be queued first, as bRendben asks before it deletes; afterwards one of the
    // two rows is left.
    dialogs.answerYes();
    driver().press(QStringLiteral("bTorles4"));
    driver().press(QStringLiteral("bRendben4"));
    EXPECT_EQ(grid("dbgAnalitika").rowCount(), 1);

    driver().press(QStringLiteral("bOsszesit"));
    ASSERT_EQ(grid("dbgOep").rowCount(), 1);
    turnTo(4);
    driver().press(QStringLiteral("bModositas5"));
    driver().type(QStringLiteral("eA5"), QStringLiteral("7"));
    driver().press(QStringLiteral("bRendben5"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT a FROM zrk_tp_oep_havi WHERE sor = 8")), 7);
    driver().press(QStringLiteral("bFeladas_Havi"));
    const QString path = QDir(folder.path()).filePath(QStringLiteral("ES24071_0159841810.txt"));
    EXPECT_EQ(dialogs.texts(DialogKind::Information).last(), QStringLiteral("A file az ") +
                                                                 QDir::toNativeSeparators(path) +
                                                                 QStringLiteral(" néven elmentve !"));
    // 45 characters of head, 25 for the single line of the form and 2 for the line end.
    EXPECT_EQ(fileBytes(path).size(), 45 + 25 + 2);
    testsupport::saveWindowSample(*window, QStringLiteral("TfTbStatjel_form"));

    // Without a period picker the month stays; the benefit lists are read for it.
    window->ChoosePeriod();
    EXPECT_EQ(window->periodMonth(), 7);
    turnTo(5);
    ASSERT_EQ(grid("dbgFizetesi").rowCount(), 1);
    EXPECT_EQ(grid("dbgFizetesi").item(0, 0)->text(), QStringLiteral("Árvíz Anna"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfTbStatjel_payments"));
    turnTo(6);
    EXPECT_EQ(grid("dbgSegely3").rowCount(), 1);
    testsupport::saveWindowSample(*window, QStringLiteral("TfTbStatjel_cashbook"));
}

TEST_F(TfTbStatjelTest, ClosingDuringAnEditAsks)
{
    open(0);
    driver().press(QStringLiteral("bFelvitel"));
    dialogs.answerNo();
    // QWidget's close returns false when the window refuses the close event, so after a no the
    // window stays with its edit.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.texts(DialogKind::Confirm), QStringList{QStringLiteral("Valóban ki akar lépni ?")});
    dialogs.answerYes();
    EXPECT_TRUE(window->close());

    // Escape during an edit leaves it unsaved and closes without a question.
    open(0);
    driver().press(QStringLiteral("bFelvitel"));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isEditing());
    // Still the two questions from the close calls above; Escape added none.
    EXPECT_EQ(dialogs.count(DialogKind::Confirm), 2);
}

TEST_F(TfTbStatjelTest, AReadOnlySessionChangesNoCase)
{
    stretch(1, 1, 2024, 8, 1, 5, 22, 60, 50000);
    // The check is static and applies to every task window of the process, so it has to be reset;
    // the guard does that even if an assertion leaves the test early.
    platform::TaskWindow::setReadOnlySessionCheck([] { return true; });
    const auto restore = qScopeGuard([] { platform::TaskWindow::setReadOnlySessionCheck({}); });
    open(1);
    click("lGyujtes");
    EXPECT_EQ(cases(), 0);
    turnTo(0);
    EXPECT_FALSE(driver().isShown(QStringLiteral("bFelvitel")));
    // Called directly, past the controls, the closing must still do nothing. No dialog at all may
    // have appeared, neither a question nor the message that ends a collection.
    window->CloseQuarter();
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
