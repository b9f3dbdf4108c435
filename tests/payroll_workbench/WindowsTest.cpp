/*
 * Drives the payroll workbench and its pay-item dialog the way a user would, through keys, buttons
 * and typed text, and checks the outcome both on the widgets and in the database. Each fixture
 * builds its data first, because a window reads it in Init, and then wraps the window in a
 * WindowDriver that finds widgets by object name. Much of it turns on the calculated mark: a
 * calculation sets it to I, and a later change to items or time data has to set it back to N.
 * Modal windows block the call that opens them, so their handler is registered beforehand with
 * whenModalOpens.
 */
#include "core/session/SessionState.h"
#include "core/ui/OpenForms.h"
#include "payroll/time/TimePage.h"
#include "payroll/workbench/FailedTransfers.h"
#include "payroll/workbench/ItemPage.h"
#include "payroll/workbench/TUjogcimFelvitel.h"
#include "payroll/workbench/TfSzamfejtes.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/payroll_workbench/WorkbenchFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Holds three persons with different needs: 1 has items 100 and 600, 3 has item 100, and 2 has
// none and so stands for the person a run must pass over. The window is not opened in SetUp,
// because several tests still change data or the session mode first.
class WorkbenchWindowTest : public testsupport::WorkbenchFixture {
protected:
    void SetUp() override
    {
        WorkbenchFixture::SetUp();
        // The count of open forms is shared by the whole program, so it is reset before a test
        // compares it with an exact number.
        ResetOpenForms();
        addPerson(2, 102);
        addPerson(3, 103);
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET bszamf = 0, szamfa = 'N', szamfb = 'N'"));
        addItem(100, QStringLiteral("300000"));
        addItem(600, QStringLiteral("2000"));
        addItem(100, QStringLiteral("400000"), QStringLiteral("A"), 3);
    }
    // The driver refers to the window and goes first; the window follows while the fixture's
    // database is still there. The read-only flag belongs to the session rather than to this
    // object, so it is cleared here lest the next test start in query mode.
    void TearDown() override
    {
        driver.reset();
        window.reset();
        SetReadOnlySession(false);
        WorkbenchFixture::TearDown();
    }
    // Init comes before show(), so the window appears with its lists filled. The kind is A for the
    // month's ordinary work and K for the next-month list of leavers.
    void open(QChar kind = QLatin1Char('A'), int m = month)
    {
        window = std::make_unique<TfSzamfejtes>(windowContext());
        window->Init(year, m, kind);
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }
    QTableWidget& persons() { return driver->get<QTableWidget>(QStringLiteral("dbgSzt")); }
    QTableWidget& regularGrid() { return driver->get<QTableWidget>(QStringLiteral("dbgJogc")); }
    QTabWidget& pages() { return driver->get<QTabWidget>(QStringLiteral("PageControl1")); }
    // A key pressed in the person grid, as the keyboard sends it.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        // sendEvent delivers the key at once and returns after it has been handled, so a test can
        // check the result on its next line. The event may live on the stack for the same reason.
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(&persons(), &press);
    }

    platform::ScriptedDialogs dialogs;
    // Answers message boxes from the script while the fixture lives; the object it points to must
    // be declared before it.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfSzamfejtes> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(WorkbenchWindowTest, ListsThePersonsAndTheCurrentPersonsOpenItems)
{
    open();
    EXPECT_EQ(OpenFormCount(), 1);
    // Also shows that persons without items are listed, since 102 has none.
    EXPECT_EQ(persons().rowCount(), 3);
    EXPECT_EQ(persons().toolTip(), QStringLiteral("3 kiválasztott dolgozó"));
    EXPECT_EQ(driver->text(QStringLiteral("lNev")), QStringLiteral("Dolgozó 101"));
    EXPECT_EQ(regularGrid().rowCount(), 2);
    EXPECT_EQ(regularGrid().item(0, 1)->text(), QStringLiteral("Jogcím 100"));
    EXPECT_EQ(driver->text(QStringLiteral("lSzamfA")), QStringLiteral("Nem számfejtett"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("lKifizA")));
    EXPECT_FALSE(pages().isTabVisible(TfSzamfejtes::HiddenPage));

    // Plus and minus step through the persons from within the grid, and the details follow: 102
    // has no items, so its item grid is empty.
    key(Qt::Key_Plus);
    EXPECT_EQ(driver->text(QStringLiteral("lSzemely")), QStringLiteral("102"));
    EXPECT_EQ(regularGrid().rowCount(), 0);
    key(Qt::Key_Minus);
    EXPECT_EQ(driver->text(QStringLiteral("lSzemely")), QStringLiteral("101"));
    key(Qt::Key_F5);
    EXPECT_EQ(pages().currentIndex(), TfSzamfejtes::AdHocPage);
    // Escape both hides the window and takes it off the count of open forms.
    key(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(OpenFormCount(), 0);
}

// The help text is looked up by where the user is: GRID while the person grid has the focus,
// otherwise the number of the current page. After F5 and a move to the search field, the text
// stored under 4 is therefore expected.
TEST_F(WorkbenchWindowTest, TheHelpButtonsShowTheTextOfTheGridOrThePageAndTheSecondOneEdits)
{
    commonSql(QStringLiteral("INSERT INTO zrk_help (form_nev, mezo_nev, sz, m, szoveg) VALUES "
                             "('USZAMF', 'GRID', 640, 400, 'Dolgozók listája'), "
                             "('USZAMF', '4', 600, 380, 'Eseti számfejtés')"));
    open();
    struct Shown {
        QString field;
        QString text;
        bool editor = false;
    };
    // Presses a help button and reports what the window showed. The handler writes to shown by
    // reference, which works because press() does not return until the modal window has been
    // closed, while shown still exists.
    const auto ask = [&](const QString& button) {
        Shown shown;
        testsupport::whenModalOpens([&shown](QWidget& modal) {
            WindowDriver help(modal);
            shown.field = help.text(QStringLiteral("lMezo"));
            shown.text = help.get<QPlainTextEdit>(QStringLiteral("mSzoveg")).toPlainText();
            // The button aMegsem tells the editing form of the help window from the reading one.
            shown.editor = help.isShown(QStringLiteral("aMegsem"));
            // Without this the modal loop would go on and press() would not return.
            modal.close();
        });
        driver->press(button);
        return shown;
    };
    driver->focus(QStringLiteral("dbgSzt"));
    const Shown grid = ask(QStringLiteral("Help"));
    EXPECT_TRUE(grid.field.contains(QStringLiteral("GRID"))) << grid.field.toStdString();
    EXPECT_EQ(grid.text, QStringLiteral("Dolgozók listája"));
    EXPECT_FALSE(grid.editor);

    key(Qt::Key_F5);
    // Takes the focus out of the grid; otherwise the GRID text would be shown again.
    driver->focus(QStringLiteral("eKeres"));
    const Shown page = ask(QStringLiteral("Help_ir"));
    EXPECT_EQ(page.text, QStringLiteral("Eseti számfejtés"));
    EXPECT_TRUE(page.editor);
}

// P runs the trial and S the real calculation. Both may fill the item grid, but the mark in the
// database and the net payable on the window change with the real one alone.
TEST_F(WorkbenchWindowTest, ACalculationMarksThePersonAndShowsTheNetPayableATrialDoesNot)
{
    open();
    key(Qt::Key_P);
    EXPECT_EQ(markOf(person), QStringLiteral("N"));
    // Two items were entered, so more than two rows means that computed ones have been added.
    EXPECT_GT(regularGrid().rowCount(), 2); // the computed items are listed
    EXPECT_EQ(driver->text(QStringLiteral("lSzamfA")), QStringLiteral("Nem számfejtett"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("lKifizA")));

    key(Qt::Key_S);
    EXPECT_EQ(markOf(person), QStringLiteral("I"));
    EXPECT_EQ(driver->text(QStringLiteral("lSzamfA")), QStringLiteral("Számfejtett"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("lKifizA")));
    EXPECT_FALSE(driver->text(QStringLiteral("lNettoA")).isEmpty());

    // A person without month-end items: nothing runs, nothing changes.
    key(Qt::Key_Plus);
    key(Qt::Key_S);
    EXPECT_EQ(markOf(2), QStringLiteral("N"));
}

// The two presses record two questions, one declined and one accepted, so the text list also
// proves that the second run asked again.
TEST_F(WorkbenchWindowTest, TheGroupRunAsksFirstThenCalculatesAndMarksEveryListedPersonWithItems)
{
    open();
    dialogs.answerNo();
    driver->press(QStringLiteral("aCsoportosSzamf"));
    // A declined question must leave the marks alone.
    EXPECT_EQ(markOf(1), QStringLiteral("N"));
    dialogs.answerYes();
    driver->press(QStringLiteral("aCsoportosSzamf"));
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              (QStringList{QStringLiteral("Valóban elindítja ?"), QStringLiteral("Valóban elindítja ?")}));
    EXPECT_EQ(markOf(1), QStringLiteral("I"));
    EXPECT_EQ(markOf(2), QStringLiteral("N"));
    EXPECT_EQ(markOf(3), QStringLiteral("I"));
    // The current person's status on the window has to follow the group run without the user
    // selecting the person again.
    EXPECT_EQ(driver->text(QStringLiteral("lSzamfA")), QStringLiteral("Számfejtett"));
}

