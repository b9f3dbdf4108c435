// The sick-pay window driven by its controls on a real database: the entry of new and continuing
// incapacities, the proposal and the decision dialog, the stop after a wrong interval, the child
// choice and the person search.
#include "payroll/procedures/PayrollProcedures.h"
#include "payroll/procedures/sickpay/SickPayProcedures.h"
#include "payroll/sickpay/SickPayPersons.h"
#include "payroll/sickpay/TfTappenz.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/ui/DateField.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::DateField;
using testsupport::WindowDriver;

// Drives the sick-pay window as a clerk would, through its named controls, against a session
// database, and checks what the fields show and which rows are stored. A test inserts its rows by
// SQL, runs Init again where the open window must read them, enters a period, lets "Tovább" make
// the proposal and "Rendben" store it, and then reads the fields, the screen-state letter and
// zrk_tp_kiido. Message boxes go to the scripted dialogs; the decision dialog is a real modal, so
// its answer is armed before the press that opens it. A derived fixture adds wages for the data
// page, while the search-key tests need neither window nor database.
class SickPayWindow : public testsupport::SessionFixture {
protected:
    // The order matters: the base fixture supplies the session and the procedure registry, the
    // procedures are registered before the window can call them, and the base rows exist before
    // Init reads them. Rows a test inserts later are not in the window's lists until something
    // reads them again.
    void SetUp() override
    {
        SessionFixture::SetUp();
        database::registerSickPayProcedures(procedures);
        database::registerPayrollProcedures(procedures);
        instanceSql(QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES "
                                   "(1, 'PWNAPEV', 'N', '2024', 4), (2, 'PWNAPHO', 'N', '3', 2)"));
        // The ids 1 to 3 differ from the personnel numbers 101 to 103, so a mix-up of szem_id and
        // szemely shows. The two orders differ as well: by number Kovács, Nagy, Ábel; by name
        // Ábel, Kovács, Nagy. The search and list tests count on both, so a further person here
        // changes their row counts.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, adosz, tajsz, aktkif, belep) VALUES "
                           "(1, 101, 'Kovács Anna', '8414091016', '123456788', 2, '2015-03-01'), "
                           "(2, 102, 'Nagy Péter', '8459621022', '234567812', 1, '2020-09-01'), "
                           "(3, 103, 'Ábel Éva', '8395041039', '345678128', 1, '2010-01-15')"));
        // The trailing blanks of code 88 matter: the kind list is expected to show "88 Egyéb
        // ellátás" without them.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_kod (id, tipus, kod, nev) VALUES (0, 'I', 45, 'Gyermekápolási "
                           "táppénz'), (0, 'I', 88, 'Egyéb ellátás   ')"));
        window = std::make_unique<TfTappenz>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }

    // The driver holds a reference to the window and so goes first; the window works on the
    // session's database and so goes before the base fixture takes that down.
    void TearDown() override
    {
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    void choosePerson(int row)
    {
        driver->get<QTableWidget>(QStringLiteral("DBGrid11")).setCurrentCell(row, 0);
    }
    // Types a date as a clerk may: the digits alone.
    void typeDate(const QString& field, const QString& date)
    {
        // "2024.03.04" is typed as "20240304", and an empty text stays empty, which clears the
        // field. A message that quotes the typed text therefore quotes it without dots. Short
        // forms such as "2024.3.1" can't go through here, since they would lose their boundaries
        // and become "202431".
        driver->type(field, QString(date).remove(QLatin1Char('.')));
    }
    QString dateOf(const QString& field) { return driver->get<DateField>(field).text(); }
    // Qt reports a control as disabled while a parent is disabled, so a true result here speaks
    // for the whole chain of parents.
    bool enabled(const QString& name) { return driver->get<QWidget>(name).isEnabled(); }
    // Qt counts a control as visible when its parents are shown too; one on a tab page that is not
    // in front gives false.
    bool visible(const QString& name) { return driver->get<QWidget>(name).isVisible(); }

    // A new incapacity of the kind from..to, up to "Tovább".
    void enter(const QString& kind, const QString& from, const QString& to)
    {
        // Starts a fresh entry, also when another one is still open. The helper stops before
        // "Tovább" so that the caller can arm the answer to the decision dialog first.
        driver->press(QStringLiteral("Button10"));
        driver->pick(QStringLiteral("cbIdojogcim1"), kind);
        typeDate(QStringLiteral("deKKtol1"), from);
        typeDate(QStringLiteral("deKKig1"), to);
    }

    // "ev.honap.nap x kod KFV" of the person's rows in date order.
    QStringList rows(int person = 1)
    {
        // Reads the stored rows rather than the window's list. The person is given by szem_id, not
        // by personnel number. For example "2024.3.4 10 22 INN" is a row starting on 4 March with
        // x = 10, code 22, k = 'I', f = 'N' and v = 'N'. Without rows the list is empty.
        platform::Query q(dm().adoPeldany,
                          QStringLiteral("SELECT ev, honap, nap, x, kod, k, f, v FROM zrk_tp_kiido "
                                         "WHERE szem_id = :p ORDER BY ev, honap, nap"));
        q.bind(QStringLiteral("p"), person).open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1.%2.%3 %4 %5 %6%7%8")
                       .arg(q.field(0).asInt())
                       .arg(q.field(1).asInt())
                       .arg(q.field(2).asInt())
                       .arg(q.field(3).asInt())
                       .arg(q.field(4).asInt())
                       .arg(q.field(5).asString(), q.field(6).asString(), q.field(7).asString());
        return out;
    }

    // Members are destroyed in reverse order, so the scripted dialogs have to be declared before
    // the override that refers to them, and both before the window that may ask through them.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfTappenz> window;
    std::unique_ptr<WindowDriver> driver;
};

