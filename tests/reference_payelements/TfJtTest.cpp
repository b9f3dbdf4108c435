/*
 * Drives the pay-element master window through its widgets and compares the result with the
 * database rows. A test opens the window with open(), which runs Init(), shows it and selects an
 * element; a change then becomes a pending edit, and the tab's own OK button writes it. What a
 * save keeps, clears and copies into the history differs from tab to tab. Settings must be in the
 * database before open(). The dialogs are scripted, so messages are collected and questions
 * answered in advance.
 */
#include "reference/payelements/TfJt.h"
#include "core/session/SessionState.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/payelements/PayElementFlags.h"
#include "reference/procedures/ReferenceProcedures.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

namespace {

class TfJtTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerReferenceProcedures(procedures);
        setYear(QStringLiteral("2024"));
        // Alapbér: a plain earning; Nyugdíjjárulék: a contribution (kind 3) stored with contribution
        // flags and posting flags; both with reporting flags beyond position 7.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_jt (jogcim, nev, kezeles, tipus, forras, szmod, szalap, admod, adalap, dio, "
            "dio2, "
            "idoadat, jogcok, szla, eszla) VALUES "
            "(100, 'Alapbér', 10, 1, 0, 2, 4, 1, 2, 'IIIIINIININNINIII__NIINNNNNNN_', 'N0NNINNXYZ', ' ', ' "
            "', "
            "'541', '471'), "
            "(510, 'Nyugdíjjárulék', 20, 3, 6, 4, 23, 0, 1, 'IIIIIIIIIIIIIIIII__IIIIIIIIII_', NULL, ' ', "
            "'I', '471', '4731')"));
        // Account 471 is listed twice on purpose: a number with two entries has no single text to
        // show.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_pszlatuk (id, szlaszam, szoveg) VALUES (1, '541', 'Bérköltség'), "
                           "(2, '471', 'Jövedelemelszámolás'), (3, '471', 'Másik 471')"));
        window = std::make_unique<TfJt>(windowContext());
        driver = std::make_unique<WindowDriver>(*window);
    }
    void TearDown() override
    {
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    // Replaces the setting instead of adding a second row. It takes effect at the next Init(), so
    // a test calls it before open().
    void setYear(const QString& year)
    {
        instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWNAPEV'"));
        instanceSql(
            QStringLiteral(
                "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (1, 'PWNAPEV', 'N', '%1', 4)")
                .arg(year));
    }
    // Brings the window to the state most tests start from. The fatal check only leaves this
    // helper, not the test that called it.
    void open(int code)
    {
        window->Init();
        driver->show();
        ASSERT_TRUE(window->selectCode(code));
    }
    QString column(int code, const char* name)
    {
        return instanceValue(QStringLiteral("SELECT %1 FROM zrk_jt WHERE jogcim = %2")
                                 .arg(QString::fromLatin1(name))
                                 .arg(code))
            .toString();
    }
    QCheckBox& box(const QString& name) { return driver->get<QCheckBox>(name); }
    // Sends the key to the widget that has the focus, as a keyboard would, or to the window when
    // there is none.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), k,
                        modifiers);
    }

    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    platform::ScriptedDialogs dialogs;
    // Refers to dialogs, so it must be declared after it and is destroyed before it.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfJt> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TfJtTest, AContributionLoadsWithItsGroupDisabledAndTheSaveClearsTheFlags)
{
    open(510);
    EXPECT_EQ(driver->text(QStringLiteral("dbtnev")), QStringLiteral("Nyugdíjjárulék"));
    // Kind 3 switches the group off and shows its boxes unticked, although the stored string has
    // 'I' at every flag position.
    EXPECT_FALSE(driver->get<QGroupBox>(QStringLiteral("gbJar")).isEnabled());
    EXPECT_FALSE(box(QStringLiteral("cbdej")).isChecked());
    EXPECT_TRUE(box(QStringLiteral("cbDio8")).isChecked()); // position 8 keeps its state
    EXPECT_TRUE(driver->get<QPushButton>(QStringLiteral("bJogcimbol")).isEnabled()); // base 23
    // Method 4 does not use time data, so the button stays off; the test of the time factors uses
    // code 100, which has method 2.
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("bIdoadatok")).isEnabled());
    EXPECT_FALSE(driver->isShown(QStringLiteral("btnOk1")));
    // Nothing is written until a change is saved.
    EXPECT_EQ(column(510, "dio"), QStringLiteral("IIIIIIIIIIIIIIIII__IIIIIIIIII_"));

    driver->press(QStringLiteral("cbDio16"));
    EXPECT_TRUE(window->hasPendingEdits());
    EXPECT_TRUE(driver->isShown(QStringLiteral("csillag")));
    // The list is locked while an edit is pending, so the selection cannot move to another element
    // before the edit is saved or dropped.
    EXPECT_FALSE(driver->get<QWidget>(QStringLiteral("dbgJt")).isEnabled());
    // The cleared flags were only on the screen until now, and this save writes them together with
    // the one changed box. Positions 15 and 17 stay 'I' like 8 and 12.
    driver->press(QStringLiteral("btnOk1"));
    EXPECT_FALSE(window->hasPendingEdits());
    // 'I'; 2..17 (contributions cleared, 8 and 12 kept, 16 now off); "__"; the stored 20..22; 23..29 with
    // 23 and 24 cleared; '_'.
    EXPECT_EQ(column(510, "dio"), QStringLiteral("INNNNNNINNNINNINI__IIINNIIIII_"));
    EXPECT_EQ(column(510, "lmu"), UserIdText());
    EXPECT_EQ(column(510, "jogcok"), QStringLiteral("I"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_old_jt WHERE jogcim = 510")), 1);
    // The history row has the string as it was before the flags were cleared.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT dio FROM zrk_old_jt WHERE jogcim = 510")).toString(),
              QStringLiteral("IIIIIIIIIIIIIIIII__IIIIIIIIII_"));
}