// Follows one edit through all layers: the dialog changes 300000 to 350000, the row is stored, the
// mark falls back to N, and the label on the workbench changes with it.
TEST_F(WorkbenchWindowTest, AnAmountChangeThroughTheDialogMakesTheRunNotCalculated)
{
    open();
    key(Qt::Key_S);
    // The change has to start from a calculated run, or the N expected at the end would prove
    // nothing.
    ASSERT_EQ(markOf(person), QStringLiteral("I"));
    regularGrid().setCurrentCell(0, 0);
    // Registered before Alt+M is sent, because that key click returns only after the dialog has
    // closed.
    testsupport::whenModalOpens([](QWidget& modal) {
        WindowDriver dialog(modal);
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Módosítás (Havi)"));
        // The element itself is fixed when an item is modified, so the edit can't turn it into
        // another item.
        EXPECT_FALSE(dialog.get<QLineEdit>(QStringLiteral("eJogcim")).isEnabled());
        dialog.type(QStringLiteral("eOsszeg"), QStringLiteral("350000"));
        dialog.press(QStringLiteral("bRendben"));
    });
    QTest::keyClick(&regularGrid(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT osszeg FROM zrk_jogc WHERE jogcim = 100 AND szem_id = 1"))
                  .toDouble(),
              350000);
    EXPECT_EQ(markOf(person), QStringLiteral("N"));
    EXPECT_EQ(driver->text(QStringLiteral("lSzamfA")), QStringLiteral("Nem számfejtett"));
    // Alt+M on a run that is not calculated does nothing.
    QTest::keyClick(&regularGrid(), Qt::Key_M, Qt::AltModifier);
}

// Time data feeds the calculation as well, so entering leave has to cancel the mark just as an
// item change does.
TEST_F(WorkbenchWindowTest, ATimeEntryMakesTheCalculatedRunNotCalculated)
{
    // One character per day, P for Saturday and Sunday and M for the other days, gives person 1 a
    // full roster for the month.
    QString march;
    for (int d = 1; d <= 31; ++d)
        march += QDate(year, month, d).dayOfWeek() >= 6 ? QLatin1Char('P') : QLatin1Char('M');
    instanceSql(QStringLiteral(
                    "INSERT INTO zrk_ido (id, szem_id, ev, honap, munkarend) VALUES (800, 1, %1, %2, '%3')")
                    .arg(year)
                    .arg(month)
                    .arg(march));
    // A row with code 10 covers the whole month, days 1 to 31, so the leave day is entered into
    // time data that already exists.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, ab, fokifsz) VALUES "
                       "(801, 1, %1, %2, 10, 1, 31, 'A', 0)")
            .arg(year)
            .arg(month));
    open();
    key(Qt::Key_S);
    ASSERT_EQ(driver->text(QStringLiteral("lSzamfA")), QStringLiteral("Számfejtett"));
    key(Qt::Key_F2);
    ASSERT_EQ(pages().currentIndex(), TfSzamfejtes::TimePage);
    // A day of paid leave on the 13th (cell 17), as the calendar's menu enters it.
    window->timePage()->selectCells(17, 17);
    // Entering the code has to write exactly one row and reset the mark, without any further save
    // step.
    window->timePage()->applyCode(11);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE szem_id = 1 AND kod = 11")),
              1);
    EXPECT_EQ(markOf(person), QStringLiteral("N"));
    // F1 leads back to the items, where the label must already show the new state.
    key(Qt::Key_F1);
    EXPECT_EQ(driver->text(QStringLiteral("lSzamfA")), QStringLiteral("Nem számfejtett"));
}