// Reads back everything Init puts on the screen: the kinds, the idle state, the person's cases and
// the leave-day line.
TEST_F(SickPayWindow, SetUpOffersTheBenefitKindsAndShowsThePersonsCasesAndLeaveDays)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 4)"));
    // The two rows differ in what the list must tell apart: row 70 has closing number 5 and no f
    // flag, row 71 has closing number 0, which is what counts as open.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, fokifsz, k, f, v, "
                       "osszeg) VALUES (70, 1, 2024, 2, 26, 4, 21, 5, 'I', NULL, 'N', 0), "
                       "(71, 1, 2024, 3, 1, 10, 22, 0, 'N', 'I', 'I', 48250.5)"));
    // SetUp ran Init before these rows existed, so it has to run again for the window to show
    // them.
    window->Init();
    const auto& kinds = driver->get<QComboBox>(QStringLiteral("cbIdojogcim1"));
    QStringList entries;
    for (int i = 0; i < kinds.count(); ++i)
        entries << kinds.itemText(i);
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Válasszon"), QStringLiteral("22 Táppénz"),
                           QStringLiteral("24 Terhességi gyermekágyi segély"), QStringLiteral("25 GYED"),
                           QStringLiteral("35 CSED"), QStringLiteral("45 Gyermekápolási táppénz"),
                           QStringLiteral("88 Egyéb ellátás")}));
    // 'Q' is the idle state: a person can be chosen, but there is no entry to continue with yet.
    EXPECT_EQ(window->screenState(), QLatin1Char('Q'));
    EXPECT_TRUE(enabled(QStringLiteral("DBGrid11")));
    EXPECT_FALSE(enabled(QStringLiteral("btnMehet1")));
    EXPECT_FALSE(visible(QStringLiteral("pRendbenIdoszak1")));

    // Newest first; the open row painted; a missing flag shows as 'N'.
    const auto& cases = driver->get<QTableWidget>(QStringLiteral("DBGrid12"));
    ASSERT_EQ(cases.rowCount(), 2);
    EXPECT_EQ(cases.item(0, 0)->text(), QStringLiteral("Táppénz"));
    EXPECT_EQ(cases.item(0, 1)->text(), QStringLiteral("2024.03.01"));
    // The last day is the first day plus x less one: 1 March with x = 10 ends on 10 March.
    EXPECT_EQ(cases.item(0, 2)->text(), QStringLiteral("2024.03.10"));
    // The column joins k, f and v in that order. Row 71 holds 'N', 'I', 'I'; row 70 holds 'I',
    // NULL, 'N' and therefore reads "INN".
    EXPECT_EQ(cases.item(0, 4)->text(), QStringLiteral("NII"));
    EXPECT_EQ(cases.item(0, 5)->text(), QStringLiteral("48250.5"));
    EXPECT_EQ(cases.item(1, 4)->text(), QStringLiteral("INN"));
    EXPECT_EQ(cases.item(0, 0)->background().color(), QColor(255, 196, 196));
    EXPECT_NE(cases.item(1, 0)->background().color(), QColor(255, 196, 196));
    EXPECT_EQ(window->currentCaseId(), 70); // the list stands on its last row
    // Marad is the year's allowance less the days taken: 15 - 4 = 11.
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lBszNapok")).text(),
              QStringLiteral("BSz napok száma Össz: 15  Kivett: 4  Marad : 11"));
}

// The leave days come from two sources that must agree: the label counts them at Init, and the
// proposal for a new case uses them up.
TEST_F(SickPayWindow, TheSickLeaveTakenIsCountedAndANewCaseIsOfferedOnlyTheWorkingDaysLeft)
{
    // Five days of sick leave in March (Monday 4 to Friday 8), taken over into the time data, then sick
    // pay; the leave row has no used days of its own.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 0)"));
    // Both rows carry dio = 'I', the mark a row gets when it is taken into the time data; the
    // matching zrk_tido rows follow below.
    instanceSql(QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, dio) VALUES "
                               "(80, 1, 2024, 3, 4, 5, 21, 'I'), (81, 1, 2024, 3, 9, 7, 22, 'I')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, tol, ig, nap1, nap2) "
                               "VALUES (90, 1, 2024, 3, 21, 4, 8, 5, 5), (91, 1, 2024, 3, 22, 9, 15, 7, 5)"));
    window->Init();
    // The 5 comes from the code 21 row of the time data, as edkbetn is 0. The code 22 row must
    // stay out: counted in, it would push the figure above 5 and shorten the proposal that
    // follows.
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lBszNapok")).text(),
              QStringLiteral("BSz napok száma Össz: 15  Kivett: 5  Marad : 10"));

    // An incapacity of Monday 8 to Monday 22 April: ten working days of sick leave through Friday 19,
    // sick pay from Saturday 20.
    enter(QStringLiteral("22 Táppénz"), QStringLiteral("2024.04.08"), QStringLiteral("2024.04.22"));
    // The dialog opens inside the press of "Tovább", so its answer has to be waiting beforehand;
    // armed afterwards it would come too late.
    testsupport::whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("BitBtn1")); });
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(dateOf(QStringLiteral("deBsztol1")), QStringLiteral("2024.04.08"));
    // Sick leave is used up in working days: 8 to 12 and 15 to 19 April make the ten that are
    // left, and the weekend between costs nothing.
    EXPECT_EQ(dateOf(QStringLiteral("deBszIg1")), QStringLiteral("2024.04.19"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QStringLiteral("2024.04.20"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapIg1")), QStringLiteral("2024.04.22"));
    // Benefit days are calendar days, unlike the leave days: Saturday 20, Sunday 21 and Monday 22
    // April make 3.
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_szama1")).text(), QStringLiteral("3"));
}

TEST_F(SickPayWindow, TheCaseListsMenuClosesTheCurrentRowUnderItsMonthsClosingNumber)
{
    // This wage row of the same person and month carries closing number 5, while the case below
    // starts with 0. The case can only end up with 5 by taking it over from here.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, kifsz, fokifsz, "
                       "osszeg) VALUES (900, 1, 1, 100, 2024, 3, 'A', 1, 5, 1000)"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, fokifsz, k, f, v, "
                       "osszeg) VALUES (71, 1, 2024, 3, 1, 10, 22, 0, 'I', 'N', 'I', 0)"));
    window->Init();
    // The menu acts on the current case, so the test first makes sure that row 71 is the one
    // selected.
    ASSERT_EQ(window->currentCaseId(), 71);
    QAction* close = nullptr;
    // The action is looked up by object name, and the check after the loop stops the test before a
    // null pointer is triggered if the menu has no such entry.
    for (QAction* action : window->caseMenu()->actions()) {
        if (action->objectName() == QStringLiteral("Lezr1"))
            close = action;
    }
    ASSERT_NE(close, nullptr);
    close->trigger();
    // instanceCount serves here to read a single number, the closing number itself, and not a
    // number of rows.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT fokifsz FROM zrk_tp_kiido WHERE id = 71")), 5);
    const auto& cases = driver->get<QTableWidget>(QStringLiteral("DBGrid12"));
    // The colour has changed without another Init, so the menu action refreshes the list on its
    // own.
    EXPECT_NE(cases.item(0, 0)->background().color(), QColor(255, 196, 196)); // no longer painted as open
}