TEST_F(TfJtTest, AnInstanceThatDoesNotOwnTheSharedMasterChangesNothing)
{
    // The master is marked as shared and its source is another database, so this instance may look
    // but not change. Both are set before open().
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (2, 'PWKOZOS_JOGCIMTORZS', 'C', 'I', 1)"));
    dm().PayElementSourceDb = QStringLiteral("ZRK_Masik");
    open(100);
    driver->press(QStringLiteral("cbDio16"));
    driver->press(QStringLiteral("btnOk1"));
    EXPECT_TRUE(window->hasPendingEdits());     // the edits stay pending
    driver->press(QStringLiteral("bFelvitel")); // ignored while edits are pending
    driver->press(QStringLiteral("btnMegsem1"));
    driver->press(QStringLiteral("bFelvitel"));
    driver->press(QStringLiteral("bTorles"));
    // Exactly three: the save, then the new and the delete button after the edits were dropped.
    // The first press of bFelvitel adds none, because it is ignored while edits are pending.
    EXPECT_EQ(dialogs.messages(), QStringList(3, TfJt::notEditableMessage));
    EXPECT_EQ(column(100, "dio"), QStringLiteral("IIIIINIININNINIII__NIINNNNNNN_"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_old_jt")), 0);
}

TEST_F(TfJtTest, TheReportingTabNormalisesItsFlagsAndKeepsTheRestOfDio2)
{
    open(100);
    key(Qt::Key_F2);
    ASSERT_EQ(driver->get<QTabWidget>(QStringLiteral("pcJt")).currentIndex(), TfJt::ReportingTab);
    // The boxes show single characters of "N0NNINNXYZ": this one the second, eElokeszitesbe the
    // fifth.
    EXPECT_EQ(driver->text(QStringLiteral("e08aoszlop")), QStringLiteral("0"));
    EXPECT_EQ(driver->text(QStringLiteral("eElokeszitesbe")), QStringLiteral("I"));
    driver->get<QLineEdit>(QStringLiteral("eNullazni")).setFocus();
    // Any letter that is not a yes is turned into 'N' as it is typed.
    QTest::keyClick(&driver->get<QLineEdit>(QStringLiteral("eNullazni")), Qt::Key_X);
    EXPECT_EQ(driver->text(QStringLiteral("eNullazni")), QStringLiteral("N"));
    QTest::keyClick(&driver->get<QLineEdit>(QStringLiteral("eKilepNR")), Qt::Key_I);
    EXPECT_EQ(driver->text(QStringLiteral("eKilepNR")), QStringLiteral("I"));
    ASSERT_TRUE(window->hasPendingEdits());
    driver->type(QStringLiteral("e081"), QStringLiteral("362"));
    driver->type(QStringLiteral("eHs16"), QStringLiteral("c"));
    driver->press(QStringLiteral("btnOk2"));
    // Only the first character changed, from eKilepNR. The seven flags are written anew and "XYZ"
    // follows them untouched; the small 'c' in the other field is stored as a capital.
    EXPECT_EQ(column(100, "dio2"), QStringLiteral("I0NNINNXYZ"));
    EXPECT_EQ(column(100, "g081"), QStringLiteral("362"));
    EXPECT_EQ(column(100, "hs16"), QStringLiteral("C"));

    // Goes to the reporting tab again, whichever tab the save left open.
    key(Qt::Key_F2);
    QTest::keyClick(&driver->get<QLineEdit>(QStringLiteral("eFoglIg2024")), Qt::Key_I);
    driver->press(QStringLiteral("btnOk2"));
    EXPECT_EQ(dialogs.messages(), QStringList());
    // The second save builds on the first: the leading 'I' is still there and only the seventh
    // character is new.
    EXPECT_EQ(column(100, "dio2"), QStringLiteral("I0NNINIXYZ"));
    // Each of the two reporting saves leaves a history row, unlike a posting save.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_old_jt WHERE jogcim = 100")), 2);
}

TEST_F(TfJtTest, ThePostingTabKeepsTheOtherFlagsAndMarksUnknownAccounts)
{
    open(510);
    key(Qt::Key_F3);
    // An account found twice is treated like one not found: no text, and the field is marked.
    EXPECT_EQ(driver->text(QStringLiteral("lSzla")), QString()); // 471 is in the chart twice
    EXPECT_TRUE(window->isMarkedInvalid(&driver->get<QLineEdit>(QStringLiteral("eSzla"))));
    driver->type(QStringLiteral("eSzla"), QStringLiteral("541"));
    EXPECT_EQ(driver->text(QStringLiteral("lSzla")), QStringLiteral("Bérköltség"));
    EXPECT_FALSE(window->isMarkedInvalid(&driver->get<QLineEdit>(QStringLiteral("eSzla"))));
    driver->press(QStringLiteral("cbDio21"));
    driver->press(QStringLiteral("btnOk3"));
    // Only position 21 changed. The contribution flags that a calculation save would clear keep
    // their 'I', because this save takes all other positions from the stored string.
    EXPECT_EQ(column(510, "dio"), QStringLiteral("IIIIIIIIIIIIIIIII__INIIIIIIII_"));
    EXPECT_EQ(column(510, "szla"), QStringLiteral("541"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_old_jt")), 0);
}

TEST_F(TfJtTest, FromTheYear2019TheEuhBoxesAreHiddenAndKeepTheirValues)
{
    // The window already exists, but it reads the year in Init(), which runs in open().
    setYear(QStringLiteral("2019"));
    open(100);
    key(Qt::Key_F1);
    EXPECT_FALSE(box(QStringLiteral("cbeuh11")).isVisible());
    EXPECT_FALSE(box(QStringLiteral("cbAdo25")).isVisible());
    EXPECT_TRUE(box(QStringLiteral("cbDio29")).isVisible());
    // These captions depend on the year too.
    EXPECT_EQ(box(QStringLiteral("cbmnj")).text(), QStringLiteral("SZOCHO adó (Bér után)"));
    EXPECT_EQ(box(QStringLiteral("cbBerenKivuli")).text(), QStringLiteral("Béren kívüli juttatás  (x1,18)"));
    // Switches off position 16, so that there is something to save; every other position must come
    // back as it was loaded.
    driver->press(QStringLiteral("cbDio16"));
    driver->press(QStringLiteral("btnOk1"));
    // Position 9 was 'N' and 10 'I': the hidden and shown boxes save what they loaded.
    EXPECT_EQ(column(100, "dio"), QStringLiteral("IIIIINIININNININI__NIINNNNNNN_"));
}

TEST_F(TfJtTest, TheOrderMoveLogsRenumbersAndCloses)
{
    // With kezeles 0 this element still waits for its place.
    instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles) VALUES (150, 'Jutalom', 0)"));
    open(150);
    // The new element waits for its place: no second new element.
    driver->press(QStringLiteral("bFelvitel"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Kérem előbb állítsa be a kezelési sorrendet!  150 : Jutalom")});
    key(Qt::Key_F4);
    // The titles do not sort on the order tab.
    auto& header = *driver->get<QTableView>(QStringLiteral("dbgJt")).horizontalHeader();
    // By name, ascending order would also put Alapbér first, so only the second click tells a
    // sorted list from an unsorted one: descending, code 510 would be on top.
    for (int click = 0; click < 2; ++click) // ascending, then descending by name
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(header.sectionPosition(1) + 5, 5),
                          300);
    EXPECT_EQ(driver->get<QTableView>(QStringLiteral("dbgJt")).model()->index(0, 0).data().toInt(), 100);
    // The move needs two selections: the element to move in the master list and the one it goes
    // behind in the order list.
    ASSERT_TRUE(window->selectCode(150));
    ASSERT_TRUE(window->selectOrderCode(100));
    driver->press(QStringLiteral("bSorrendOk"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT szoveg FROM zrk_esemeny WHERE tipus = 'JTKezelés_Beállítása'"))
            .toString(),
        QStringLiteral("~~> Ez :Jutalom (150) 0 kerüljön ~~~>"));
    // instanceCount() is used here to read one number, the kezeles itself. Only the relation is
    // checked: 100 before 150 before 510.
    EXPECT_LT(instanceCount(QStringLiteral("SELECT kezeles FROM zrk_jt WHERE jogcim = 100")),
              instanceCount(QStringLiteral("SELECT kezeles FROM zrk_jt WHERE jogcim = 150")));
    EXPECT_LT(instanceCount(QStringLiteral("SELECT kezeles FROM zrk_jt WHERE jogcim = 150")),
              instanceCount(QStringLiteral("SELECT kezeles FROM zrk_jt WHERE jogcim = 510")));
}

TEST_F(TfJtTest, AnOrderMoveThatCannotBeLoggedIsRefusedAndTheWindowStaysOpen)
{
    instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles) VALUES (150, 'Jutalom', 0)"));
    open(150);
    key(Qt::Key_F4);
    ASSERT_TRUE(window->selectCode(150));
    ASSERT_TRUE(window->selectOrderCode(100));
    // Dropped only after the window is open and both rows are selected, so that nothing but the
    // move can fail.
    instanceSql(QStringLiteral("DROP TABLE zrk_esemeny"));
    // Forgets earlier messages, so that the first one below comes from this press.
    dialogs.clear();
    driver->press(QStringLiteral("bSorrendOk"));
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.count(platform::DialogKind::Error), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(
        QStringLiteral("SJT01-es hiba: a kezelési sorrend nem változott.")));
    // The element still has no place, so the move can be tried again.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT kezeles FROM zrk_jt WHERE jogcim = 150")).toInt(), 0);
}

TEST_F(TfJtTest, ANewElementComesThroughTheDialogBesideTheMasterAndWaitsForItsPlace)
{
    open(100);
    QPoint offset;
    // Must be set up before the press below, because a modal dialog holds the press until it
    // closes. The offset is taken inside, while the dialog is on the screen.
    whenModalOpens([&](QWidget& modal) {
        WindowDriver dialog(modal);
        offset = modal.frameGeometry().topLeft() - window->frameGeometry().topLeft();
        dialog.type(QStringLiteral("eJogcim"), QStringLiteral("120"));
        dialog.type(QStringLiteral("eNev"), QStringLiteral("Műszakpótlék"));
        dialog.press(QStringLiteral("bRendben"));
    });
    driver->press(QStringLiteral("bFelvitel"));
    // The dialog opens 10 pixels to the right of the master's corner and 50 below it.
    EXPECT_EQ(offset, QPoint(10, 50));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jt WHERE jogcim = 120 AND kezeles = 0")),
              1);
    ASSERT_TRUE(window->selectCode(120));
    EXPECT_EQ(driver->text(QStringLiteral("dbtnev")), QStringLiteral("Műszakpótlék"));

    // A missing code list is told and the window closes as it shows.
    window->close();
    instanceSql(QStringLiteral("DELETE FROM zrk_kod WHERE tipus = 'J4'"));
    // Not through open(), which expects a window that stays and an element it can select.
    window->Init();
    window->show();
    // The window closes itself from the event loop, after show() has returned, so the test has to
    // wait for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }));
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Hiányzik a J4 a ZRK_KOD-ból !")));
}

TEST_F(TfJtTest, TheTimeFactorsOfTheDialogBecomePendingAndAreSavedWithTheTab)
{
    open(100); // time-data based (method 2)
    // The answer is prepared before the button is pressed, since the press returns only when the
    // dialog has closed.
    whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("bMegsem")); });
    driver->press(QStringLiteral("bIdoadatok"));
    EXPECT_FALSE(window->hasPendingEdits()); // cancelled: nothing changed

    whenModalOpens([](QWidget& modal) {
        WindowDriver dialog(modal);
        dialog.press(QStringLiteral("cbIdo10"));
        dialog.press(QStringLiteral("bRendben"));
    });
    driver->press(QStringLiteral("bIdoadatok"));
    ASSERT_TRUE(window->hasPendingEdits());
    // cbIdo10 is position 10, so index 9. The factors are held in the window until the tab is
    // saved; the dialog itself writes nothing.
    EXPECT_EQ(window->pendingTimeFactors().at(9), QLatin1Char('I'));
    driver->press(QStringLiteral("btnOk1"));
    const QString stored = column(100, "idoadat");
    EXPECT_EQ(stored.size(), 100);
    EXPECT_EQ(stored.at(9), QLatin1Char('I'));
    // The stored value was a single blank. After the dialog a box that is not ticked is a plain
    // 'N', not the '_' of a padded string.
    EXPECT_EQ(stored.at(10), QLatin1Char('N'));
}