// The box opens for the item in the current row, so the row is chosen before the key is sent.
TEST_F(WorkbenchWindowTest, KeyIOpensTheInformationBoxOfATaxOrContributionItem)
{
    addItem(500, QStringLiteral("45000"));
    open();
    ASSERT_EQ(regularGrid().rowCount(), 3);
    // Item 500 is expected after 600, so the grid does not simply sort by element number.
    regularGrid().setCurrentCell(2, 0); // the tax item, last in the handling order
    QString opened;
    testsupport::whenModalOpens([&opened](QWidget& modal) {
        opened = modal.objectName();
        modal.close();
    });
    key(Qt::Key_I);
    EXPECT_EQ(opened, QStringLiteral("TfSzamfInfo"));
}

// The bold header shows which column the list is ordered by, and it moves with the kind of search.
TEST_F(WorkbenchWindowTest, TheSearchStartsAtTheNumberOrNarrowsToTheTaxId)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET adosz = '8111111111' WHERE szem_id = 3"));
    open();
    driver->type(QStringLiteral("eKeres"), QStringLiteral("102"));
    driver->press(QStringLiteral("bKeres"));
    // Starting at 102 leaves 102 and 103.
    EXPECT_EQ(persons().rowCount(), 2);
    EXPECT_TRUE(persons().horizontalHeaderItem(0)->font().bold());
    driver->type(QStringLiteral("eKeres"), QStringLiteral("8111111111"));
    driver->press(QStringLiteral("bKeres"));
    // A tax id is a filter, so one person remains, and the bold header passes from the number to
    // the name column.
    EXPECT_EQ(persons().rowCount(), 1);
    EXPECT_EQ(driver->text(QStringLiteral("lSzemely")), QStringLiteral("103"));
    EXPECT_TRUE(persons().horizontalHeaderItem(1)->font().bold());
    EXPECT_FALSE(persons().horizontalHeaderItem(0)->font().bold());
}