// Follows one entry through its states: '8' once kind and dates are in, '7' with a proposal, '5'
// on the data page after storing, and back to 'Q' on cancel. No decision dialog is armed, since a
// kind other than 22 has no sick leave to decide about.
TEST_F(SickPayWindow, AnyKindButSickPayIsBenefitForTheWholeIncapacityAndIsStored)
{
    enter(QStringLiteral("24 Terhességi gyermekágyi segély"), QStringLiteral("2024.03.20"),
          QStringLiteral("2024.04.05"));
    EXPECT_EQ(window->screenState(), QLatin1Char('8'));
    EXPECT_FALSE(visible(QStringLiteral("pRendbenIdoszak1")));
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(window->screenState(), QLatin1Char('7'));
    EXPECT_EQ(dateOf(QStringLiteral("deBsztol1")), QString());
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QStringLiteral("2024.03.20"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapIg1")), QStringLiteral("2024.04.05"));
    // Both end days count: 20 to 31 March is 12 days and 1 to 5 April is 5, together 17.
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_szama1")).text(), QStringLiteral("17"));
    // While a proposal is open the person list is locked, so the entry can't slip to someone else.
    EXPECT_FALSE(enabled(QStringLiteral("DBGrid11")));

    driver->press(QStringLiteral("btnOk11"));
    // A period is stored as one row for each month it touches. The first part has k = 'I'; a part
    // that carries on an earlier one has f = 'I' instead; v stays 'N' because the incapacity was
    // not closed. Code that reads a row alone must not take it for the whole period.
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("2024.3.20 12 24 INN"), QStringLiteral("2024.4.1 5 24 NIN")}));
    // Of the two month parts, the window remembers the first one, the row of March.
    EXPECT_EQ(window->storedRowId(),
              instanceCount(QStringLiteral("SELECT id FROM zrk_tp_kiido WHERE szem_id = 1 AND honap = 3")));
    EXPECT_EQ(window->screenState(), QLatin1Char('5'));
    const auto& pages = driver->get<QTabWidget>(QStringLiteral("PageControl1"));
    EXPECT_EQ(pages.currentIndex(), 1);
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("Edit51")).text(),
              QStringLiteral("Terhességi gyermekágyi segély"));
    // The data page shows the whole period joined again, 20 March to 5 April, and not the March
    // part whose id is remembered.
    EXPECT_EQ(dateOf(QStringLiteral("deKKtol21")), QStringLiteral("2024.03.20"));
    EXPECT_EQ(dateOf(QStringLiteral("deKKIg21")), QStringLiteral("2024.04.05"));
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("DBGrid12")).rowCount(), 2);

    // "Mégsem" discards the period: both of its month parts.
    driver->press(QStringLiteral("btnAdatNem1"));
    EXPECT_EQ(window->screenState(), QLatin1Char('Q'));
    EXPECT_EQ(pages.currentIndex(), 0);
    // The data page is locked again after a cancel, as there is no stored row left for it to work
    // on.
    EXPECT_FALSE(pages.isTabEnabled(1));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("DBGrid12")).rowCount(), 0);
}

// Two answers to the same dialog are tried on one typed interval. 15 days allowed less 12 used
// leaves 3, which Monday 4 to Wednesday 6 March use up.
TEST_F(SickPayWindow, SickPayIsProposedFromTheLeaveDaysAndTheDecisionCanMoveItAllToTheBenefit)
{
    // 3 sick-leave days left.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 12)"));
    enter(QStringLiteral("22 Táppénz"), QStringLiteral("2024.03.04"), QStringLiteral("2024.03.13"));
    // The name check inside the handler makes sure it is the decision dialog that is answered, and
    // not some other modal that happens to open.
    testsupport::whenModalOpens([](QWidget& modal) {
        EXPECT_EQ(modal.objectName(), QStringLiteral("TfTb_2"));
        WindowDriver(modal).press(QStringLiteral("BitBtn1")); // "Betegszabadságból": the proposal stands
    });
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(dateOf(QStringLiteral("deBsztol1")), QStringLiteral("2024.03.04"));
    EXPECT_EQ(dateOf(QStringLiteral("deBszIg1")), QStringLiteral("2024.03.06"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QStringLiteral("2024.03.07"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapIg1")), QStringLiteral("2024.03.13"));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_szama1")).text(), QStringLiteral("7"));

    // "Tovább" again, now "Csak TB terhére": the benefit runs from the sick leave's first day.
    testsupport::whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("BitBtn2")); });
    // The second "Tovább" works from the typed interval, not from the earlier proposal: the sick
    // leave of 4 to 6 March is cleared, and the benefit covers all ten days from 4 to 13 March.
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(dateOf(QStringLiteral("deBsztol1")), QString());
    EXPECT_EQ(dateOf(QStringLiteral("deBszIg1")), QString());
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QStringLiteral("2024.03.04"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapIg1")), QStringLiteral("2024.03.13"));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_szama1")).text(), QStringLiteral("10"));
    driver->press(QStringLiteral("btnOk11"));
    // One row of code 22 and none of code 21: the first proposal has left no trace in what is
    // stored.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("2024.3.4 10 22 INN")});
}

// With 15 - 13 = 2 leave days left, Monday 4 and Tuesday 5 March are sick leave, and 6 to 8 March
// are sick pay.
TEST_F(SickPayWindow, SickLeaveAndSickPayOfOneClosedIncapacityAreStoredAsItsParts)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 13)"));
    enter(QStringLiteral("22 Táppénz"), QStringLiteral("2024.03.04"), QStringLiteral("2024.03.08"));
    testsupport::whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("BitBtn1")); });
    driver->press(QStringLiteral("btnMehet1"));
    // Closing comes after the proposal and before "Rendben", so that the closing is stored with
    // the entry.
    driver->press(QStringLiteral("bLezar1"));
    EXPECT_TRUE(visible(QStringLiteral("deKeresokepes1")));
    // The day the person is fit again is the day after the last day of the incapacity. It is a
    // plain calendar step: 9 March is a Saturday.
    EXPECT_EQ(dateOf(QStringLiteral("deKeresokepes1")), QStringLiteral("2024.03.09"));
    driver->press(QStringLiteral("btnOk11"));
    // The sick pay counts as a continuation of the sick leave, so it has f = 'I' although its code
    // differs. The end mark v goes on the last part alone; the sick-leave row keeps 'N'.
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("2024.3.4 2 21 INN"), QStringLiteral("2024.3.6 3 22 NII")}));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("Edit51")).text(), QStringLiteral("Táppénz"));
}