TEST_F(TfJtTest, TheCodeFilterNarrowsTheMasterListButNotTheOrderList)
{
    open(100);
    window->setCodeFilter(500, 600);
    EXPECT_FALSE(window->selectCode(100));
    EXPECT_TRUE(window->selectCode(510));
    // The order list must stay complete, since an element can be placed behind any other one.
    EXPECT_TRUE(window->selectOrderCode(100));
    // The filter stays across closing and opening the window.
    window->close();
    // Runs Init() again on the same window object, which must not reset the filter.
    open(510);
    EXPECT_FALSE(window->selectCode(100));
}

TEST_F(TfJtTest, ATabClickIsRefusedWhileEditsArePendingButTheKeysLeadThere)
{
    open(100);
    auto& tabs = driver->get<QTabWidget>(QStringLiteral("pcJt"));
    driver->type(QStringLiteral("eSzaz"), QStringLiteral("12.5"));
    // The tab widget accepts the change at first, so the window has to switch back; the index is
    // checked right after the call.
    tabs.setCurrentIndex(TfJt::PostingTab); // as a click does
    EXPECT_EQ(tabs.currentIndex(), TfJt::CalculationTab);
    key(Qt::Key_F3);
    EXPECT_EQ(tabs.currentIndex(), TfJt::PostingTab);
    // The typed value has to survive going to the posting tab and back, since it is saved only
    // now.
    key(Qt::Key_F1);
    driver->press(QStringLiteral("btnOk1"));
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szszaz FROM zrk_jt WHERE jogcim = 100")).toDouble(), 12.5);

    // Closing with pending edits asks first.
    driver->type(QStringLiteral("eSzaz"), QStringLiteral("13"));
    // The answers are given before close(), which asks its question while it runs. After a no the
    // window stays open with its edits, so the second close() asks again.
    dialogs.answerNo();
    EXPECT_FALSE(driver->close());
    dialogs.answerYes();
    EXPECT_TRUE(driver->close());
}

} // namespace