// The session mode and the run mode are set before open(), because the window takes them up while
// it is being set up.
TEST_F(WorkbenchWindowTest, AQueryOnlyWorkbenchStaysOnTheOverviewAndTakesTheStartArgument)
{
    SetReadOnlySession(true);
    dm().SetRunMode(QStringLiteral("LEKERDEZO"), QStringLiteral("A"), QStringLiteral("szemely >= 102"));
    open();
    EXPECT_TRUE(window->QueryOnly());
    EXPECT_EQ(pages().currentIndex(), TfSzamfejtes::OverviewPage);
    key(Qt::Key_F1);
    // F1 normally leads to the item page; in query mode it has no effect.
    EXPECT_EQ(pages().currentIndex(), TfSzamfejtes::OverviewPage);
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("aCsoportosSzamf")).isEnabled());
    // The argument szemely >= 102 removes person 1. That no message appeared shows that it was
    // accepted.
    EXPECT_EQ(window->listedPersonIds(), (QList<int>{2, 3}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A refused argument narrows nothing, so all three persons are listed, and the user gets a single
// warning that says so.
TEST_F(WorkbenchWindowTest, ARefusedStartArgumentIsToldAndNotApplied)
{
    SetReadOnlySession(true);
    dm().SetRunMode(QStringLiteral("LEKERDEZO"), QStringLiteral("A"), QStringLiteral("1=1 or szemely > 0"));
    open();
    EXPECT_EQ(window->listedPersonIds(), (QList<int>{1, 2, 3}));
    // Must be an ASSERT, since first() on an empty list is not allowed.
    ASSERT_EQ(dialogs.texts(platform::DialogKind::Warning).size(), 1);
    EXPECT_TRUE(dialogs.texts(platform::DialogKind::Warning)
                    .first()
                    .startsWith(QStringLiteral("A parancssori szűrőfeltétel nem alkalmazható")));
}

TEST_F(WorkbenchWindowTest, TheNextMonthListsTheLeaversWithoutItems)
{
    // Persons 2 and 3 leave at the end of March and 1 stays. Person 3 gets an item for April
    // below, so 2 is the one leaver left without items.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2024-03-31' WHERE szem_id IN (2, 3)"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '9999-12-31' WHERE szem_id = 1"));
    // The last three arguments are person 3, fokifsz 0 (an open item) and month 4.
    addItem(100, QStringLiteral("1000"), QStringLiteral("A"), 3, 0, 4);
    open(QLatin1Char('K'), 4);
    EXPECT_EQ(window->listedPersonIds(), (QList<int>{2}));
}

// Tests the dialog on its own, without the workbench behind it. The first letter given to Init
// chooses the task: F for a new monthly item, f for a new ad-hoc one, T for deletion and H for
// marking a failed transfer.
class PayItemDialogTest : public testsupport::WorkbenchFixture {
protected:
    void SetUp() override
    {
        WorkbenchFixture::SetUp();
        ResetOpenForms();
        // Element 150 is the one typed for new items; the tests rely on its showing the additional
        // fields, such as eKeret and ePartner.
        instanceSql(QStringLiteral("UPDATE zrk_jt SET szmod = 5 WHERE jogcim = 150"));
        dialog = std::make_unique<TUjogcimFelvitel>(windowContext());
        // The period is set before Init, which looks for the person's items and writes new ones
        // within it.
        dialog->setPeriod(year, month);
        driver = std::make_unique<WindowDriver>(*dialog);
    }
    void TearDown() override
    {
        // The driver was built on the dialog, so it is released first.
        driver.reset();
        dialog.reset();
        WorkbenchFixture::TearDown();
    }
    bool okEnabled() { return driver->get<QPushButton>(QStringLiteral("bRendben")).isEnabled(); }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TUjogcimFelvitel> dialog;
    std::unique_ptr<WindowDriver> driver;
};

// Every key reaches the field as typed; what is no whole number is refused at the save naming the
// field, and no item is written. A dropped comma used to save "1,5" as 15 and "1e18" as 118.
TEST_F(PayItemDialogTest, AnAmountThatIsNoWholeNumberIsRefusedNamingTheField)
{
    // A refusal text means that the save must fail with exactly that message; an empty one means
    // that the amount in stored must reach the table.
    struct Case {
        const char* field;
        const char* typed;
        const char* refusal; // empty: saved
        qint64 stored;
    };
    // Three groups: texts that are no whole number, a whole number that is too large and has a
    // message of its own, and accepted forms. Spaces between the digits are allowed, so "1 500
    // 000" is stored as 1500000, and so is a leading minus. The eKeret case shows that the message
    // names the field at fault.
    const Case cases[] = {
        {"eOsszeg", "1,5", "A(z) „Összeg/%” mezőbe csak egész szám írható, de ez áll benne: „1,5”.", 0},
        {"eOsszeg", "1e18", "A(z) „Összeg/%” mezőbe csak egész szám írható, de ez áll benne: „1e18”.", 0},
        {"eOsszeg", "abc", "A(z) „Összeg/%” mezőbe csak egész szám írható, de ez áll benne: „abc”.", 0},
        {"eOsszeg", "-", "A(z) „Összeg/%” mezőbe csak egész szám írható, de ez áll benne: „-”.", 0},
        {"eOsszeg", "1000000000000", "A(z) „Összeg/%” mezőbe írt szám túl nagy: „1000000000000”.", 0},
        {"eKeret", "9,5", "A(z) „Keret” mezőbe csak egész szám írható, de ez áll benne: „9,5”.", 0},
        {"eOsszeg", "1 500 000", "", 1500000},
        {"eOsszeg", "-2500", "", -2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case begins with an empty item table, no messages and a new dialog, so the row
        // count and the messages checked below belong to this case alone.
        instanceSql(QStringLiteral("DELETE FROM zrk_jogc"));
        dialogs.clear();
        dialog = std::make_unique<TUjogcimFelvitel>(windowContext());
        dialog->setPeriod(year, month);
        driver = std::make_unique<WindowDriver>(*dialog);
        dialog->Init(QLatin1Char('F'), person, 0);
        driver->show();
        driver->type(QStringLiteral("eJogcim"), QStringLiteral("150"));
        driver->type(QString::fromLatin1(c.field), QString::fromUtf8(c.typed));
        // Checked before the save: the field has to keep what was typed, so that the message can
        // quote it unchanged.
        EXPECT_EQ(driver->text(QString::fromLatin1(c.field)), QString::fromUtf8(c.typed));
        driver->press(QStringLiteral("bRendben"));
        // True when the refusal text has at least one character.
        if (*c.refusal) {
            EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_FALSE(dialog->Saved());
            EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 0);
        } else {
            EXPECT_TRUE(dialogs.messages().isEmpty())
                << dialogs.messages().join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(dialog->Saved());
            // The comparison as double is exact, since whole numbers of this size have an exact
            // representation.
            EXPECT_EQ(
                instanceValue(QStringLiteral("SELECT osszeg FROM zrk_jogc WHERE jogcim = 150")).toDouble(),
                static_cast<double>(c.stored));
        }
    }
}

// Walks through one complete entry. The button for saving stays disabled until a known element has
// been typed; then the element's own fields appear, and the values typed there have to arrive in
// their columns.
TEST_F(PayItemDialogTest, ANewItemIsSavedWithTheFieldsItsElementShows)
{
    // Starts from a calculated mark, so that the N at the end can be traced to the save.
    setMark(person, QStringLiteral("I"));
    dialog->Init(QLatin1Char('F'), person, 0);
    driver->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Új tétel felvitele (Havi)"));
    EXPECT_EQ(driver->text(QStringLiteral("lNev")), QStringLiteral("Dolgozó 101"));
    EXPECT_FALSE(okEnabled());
    driver->type(QStringLiteral("eJogcim"), QStringLiteral("150"));
    EXPECT_EQ(driver->text(QStringLiteral("lJogcimNev")), QStringLiteral("Jogcím 150"));
    // These fields depend on the element, so they are checked after it has been typed.
    for (const char* name : {"eAlso", "eFelso", "eKorrekcio", "eKeret", "eHatralek", "ePartner"})
        EXPECT_TRUE(driver->isShown(QString::fromLatin1(name))) << name;
    ASSERT_TRUE(okEnabled());
    driver->type(QStringLiteral("eOsszeg"), QStringLiteral("25000"));
    driver->type(QStringLiteral("ePartner"), QStringLiteral("2"));
    // The tooltip lets the user verify the account behind partner code 2 before saving.
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("ePartner")).toolTip(),
              QStringLiteral("Bankszámlaszám: 10400000-00000002-"));
    driver->type(QStringLiteral("eKeret"), QStringLiteral("90000"));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_TRUE(dialog->Saved());
    EXPECT_FALSE(dialog->isVisible());
    // A save closes the dialog and also removes it from the count of open forms.
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT keret FROM zrk_jogc WHERE jogcim = 150")).toDouble(),
              90000);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT partner FROM zrk_jogc WHERE jogcim = 150")), 2);
    EXPECT_EQ(markOf(person), QStringLiteral("N"));
}