// All 15 days are left, so the five working days from 4 to 8 March fit into sick leave and nothing
// remains for the benefit.
TEST_F(SickPayWindow, SickLeaveAloneIsStoredWithoutABenefitPeriod)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 0)"));
    enter(QStringLiteral("22 Táppénz"), QStringLiteral("2024.03.04"), QStringLiteral("2024.03.08"));
    testsupport::whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("BitBtn1")); });
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QString());
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_szama1")).text(), QStringLiteral("0"));
    driver->press(QStringLiteral("btnOk11"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("2024.3.4 5 21 INN")});
    // Zero here means that there is no benefit row, not that nothing was stored: the sick-leave
    // row was written just the same. The data page still opens, with empty dates and 0 days.
    EXPECT_EQ(window->storedRowId(), 0);
    EXPECT_EQ(dateOf(QStringLiteral("deKKtol21")), QString());
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_21")).text(), QStringLiteral("0"));
    EXPECT_EQ(window->screenState(), QLatin1Char('5'));
}

TEST_F(SickPayWindow, AWrongIntervalStopsTheEntry)
{
    // "Tovább" without a kind only moves the focus.
    driver->press(QStringLiteral("Button10"));
    // The dates are reversed on purpose. As no message appears, the missing kind must be noticed
    // before the interval is looked at.
    typeDate(QStringLiteral("deKKtol1"), QStringLiteral("2024.03.10"));
    typeDate(QStringLiteral("deKKig1"), QStringLiteral("2024.03.01"));
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(window->screenState(), QLatin1Char('1'));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A reversed interval after a good proposal: the message, the proposal gone, "Rendben" not usable.
    enter(QStringLiteral("24 Terhességi gyermekágyi segély"), QStringLiteral("2024.03.01"),
          QStringLiteral("2024.03.10"));
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_TRUE(enabled(QStringLiteral("btnOk11")));
    // 20 February lies before the first day, 1 March. What matters is that the earlier good
    // proposal is withdrawn: left standing, it could be stored with dates that no longer match the
    // fields.
    typeDate(QStringLiteral("deKKig1"), QStringLiteral("2024.02.20"));
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Rossz intervallum!")});
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QString());
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eNapok_szama1")).text(), QStringLiteral("0"));
    EXPECT_FALSE(enabled(QStringLiteral("btnOk11")));
    // An empty last day is no interval either.
    typeDate(QStringLiteral("deKKig1"), QString());
    driver->press(QStringLiteral("btnMehet1"));
    // The messages pile up until they are cleared, so 2 means exactly one more than after the
    // reversed interval.
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_FALSE(enabled(QStringLiteral("btnOk11")));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_kiido")), 0);

    // "Mégsem" goes back to idle.
    driver->press(QStringLiteral("btnNem11"));
    EXPECT_EQ(window->screenState(), QLatin1Char('Q'));
}

TEST_F(SickPayWindow, ThePeriodTakesTheFormsAClerkTypesAndRefusesATextThatIsNoDateByName)
{
    // Short forms are dates; a text that is no date stops "Tovább" and "Rendben" with the field named.
    enter(QStringLiteral("24 Terhességi gyermekágyi segély"), QStringLiteral("2024.03.01"),
          QStringLiteral("2024.03.10"));
    // Typed straight into the field, because the date helper would strip the dots this form
    // depends on.
    driver->type(QStringLiteral("deKKtol1"), QStringLiteral("2024.3.1"));
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(dateOf(QStringLiteral("deTapTol1")), QStringLiteral("2024.03.01"));

    driver->type(QStringLiteral("deKKig1"), QStringLiteral("2024.3.45"));
    driver->press(QStringLiteral("btnMehet1"));
    // The message names the field by its label and quotes the text as typed, dots included.
    EXPECT_EQ(dialogs.messages(),
              QStringList{DateField::notADateMessage(QStringLiteral("Keresőképtelenség vége"),
                                                     QStringLiteral("2024.3.45"))});
    EXPECT_TRUE(window->isMarkedInvalid(&driver->get<QWidget>(QStringLiteral("deKKig1"))));
    dialogs.clear();
    // A good proposal had been made before the last day was spoilt. The count of 0 shows that it
    // is not stored in place of what the field now says.
    driver->press(QStringLiteral("btnOk11"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_kiido")), 0);
}

// Continuing takes both its first day and its kind from the person's latest row. Without a row
// there is nothing to take, and the window goes into state '6' instead of '2'.
TEST_F(SickPayWindow, AContinuingIncapacityStartsTheDayAfterTheLatestPart)
{
    // Without a case: only the kind list and the data page's panel are usable.
    driver->press(QStringLiteral("Button11"));
    EXPECT_EQ(window->screenState(), QLatin1Char('6'));
    EXPECT_TRUE(enabled(QStringLiteral("cbIdojogcim1")));
    EXPECT_FALSE(enabled(QStringLiteral("deKKtol1")));
    EXPECT_FALSE(enabled(QStringLiteral("btnMehet1")));

    instanceSql(QStringLiteral(
        "INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, kifsz, fokifsz) VALUES "
        "(80, 1, 2024, 2, 20, 10, 21, 2, 0), (81, 1, 2024, 3, 10, 5, 24, 2, 0)"));
    // No Init is needed between the insert and this press: the latest part is looked up when the
    // button is pressed.
    driver->press(QStringLiteral("Button11"));
    EXPECT_EQ(window->screenState(), QLatin1Char('2'));
    // Row 81 starts on 10 March with x = 5 and so ends on the 14th; the next day is 15 March. Row
    // 80 ends on 29 February and is passed over, and so is its code 21.
    EXPECT_EQ(dateOf(QStringLiteral("deKKtol1")), QStringLiteral("2024.03.15"));
    EXPECT_EQ(dateOf(QStringLiteral("deKKig1")), QString());
    EXPECT_EQ(driver->get<QComboBox>(QStringLiteral("cbIdojogcim1")).currentText(),
              QStringLiteral("24 Terhességi gyermekágyi segély"));
    typeDate(QStringLiteral("deKKig1"), QStringLiteral("2024.03.20"));
    driver->press(QStringLiteral("btnMehet1"));
    driver->press(QStringLiteral("btnOk11"));
    // 15 to 20 March is 6 days, marked as a continuation by f = 'I'. The last row is taken because
    // the list also holds the two rows inserted above.
    EXPECT_EQ(rows().last(), QStringLiteral("2024.3.15 6 24 NIN"));
}

// The age is reckoned at the first day of the incapacity, 7 March 2024, and not today, so the day
// counts below stay the same whenever the test runs.
TEST_F(SickPayWindow, ChildCareWarnsOfAChildOverOneYearAndKeepsTheChoice)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_csp (id, szem_id, nev, szuldat) VALUES "
                       "(501, 1, 'Kovács Bence', '2023-02-01'), (502, 1, 'Kovács Lili', '2024-01-10')"));
    enter(QStringLiteral("45 Gyermekápolási táppénz"), QStringLiteral("2024.03.07"),
          QStringLiteral("2024.03.08"));
    driver->press(QStringLiteral("btnMehet1"));
    EXPECT_TRUE(visible(QStringLiteral("pGyerekkivalaszt")));
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lGyerekKor1")).text(),
              QStringLiteral("Nincs kiválasztott gyerek"));
    auto& children = driver->get<QTableWidget>(QStringLiteral("dbgGyerekkivalaszt"));
    ASSERT_EQ(children.rowCount(), 2);
    EXPECT_EQ(children.item(0, 0)->text(), QStringLiteral("Kovács Lili")); // youngest first
    EXPECT_EQ(children.item(0, 1)->text(), QStringLiteral("2024.01.10"));

    // From 1 February 2023 to 7 March 2024 is 400 days, past the limit of one year.
    children.setCurrentCell(1, 0); // 400 days old
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lGyerekKor1")).text(),
              QStringLiteral("A gyerek idősebb mint 1 éves!"));
    EXPECT_TRUE(visible(QStringLiteral("lGyerekKor2")));
    // From 10 January to 7 March 2024 is 21 + 29 + 7 = 57 days. Going back to a younger child must
    // also take the second warning label away.
    children.setCurrentCell(0, 0);
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lGyerekKor1")).text(), QStringLiteral("A gyerek 57 napos"));
    EXPECT_FALSE(visible(QStringLiteral("lGyerekKor2")));
    // This time a real mouse click makes the choice. The item's rectangle is in viewport
    // coordinates, so the click has to go to the viewport and not to the table itself.
    QTest::mouseClick(children.viewport(), Qt::LeftButton, {},
                      children.visualItemRect(children.item(1, 0)).center());
    driver->press(QStringLiteral("bGyerekkivalaszt_Ok"));
    EXPECT_FALSE(visible(QStringLiteral("pGyerekkivalaszt")));
    // The warning doesn't block: the child over one year old is accepted and its id kept in the
    // entry.
    EXPECT_EQ(window->entry().childId, 501);
}

// The searches build on each other, because each one leaves its order and rows for the next. The
// bold header shows the column the list is ordered by.
TEST_F(SickPayWindow, TheSearchFollowsTheKeysTyped)
{
    auto& list = driver->get<QTableWidget>(QStringLiteral("DBGrid11"));
    // A tax id of ten digits: never a personnel number.
    driver->type(QStringLiteral("eKeres"), QStringLiteral("8459621022"));
    driver->press(QStringLiteral("bKeres"));
    // The count is asserted before a cell is read, since a missing row would give a null item.
    // Nagy Péter is also the last in name order, so one row says nothing about whether the list
    // would run on after a match.
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.item(0, 1)->text(), QStringLiteral("Nagy Péter"));
    EXPECT_TRUE(list.horizontalHeaderItem(1)->font().bold());

    // A personnel number: from it on, in number order.
    driver->type(QStringLiteral("eKeres"), QStringLiteral("102"));
    driver->press(QStringLiteral("bKeres"));
    // The list starts at the match and runs on: 102 and 103 remain, 101 falls away.
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(0, 0)->text(), QStringLiteral("102"));
    EXPECT_TRUE(list.horizontalHeaderItem(0)->font().bold());
    EXPECT_FALSE(list.horizontalHeaderItem(1)->font().bold());

    // A name, whatever its case and accents.
    driver->type(QStringLiteral("eKeres"), QStringLiteral("kov"));
    driver->press(QStringLiteral("bKeres"));
    // "kov" finds Kovács Anna, and Nagy Péter follows her. Ábel Éva comes earlier in name order
    // and drops out.
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(0, 1)->text(), QStringLiteral("Kovács Anna"));
    // Nothing found: the list stays.
    driver->type(QStringLiteral("eKeres"), QStringLiteral("Zz"));
    driver->press(QStringLiteral("bKeres"));
    EXPECT_EQ(list.rowCount(), 2);

    // A click on the title the list is ordered by turns the order round.
    Q_EMIT list.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lRendezes")).text(), QStringLiteral("Név csökkenő"));
    EXPECT_EQ(list.item(0, 1)->text(), QStringLiteral("Nagy Péter"));
}

struct KeysCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    QString keys;
    payroll::sickpay::SearchKind::Kind kind;
};

// Works on the search-kind object alone, so it has no session and no window to set up.
class SearchKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(SearchKeys, DecideTheKind)
{
    payroll::sickpay::SearchKind kind;
    QString text;
    for (QChar key : GetParam().keys) {
        // The key is reported before it takes effect, together with the text as it was. For
        // "12\b3" the calls see "", "1", "12" and "1". Updating the text first would feed the
        // decision one key too far ahead.
        kind.keyTyped(key, text);
        if (key == QLatin1Char('\b'))
            text.chop(1);
        else
            text += key;
    }
    EXPECT_EQ(kind.kind(), GetParam().kind);
}

using Kind = payroll::sickpay::SearchKind::Kind;
// A single digit still counts as text, and a letter after digits turns the kind back to text. A
// backspace does not undo a number already recognised.
INSTANTIATE_TEST_SUITE_P(
    Box, SearchKeys,
    ::testing::Values(KeysCase{"Digits", QStringLiteral("102"), Kind::Number},
                      KeysCase{"OneDigitIsNoNumberYet", QStringLiteral("1"), Kind::Text},
                      KeysCase{"Letters", QStringLiteral("Kov"), Kind::Text},
                      KeysCase{"LetterAfterDigits", QStringLiteral("12a"), Kind::Text},
                      KeysCase{"BackspaceKeepsNumber", QStringLiteral("12\b3"), Kind::Number}),
    [](const ::testing::TestParamInfo<KeysCase>& param) { return std::string(param.param.name); });