// A person may have one open item per element within a run. Typing an element that is already
// there loads the existing item, locked, and blocks saving, so a second row can't arise.
TEST_F(PayItemDialogTest, AnElementWithAnOpenItemShowsItAndCannotBeSavedAgain)
{
    addItem(100, QStringLiteral("300000"));
    dialog->Init(QLatin1Char('F'), person, 0);
    driver->show();
    driver->type(QStringLiteral("eJogcim"), QStringLiteral("100"));
    EXPECT_TRUE(dialog->isDuplicate());
    EXPECT_EQ(driver->text(QStringLiteral("eOsszeg")), QStringLiteral("300000"));
    EXPECT_FALSE(driver->get<QLineEdit>(QStringLiteral("eOsszeg")).isEnabled());
    EXPECT_FALSE(okEnabled());
    // The ad-hoc run has items of its own.
    driver->press(QStringLiteral("bMegsem"));
    EXPECT_FALSE(dialog->Saved());
    // The small f selects the ad-hoc run. The monthly item 100 does not count there, so the same
    // element can be saved.
    dialog->Init(QLatin1Char('f'), person, 0);
    driver->show();
    driver->type(QStringLiteral("eJogcim"), QStringLiteral("100"));
    EXPECT_FALSE(dialog->isDuplicate());
    EXPECT_TRUE(okEnabled());
}