// The data page. Kovács Anna (joined 2015, contract wage 250 000) earned 300 000 a month from September
// 2023 to February 2024; the sick-pay element pays 60 % for code 22.
class SickPayDataPage : public SickPayWindow {
protected:
    void SetUp() override
    {
        // The base class builds and opens the window first. The wages added after it need no
        // further Init, as the data page reads them when an entry is stored.
        SickPayWindow::SetUp();
        // szamfa starts at 'I' so that a later test can see it turn to 'N' once rows are taken
        // into the time data.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET torzsber = 250000, szamfa = 'I' WHERE szem_id = 1"));
        // The placeholder is filled with 21 times 'N' and followed by 'I', so the 'I' stands at
        // position 22, the code of sick pay. A different length would tie the 60 % to another
        // code.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, tipus, admod, dio, szszaz, idoadat) VALUES "
                           "(100, 'Alapbér', 1, 1, 'II', 100, NULL), (210, 'Táppénz', 1, 0, 'NN', 60, '%1I')")
                .arg(QString(21, QLatin1Char('N'))));
        int id = 800;
        // The months are listed one by one because they run across the turn of the year. The id is
        // raised before use, giving 801 to 806.
        for (const auto& [year, month] :
             QList<QPair<int, int>>{{2023, 9}, {2023, 10}, {2023, 11}, {2023, 12}, {2024, 1}, {2024, 2}})
            instanceSql(
                QStringLiteral(
                    "INSERT INTO zrk_jogc (id, szem_id, szemely, jogcim, ev, honap, ab, osszeg, fokifsz) "
                    "VALUES (%1, 1, 101, 100, %2, %3, 'A', 300000, 1)")
                    .arg(++id)
                    .arg(year)
                    .arg(month));
    }

    QString field(const QString& name) { return driver->get<QLineEdit>(name).text(); }
    // Every dialog's text in order, questions included.
    QStringList shownTexts()
    {
        QStringList texts;
        for (const platform::ShownDialog& shown : dialogs.shown())
            texts << shown.text;
        return texts;
    }

    // Sick pay alone from the 4th to the 13th of March (no sick-leave days left), stored.
    void storeSickPay()
    {
        // No answer is armed for the decision dialog: this fixture adds no zrk_pszab row, so there
        // is no sick leave to decide about. A test that adds one has to enter its period itself
        // and arm the dialog.
        enter(QStringLiteral("22 Táppénz"), QStringLiteral("2024.03.04"), QStringLiteral("2024.03.13"));
        driver->press(QStringLiteral("btnMehet1"));
        driver->press(QStringLiteral("btnOk11"));
    }

    // "megallapitott rjov nrjov kiesoo osztonap ratlag szazalek osszeg csp_id irtol szamtol" of a case row.
    QString stored(int id)
    {
        // The columns are read by position: the first nine go through the plain number text,
        // without digit grouping, and the last two are dates written in ISO form. A change to the
        // SELECT has to move the loop limit and both indexes with it.
        platform::Query q(
            dm().adoPeldany,
            QStringLiteral("SELECT megallapitott, rjov, nrjov, kiesoo, osztonap, ratlag, szazalek, "
                           "osszeg, csp_id, irtol, szamtol FROM zrk_tp_kiido WHERE id = :id"));
        q.bind(QStringLiteral("id"), id).open();
        QStringList out;
        for (int i = 0; i < 9; ++i)
            out << platform::PlainNumberText(q.field(i).value());
        out << q.field(9).asDate().toString(Qt::ISODate) << q.field(10).asDate().toString(Qt::ISODate);
        return out.join(QLatin1Char(' '));
    }
};

// The income is 250 000 for the 25 days of September plus five times 300 000, so 1 750 000.
// Divided by 180 that is 9 722,22 a day; 60 % of it is 5 833,33, and ten days give 58 333.
TEST_F(SickPayDataPage, TheBaseIsDeterminedShownCorrectedAndStoredWithoutTheTimeData)
{
    storeSickPay();
    const int id = window->storedRowId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(window->base().determinedId, id);
    // Calculation period 2023.09.06 - 2024.03.03: 25/30 of September and five whole months.
    const QList<QPair<const char*, const char*>> shown{{"deKkElsonap1", "2024.03.04"},
                                                       {"deIrTol1", "2023.01.01"},
                                                       {"deIrIg1", "2024.03.03"},
                                                       {"eOsztonap1", "428"},
                                                       {"deSzamTol1", "2023.09.06"},
                                                       {"deSzamIg1", "2024.03.03"},
                                                       {"eKiesoo1", "0"},
                                                       {"eOszto1", "180"},
                                                       {"eRjov1", "1 750 000"},
                                                       {"eRAtlag1", "9 722,22"},
                                                       {"eNapiAlap1", "9 722,22"},
                                                       {"eSzazalek1", "60%"},
                                                       {"eNapiErtek1", "5 833,33"},
                                                       {"eNapok_21", "10"},
                                                       {"eEllatasOsszeg1", "58 333"}};
    for (const auto& [name, text] : shown)
        EXPECT_EQ(driver->text(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
    // From 1 January 2023 to 3 March 2024 there are 365 + 31 + 29 + 3 = 428 days, both ends
    // counted.
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lIrnap1")).text(), QStringLiteral("428"));
    // Checks that no visible label on the page is cut off, by comparing its width with the width
    // its text asks for.
    for (QLabel* label : driver->get<QWidget>(QStringLiteral("TabSheet2")).findChildren<QLabel*>()) {
        if (label->isVisible()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    testsupport::saveWindowSample(*window, QStringLiteral("TfTappenz_Adatmegallapitas"));

    // The calendar days follow the reference period typed.
    typeDate(QStringLiteral("deIrTol1"), QStringLiteral("2023.06.01"));
    // The new first day leaves 214 days in 2023 and 63 in 2024, so 277. It is recounted while
    // typing, before a button is pressed.
    EXPECT_EQ(field(QStringLiteral("eOsztonap1")), QStringLiteral("277"));

    // The answer is set before the press, because the question comes up while the accept is
    // running.
    dialogs.answerNo();
    driver->press(QStringLiteral("btnAdatOk1"));
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Az időadatok frissüljenek? 1 rekord"),
                                         QStringLiteral("Nem kerültek rögzítésre")}));
    // The base is stored although the time data was declined. The osztonap column holds the
    // divisor 180 from eOszto1, not the 277 shown in eOsztonap1. Changing the reference period to
    // 1 June moved irtol and left income, average and amount as they were.
    EXPECT_EQ(stored(id), QStringLiteral("I 1750000 0 0 180 9722.22 60 58333 0 2023-06-01 2023-09-06"));
    // Declined: one event row per row, nothing in the time data; the row is asked about again.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szoveg || '|' || megj || '|' || azonc FROM zrk_esemeny "
                                           "WHERE tipus = 'TP>IdöadatNemFrissül'"))
                  .toString(),
              QStringLiteral("101 személy # ÉV:2024# Hónap: 3#KÓD:22#TÓL:4#IG:13| rögzítését az idöadatok "
                             "közé nem kérte |ZRK_TIDO"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido")), 0);
    EXPECT_EQ(window->screenState(), QLatin1Char('Q'));
    const auto& pages = driver->get<QTabWidget>(QStringLiteral("PageControl1"));
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_FALSE(pages.isTabEnabled(1));
}

TEST_F(SickPayDataPage, RecalculationDividesTheIncomeByTheDivisorDays)
{
    storeSickPay();
    struct Case {
        const char *income, *divisor, *rate, *days;
        const char *average, *perDay, *total;
    };
    // Income / divisor gives the average, times the rate the daily amount, times the days the
    // total: 300 000 / 180 = 1 666,67, then 1 000,00, then 10 000. In the capped case the average
    // stays uncapped and the daily amount alone is cut, 17 787 * 10 = 177 870. The last case
    // repeats an earlier one to show that the cap doesn't linger.
    for (const Case& c : {Case{"300 000", "180", "60", "10", "1 666,67", "1 000,00", "10 000"},
                          Case{"100000", "10", "70%", "5", "10 000,00", "7 000,00", "35 000"},
                          Case{"1 000", "3", "60", "1", "333,33", "200,00", "200"},
                          // 60 % of 33 333.33 is over the 2024 daily cap of 17 787.
                          Case{"1 000 000", "30", "60", "10", "33 333,33", "17 787,00", "177 870"},
                          Case{"1 000", "3", "60", "1", "333,33", "200,00", "200"}}) {
        driver->type(QStringLiteral("eRjov1"), QString::fromUtf8(c.income));
        driver->type(QStringLiteral("eOszto1"), QString::fromLatin1(c.divisor));
        driver->type(QStringLiteral("eSzazalek1"), QString::fromLatin1(c.rate));
        driver->type(QStringLiteral("eNapok_21"), QString::fromLatin1(c.days));
        driver->press(QStringLiteral("bAtszamitas"));
        EXPECT_EQ(field(QStringLiteral("eRAtlag1")), QString::fromUtf8(c.average)) << c.income;
        EXPECT_EQ(field(QStringLiteral("eNapiAlap1")), QString::fromUtf8(c.average)) << c.income;
        EXPECT_EQ(field(QStringLiteral("eNapiErtek1")), QString::fromUtf8(c.perDay)) << c.income;
        EXPECT_EQ(field(QStringLiteral("eEllatasOsszeg1")), QString::fromUtf8(c.total)) << c.income;
    }
    // The exact average is kept behind its two decimals: 1 000 / 3 at 60 % is 200.00 a day.
    EXPECT_DOUBLE_EQ(window->base().amountPerDay, 200.0);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // No divisor days: a message, and every field keeps its value.
    driver->type(QStringLiteral("eOszto1"), QStringLiteral("0"));
    driver->press(QStringLiteral("bAtszamitas"));
    EXPECT_EQ(dialogs.messages(), QStringList{payroll::sickpay::BaseDetermination::zeroDivisor});
    // The values are those of the last good case, so a zero divisor is refused before anything is
    // overwritten.
    EXPECT_EQ(field(QStringLiteral("eRAtlag1")), QStringLiteral("333,33"));
    EXPECT_EQ(field(QStringLiteral("eEllatasOsszeg1")), QStringLiteral("200"));
}

TEST_F(SickPayDataPage, TheDailyCapOfTheYearBindsSickPayOnly)
{
    // The four rows differ in one thing at a time from row 70: two in the code (23 and 46) and one
    // in the year, 2031.
    instanceSql(QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod) VALUES "
                               "(70, 1, 2024, 3, 4, 5, 22), (71, 1, 2024, 3, 4, 5, 23), "
                               "(72, 1, 2024, 3, 4, 5, 46), (73, 1, 2031, 3, 4, 5, 22)"));
    const payroll::sickpay::BaseDetermination d(dm().adoPeldany, QStringLiteral("1"), [] { return 1; });
    // Sick pay and child-care sick pay in hospital; accident sick pay has no cap, nor a year without
    // its figure.
    EXPECT_DOUBLE_EQ(d.dailyCap(70), 17787.0);
    // A cap of 0 means that no cap applies, not that nothing may be paid.
    EXPECT_DOUBLE_EQ(d.dailyCap(72), 17787.0);
    EXPECT_DOUBLE_EQ(d.dailyCap(71), 0.0);
    EXPECT_DOUBLE_EQ(d.dailyCap(73), 0.0);
    payroll::sickpay::BaseFigures f;
    // At a rate of 100 the daily amount equals the base of 20 000. It passes whole while no cap is
    // set, and is cut to 17 787 once the cap of row 70 is put in.
    f.rate = 100;
    f.dailyBase = 20000;
    EXPECT_DOUBLE_EQ(f.cappedAmountPerDay(), 20000.0);
    f.dailyCap = d.dailyCap(70);
    EXPECT_DOUBLE_EQ(f.cappedAmountPerDay(), 17787.0);
}

TEST_F(SickPayDataPage, AFieldThatIsNoNumberStopsTheAcceptBeforeAnythingIsStored)
{
    storeSickPay();
    const int id = window->storedRowId();
    // "1O" ends in the letter O, not a zero. The two day fields want whole numbers, so "2,5" fails
    // there, while the rate is tested with a word.
    for (const auto& [name, text, message] : QList<std::tuple<QString, QString, QString>>{
             {QStringLiteral("eNapok_21"), QStringLiteral("1O"), QStringLiteral("'1O' nem egész szám.")},
             {QStringLiteral("eKiesoo1"), QStringLiteral("2,5"), QStringLiteral("'2,5' nem egész szám.")},
             {QStringLiteral("eSzazalek1"), QStringLiteral("hatvan"),
              QStringLiteral("'hatvan' nem szám.")}}) {
        // The good value is put back after each round, so that each press meets one bad field and
        // gives exactly one message.
        const QString before = field(name);
        driver->type(name, text);
        dialogs.clear();
        driver->press(QStringLiteral("btnAdatOk1"));
        EXPECT_EQ(dialogs.messages(), QStringList{message});
        EXPECT_EQ(window->screenState(), QLatin1Char('5'));
        EXPECT_EQ(driver->get<QTabWidget>(QStringLiteral("PageControl1")).currentIndex(), 1);
        driver->type(name, before);
    }
    // 30 February doesn't exist. The message quotes "20240230" because the helper types the digits
    // alone.
    typeDate(QStringLiteral("deSzamIg1"), QStringLiteral("2024.02.30"));
    dialogs.clear();
    driver->press(QStringLiteral("btnAdatOk1"));
    EXPECT_EQ(dialogs.messages(), QStringList{DateField::notADateMessage(
                                      QStringLiteral("Számítási időszak vége"), QStringLiteral("20240230"))});
    EXPECT_TRUE(window->isMarkedInvalid(&driver->get<QWidget>(QStringLiteral("deSzamIg1"))));
    // The leading 'N' is the megallapitott column, which turns to 'I' on a successful accept. It
    // shows that none of the failed attempts reached the row.
    EXPECT_TRUE(stored(id).startsWith(QStringLiteral("N ")));
}