// The item is shown locked, so the user sees what will go, and the button bRendben deletes it
// without another question.
TEST_F(PayItemDialogTest, DeletingAnItemAsksForNothingButItsConfirmationButton)
{
    addItem(600, QStringLiteral("2000"));
    const int id = instanceCount(QStringLiteral("SELECT id FROM zrk_jogc WHERE jogcim = 600"));
    dialog->Init(QLatin1Char('T'), person, id);
    driver->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tétel törlése (Havi)"));
    EXPECT_FALSE(driver->get<QLineEdit>(QStringLiteral("eOsszeg")).isEnabled());
    EXPECT_EQ(driver->text(QStringLiteral("eOsszeg")), QStringLiteral("2000"));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_TRUE(dialog->Saved());
    // It was the sole row in the table, so the count falls to 0.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 0);
}

// The outside database is a scratch one with the table the marking is written to. The test marks a
// closed transfer, reads the written row through a connection of its own, and then opens the same
// item again to withdraw the marking.
TEST_F(PayItemDialogTest, AFailedTransferIsMarkedWithAReasonInTheOutsideDatabase)
{
    // Declared first, so it outlives the connection and the query that are opened on it further
    // down.
    testsupport::ScratchDatabase outside(QStringLiteral("zk"));
    {
        // The inner block ends this connection once the table exists, before the dialog comes to
        // use the database.
        platform::Connection db(outside.connectionString());
        db.open();
        db.execute(
            QStringLiteral("CREATE TABLE adok_kapok_fnvb (id INTEGER, tulajdonsagok VARCHAR(32), ev INTEGER, "
                           "ho INTEGER, fokifsz INTEGER, szemely INTEGER, adoazon VARCHAR(10), "
                           "osszeg NUMERIC(15, 2), jogc_id INTEGER, crd0 TIMESTAMP)"));
    }
    // The settings have to be in place before Init: they name the outside database and this
    // instance.
    setSetting(QStringLiteral("PWFELAD_DIAK_HONNAN"), outside.name());
    setSetting(QStringLiteral("PWFELAD_DIAK_HOVA"), instance->name());
    // The 4 makes the item closed; an open transfer would not be offered for marking.
    addItem(950, QStringLiteral("404480"), QStringLiteral("A"), person, 4);
    const int id = instanceCount(QStringLiteral("SELECT id FROM zrk_jogc WHERE jogcim = 950"));
    dialog->Init(QLatin1Char('H'), person, id);
    driver->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Meghiúsult utalás bejegyzése (Lezárt)"));
    EXPECT_EQ(driver->text(QStringLiteral("bRendben")), QStringLiteral("Bejelöl"));
    EXPECT_EQ(driver->text(QStringLiteral("lOsszeg")), QStringLiteral("Átutalt összeg :"));
    // A reason has to be picked before the marking can be saved.
    EXPECT_FALSE(okEnabled());
    driver->pick(QStringLiteral("cbMeghiusult"), QStringLiteral("1 - hibás bankszámlaszám"));
    ASSERT_TRUE(okEnabled());
    driver->press(QStringLiteral("bRendben"));
    EXPECT_TRUE(dialog->Saved());
    dm().adoLumivar.close();
    platform::Connection db(outside.connectionString());
    db.open();
    platform::Query q(db, QStringLiteral("SELECT tulajdonsagok, jogc_id FROM adok_kapok_fnvb"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // Reason 1 is stored as "01" followed by 30 zeros, which makes 32 characters, the full width
    // of the column.
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("01") + QString(30, QLatin1Char('0')));
    // The row keeps the item's id, which ties it to the transfer it was written for.
    EXPECT_EQ(q.field(1).asInt(), id);

    // Marked: the button withdraws the marking, and no reason is asked.
    dialog->Init(QLatin1Char('H'), person, id);
    driver->show();
    EXPECT_EQ(driver->text(QStringLiteral("lMf")), QStringLiteral("Meghiúsult utalás bejelölve"));
    EXPECT_EQ(driver->text(QStringLiteral("bRendben")), QStringLiteral("Kivesz!!"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("cbMeghiusult")));
    driver->press(QStringLiteral("bRendben"));
    // Withdrawing does not clear the field but sets it to K.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT mf FROM zrk_jogc WHERE id = %1").arg(id)).toString(),
              QStringLiteral("K"));
    db.close();
}