// Sunday 3 March belongs to the sick leave but uses up none of it; Monday to Wednesday use the 3
// days left, so the leave row covers four calendar days.
TEST_F(SickPayDataPage, TheMonthsRowsAreTakenIntoTheTimeDataOnRequest)
{
    // Three sick-leave working days are left: sick leave from Sunday 3 through Wednesday 6 March, sick
    // pay on 7-10 March; a row of February not yet taken over stays out.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 12)"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, dio, v) VALUES "
                       "(77, 1, 2024, 2, 5, 2, 24, NULL, 'I')"));
    instanceSql(QStringLiteral("UPDATE zrk_pszab SET edkbetn = 12"));
    enter(QStringLiteral("22 Táppénz"), QStringLiteral("2024.03.03"), QStringLiteral("2024.03.10"));
    testsupport::whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("BitBtn1")); });
    driver->press(QStringLiteral("btnMehet1"));
    driver->press(QStringLiteral("btnOk11"));
    // The base is reckoned from the first day of the sick leave.
    EXPECT_EQ(dateOf(QStringLiteral("deKkElsonap1")), QStringLiteral("2024.03.03"));
    // The reference period ends the day before the sick leave starts, not the day before the sick
    // pay, so both parts of one incapacity share a base.
    EXPECT_EQ(dateOf(QStringLiteral("deIrIg1")), QStringLiteral("2024.03.02"));
    // The days counted for the amount are those of the sick pay alone, 7 to 10 March.
    EXPECT_EQ(field(QStringLiteral("eNapok_21")), QStringLiteral("4"));

    dialogs.answerYes();
    driver->press(QStringLiteral("btnAdatOk1"));
    // The two rows are the sick leave and the sick pay of this entry. Row 77 has no dio mark
    // either, but it belongs to February.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Az időadatok frissüljenek? 2 rekord")});
    platform::Query q(dm().adoPeldany,
                      QStringLiteral("SELECT kod, tol, ig, ab FROM zrk_tido WHERE szem_id = 1 "
                                     "AND ev = 2024 AND honap = 3 ORDER BY tol"));
    q.open();
    QStringList time;
    for (q.first(); !q.eof(); q.next())
        time << QStringLiteral("%1 %2-%3 %4")
                    .arg(q.field(0).asInt())
                    .arg(q.field(1).asInt())
                    .arg(q.field(2).asInt())
                    .arg(q.field(3).asString());
    EXPECT_EQ(time, (QStringList{QStringLiteral("21 3-6 C"), QStringLiteral("22 7-10 C")}));
    // Both taken rows are now marked, which keeps them from being offered again; the row of
    // February is still unmarked.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tp_kiido WHERE dio = 'I'")), 2);
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT szamfa FROM zrk_kszt WHERE szem_id = 1")).toString(),
              QStringLiteral("N"));
    // Accepting leaves no event row; an event is written when the clerk declines.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_esemeny")), 0);
    // The list is in name order now and stays on the entry's person.
    EXPECT_EQ(window->currentPerson(), 1);
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("DBGrid11")).item(0, 1)->text(),
              QStringLiteral("Ábel Éva"));

    // Nothing left: the next entry asks about 0 rows and adds nothing.
    enter(QStringLiteral("24 Terhességi gyermekágyi segély"), QStringLiteral("2024.04.02"),
          QStringLiteral("2024.04.03"));
    driver->press(QStringLiteral("btnMehet1"));
    driver->press(QStringLiteral("btnOk11"));
    // Cleared so that the next check sees the second question alone.
    dialogs.clear();
    dialogs.answerYes();
    driver->press(QStringLiteral("btnAdatOk1"));
    // The April entry did store a row, yet 0 are offered: the question is not about the entry's
    // own month, and the rows of March were taken before.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Az időadatok frissüljenek? 0 rekord")});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE ab = 'C'")), 2);
}

// Cancelling removes the benefit row on which the data page works. The sick leave stored by the
// same "Rendben" needs no base and stays, with x = 4 for 3 to 6 March.
TEST_F(SickPayDataPage, CancelDiscardsTheSickPayButKeepsTheSickLeaveOfTheEntry)
{
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszab (szem_id, ev, maxbetn, edkbetn) VALUES (1, 2024, 15, 12)"));
    enter(QStringLiteral("22 Táppénz"), QStringLiteral("2024.03.03"), QStringLiteral("2024.03.10"));
    testsupport::whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("BitBtn1")); });
    driver->press(QStringLiteral("btnMehet1"));
    driver->press(QStringLiteral("btnOk11"));
    driver->press(QStringLiteral("btnAdatNem1"));
    // Three working days left from Sunday 3 March: the sick leave runs through Wednesday 6.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("2024.3.3 4 21 INN")});
    EXPECT_EQ(window->screenState(), QLatin1Char('Q'));
}

// Fills the window with long names, a seven-digit personnel number and a large amount, and then
// measures the labels and buttons that are on screen.
TEST_F(SickPayWindow, LongAccentedValuesFit)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = 'Szentgyörgyvölgyi-Árvai Zsófia Erzsébet', "
                               "szemely = 1234567 WHERE szem_id = 1"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tp_kiido (id, szem_id, ev, honap, nap, x, kod, fokifsz, k, f, v, "
                       "osszeg) VALUES (90, 1, 2024, 3, 1, 31, 24, 0, 'I', 'N', 'N', 1234567.5)"));
    instanceSql(
        QStringLiteral("INSERT INTO zrk_csp (id, szem_id, nev, szuldat, szulhely) VALUES "
                       "(601, 1, 'Szentgyörgyvölgyi-Árvai Örs Ödön', '2024-01-10', 'Hódmezővásárhely')"));
    // Needed because the person and the case were changed after the window had read them.
    window->Init();
    enter(QStringLiteral("45 Gyermekápolási táppénz"), QStringLiteral("2024.03.07"),
          QStringLiteral("2024.03.08"));
    driver->press(QStringLiteral("btnMehet1"));
    // Closing brings up the field for the day of fitness, so that its part of the window is
    // measured as well.
    driver->press(QStringLiteral("bLezar1"));
    // Runs the event loop for a moment so that pending layout work is done; widths read earlier
    // could be those from before the last controls appeared.
    QTest::qWait(50);
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Labels that wrap may be narrower than their hint without losing text, and empty ones
        // have nothing to cut, so both are left out.
        if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isVisible()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
    testsupport::saveWindowSample(*window, QStringLiteral("TfTappenz"));
}

} // namespace