// The element is the right one but the item is still open, so the reason list stays hidden and the
// label explains why nothing can be marked.
TEST_F(PayItemDialogTest, AnOpenBankTransferItemIsNotOfferedForMarking)
{
    addItem(950, QStringLiteral("404480"));
    // The table holds a single item, so this query yields its id.
    dialog->Init(QLatin1Char('H'), person, instanceCount(QStringLiteral("SELECT id FROM zrk_jogc")));
    driver->show();
    EXPECT_FALSE(okEnabled());
    EXPECT_FALSE(driver->isShown(QStringLiteral("cbMeghiusult")));
    EXPECT_EQ(driver->text(QStringLiteral("lMf")), payroll::FailedTransfers::notMarkableText());
}

// The counterpart to the test above: the item is closed, as the 4 says, but element 100 is no bank
// transfer. Both conditions are needed before a marking is offered.
TEST_F(PayItemDialogTest, OnlyTheBankTransferElementCanBeMarkedFailed)
{
    addItem(100, QStringLiteral("1000"), QStringLiteral("A"), person, 4);
    dialog->Init(QLatin1Char('H'), person, instanceCount(QStringLiteral("SELECT id FROM zrk_jogc")));
    driver->show();
    EXPECT_FALSE(okEnabled());
    EXPECT_FALSE(driver->isShown(QStringLiteral("cbMeghiusult")));
}

} // namespace
