/*
 * Starts the entries of the main menu by handler name and checks what they open, refuse or change.
 * Two tables cover most of it: one gives the rows present and the refusal expected, the other the
 * window an entry opens and the argument it passes. Where no fake window is registered, the
 * placeholder stands in, so its opening shows that the checks before it have passed. The payroll
 * cases run through the main window, while the month closing is also run directly as a job on
 * jobContext(), where its return value can be read.
 */
#include "MainWindowTestBed.h"

#include "core/mainwindow/MonthClosing.h"

#include "core/menu/MainMenu.h"
#include "core/ui/OpenForms.h"
#include "platform/report_ui/ReportPreview.h"
#include "tests/support_ui/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using testsupport::MainWindowTestBed;
using testsupport::whenModalOpens;

namespace {

// Serves RefusalCase and OpenCase; the names have to be unique within a suite.
struct CaseName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        return info.param.name;
    }
};

// Declared ahead because RefusalCase takes the fixture in its function, while the fixture takes
// RefusalCase as its parameter type.
class Preconditions;

// A precondition case: the rows present, the refusal expected (nullptr: every count holds and the
// placeholder stands in for the window not built yet), and whether it stands next to the main window.
struct RefusalCase {
    const char* name;
    const char* handler;
    std::function<void(Preconditions&)> rows;
    const char* refusal;
    bool positioned;
};

// The helpers are protected in the bed. The using lines make them public here, so that the lambdas
// of the cases, which stand outside the class, can call them.
class Preconditions : public MainWindowTestBed, public ::testing::WithParamInterface<RefusalCase> {
public:
    // The test bed's helpers, for the rows of a case.
    using MainWindowTestBed::code;
    using MainWindowTestBed::commonSql;
    using MainWindowTestBed::instanceSql;
    using MainWindowTestBed::payElement;
    using MainWindowTestBed::person;
};

TEST_P(Preconditions, RefuseWithTheirMessageOrOpenTheWindow)
{
    const RefusalCase& c = GetParam();
    // The rows go in before the window exists, so its creation and the handler see the same data.
    c.rows(*this);
    // Positioned messages stand 300 right and 140 below the window, so (20, 30) gives the (320,
    // 170) expected further down.
    createMain().move(20, 30);
    const bool placeholderOpened = runAnsweringPlaceholder(QString::fromLatin1(c.handler));
    if (c.refusal) {
        // Comparing the whole list also proves that the checks stop at the first failure: a second
        // message would make it longer.
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_FALSE(placeholderOpened);
        if (c.positioned) {
            ASSERT_EQ(dialogs.placed.size(), 1);
            EXPECT_EQ(dialogs.placed.first().second, QPoint(320, 170));
        } else {
            // A plain message appears among the dialogs but leaves no entry in placed.
            EXPECT_TRUE(dialogs.placed.isEmpty());
        }
    } else {
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_TRUE(placeholderOpened);
    }
    // A refusal and a closed placeholder must both leave the count at zero, since an open count
    // makes the main window refuse to close.
    EXPECT_EQ(OpenFormCount(), 0);
}

// The names are copied into a vector because the array behind an initializer_list does not outlive
// the call, while the returned lambda runs later, in the test. Each type gets one row with code 1.
auto codes(std::initializer_list<const char*> types)
{
    return [types = std::vector<const char*>(types)](Preconditions& bed) {
        for (const char* type : types)
            bed.code(type, 1);
    };
}

// Cases without rows still need something to call, as an empty std::function throws when it is
// called.
const auto noRows = [](Preconditions&) {};

// Neighbouring cases add the row that the one before lacked, which fixes the order of the checks.
// The person record, for example, refuses with no codes, then with K, then with K and S, and opens
// with K, S and F.
INSTANTIATE_TEST_SUITE_P(
    Cases, Preconditions,
    ::testing::Values(
        // The person record checks pay points first, even when everything is missing.
        RefusalCase{"PersonRecordEmpty", "aSzemelytorzsExecute", noRows,
                    "Még nincs felvéve egy kifizető hely sem a kódok között", true},
        RefusalCase{"PersonRecordNoUnit", "aSzemelytorzsExecute", codes({"K"}),
                    "Még nincs felvéve egy szervezi hely sem a kódok között", true},
        RefusalCase{"PersonRecordNoOccupation", "aSzemelytorzsExecute", codes({"K", "S"}),
                    "Még nincs felvéve egy FEOR szám sem a kódok között", true},
        RefusalCase{"PersonRecordCodesPresent", "aSzemelytorzsExecute", codes({"K", "S", "F"}), nullptr,
                    false},
        // The payroll never checks the pay elements while there is no person.
        RefusalCase{"PayrollNoPerson", "aBerszamfejtExecute", [](Preconditions& bed) { bed.payElement(100); },
                    "Még nincs felvéve egy személy sem a személytörzsbe", true},
        RefusalCase{"PayrollNoPayElement", "Brszmfejtselre1Click", [](Preconditions& bed) { bed.person(1); },
                    "Még nincs felvéve egy jogcím sem a jogcímtörzsbe", true},
        RefusalCase{"HistoryNoPerson", "aTbElozmenyExecute", noRows,
                    "Még nincs felvéve egy személy sem a személytörzsbe", true},
        RefusalCase{"BenefitBaseNoPerson", "Csaldiptlk1Click", noRows,
                    "Még nincs felvéve egy személy sem a személytörzsbe", true},
        RefusalCase{"BankTransferNoBank", "aKifizExecute", noRows,
                    "Nincs még egy bank sem felvéve a banktörzsbe!", false},
        RefusalCase{"MissedTransfersBankPresent", "aKifizMFExecute", codes({"BA"}), nullptr, false},
        RefusalCase{"LeaverNone", "Kilpdolgoz1Click", [](Preconditions& bed) { bed.person(1); },
                    "Nincs kilépett dolgozó!", false},
        RefusalCase{"LeaverPresent", "Kilpdolgoz1Click",
                    [](Preconditions& bed) { bed.person(1, "2024-01-31"); }, nullptr, false},
        RefusalCase{"RightGroupPairingNoRight", "aEjogCsoportExecute", noRows,
                    "Nincs még egy elemi jog sem felvéve a törzsbe!", false},
        RefusalCase{"RightGroupPairingNoGroup", "aEjogCsoportExecute",
                    [](Preconditions& bed) {
                        // With a right but no group the first check passes, and the refusal comes
                        // from the second.
                        bed.commonSql(QStringLiteral(
                            "INSERT INTO zrk_ejog (id, nev, leiras) VALUES (1, 'MENU_ZARAS', 'Zárás')"));
                    },
                    "Nincs még egy elemi csoport sem felvéve a törzsbe!", false},
        // The 2023 settings count the rows of 2021, not those of 2023.
        RefusalCase{"TaxSettings2023RowsOf2023Only", "Belltsok3Click",
                    [](Preconditions& bed) {
                        bed.instanceSql(
                            QStringLiteral("INSERT INTO zrk_ado_gyf (szem_id, ev) VALUES (1, 2023)"));
                    },
                    "Nincs még egy rekord sem felvéve! Váltson verziót ...", false},
        RefusalCase{"TaxSettings2023RowsOf2021", "Belltsok3Click",
                    [](Preconditions& bed) {
                        bed.instanceSql(
                            QStringLiteral("INSERT INTO zrk_ado_gyf (szem_id, ev) VALUES (1, 2021)"));
                    },
                    nullptr, false},
        RefusalCase{"TaxCollection2022Empty", "GyjtsM30asnyomtatsa3Click", noRows,
                    "Nincs még egy rekord sem felvéve!", false},
        // Years the state counts do not answer are counted the same way.
        RefusalCase{"TaxCollection2009Empty", "GyjtsListk1Click",
                    [](Preconditions& bed) {
                        // A row of the following year must not satisfy the count for 2009; the
                        // next case shows that one of 2009 does.
                        bed.instanceSql(
                            QStringLiteral("INSERT INTO zrk_ado_gyf (szem_id, ev) VALUES (1, 2010)"));
                    },
                    "Nincs még egy rekord sem felvéve!", false},
        RefusalCase{"TaxCollection2009Rows", "GyjtsListk1Click",
                    [](Preconditions& bed) {
                        bed.instanceSql(
                            QStringLiteral("INSERT INTO zrk_ado_gyf (szem_id, ev) VALUES (1, 2009)"));
                    },
                    nullptr, false}),
    CaseName());

// An entry with its target window built: the window is set up with the entry's argument and shown.
struct OpenCase {
    const char* name;
    const char* handler;
    const char* window;
    mainmenu::ArgKind arg;
    const char* text;
    // Also decides how the test ends the window: a modal one is closed by a hook during the
    // handler, a modeless one after it.
    bool modal;
};

class OpensItsWindow : public MainWindowTestBed, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpensItsWindow, SetUpWithTheArgumentAndShown)
{
    const OpenCase& c = GetParam();
    instanceSql(QStringLiteral("INSERT INTO zrk_ado_gyf (szem_id, ev) VALUES (1, 2020)"));
    testsupport::FakeWindow& target = fake(QString::fromLatin1(c.window));
    createMain();
    if (c.modal) {
        // Set for modal windows alone, since without it RunHandler would not return, and a
        // modeless window gives it nothing to close.
        whenModalOpens([](QWidget& modal) { modal.close(); });
    }
    main().RunHandler(QString::fromLatin1(c.handler));
    ASSERT_EQ(target.calls.size(), 1);
    EXPECT_EQ(target.calls.first().arg, c.arg);
    EXPECT_EQ(target.calls.first().text, QString::fromLatin1(c.text));
    EXPECT_EQ(target.shownModal, QList<bool>{c.modal});
    // By now the hook has closed a modal window, while a modeless one must still be open.
    EXPECT_EQ(target.isVisible(), !c.modal);
    // For a modeless window this close brings the count back to zero.
    target.close();
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// One window can serve several entries that differ by argument: TfKiflis gets "K" for the pay
// slips and "U" for the vouchers. The text is compared for every kind, so the year arrives as
// "2008" and the connection as an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpensItsWindow,
    ::testing::Values(
        OpenCase{"PaySlips", "aKiflisExecute", "TfKiflis", mainmenu::ArgKind::Letter, "K", true},
        OpenCase{"Vouchers", "Kifizetsiutalvny1Click", "TfKiflis", mainmenu::ArgKind::Letter, "U", true},
        OpenCase{"ReceiveFiles", "Adatokfogadsa1Click", "TfFogadas", mainmenu::ArgKind::Letter, "F", false},
        OpenCase{"IncomeCertificate", "Jvedelemigazols1Click", "TfKilep", mainmenu::ArgKind::Text, "J",
                 false},
        OpenCase{"TaxSettings2021", "Belltsok11Click", "TfAdo_gyf", mainmenu::ArgKind::Text, "2021", false},
        OpenCase{"Nyenyi2008", "NYENYIfelads20081Click", "TfNyenyi", mainmenu::ArgKind::Year, "2008", false},
        OpenCase{"YearEndService", "N2010readatptls1Click", "TfKifzar_tarolt", mainmenu::ArgKind::Text, "G",
                 true},
        OpenCase{"Conversion", "Konvertls1Click", "Tkonvert", mainmenu::ArgKind::Connection, "", false},
        OpenCase{"LauncherUnbound", "Nyilatkozatcsaldikedvezmnyrvnyestsrl11Click", "TfLista2",
                 mainmenu::ArgKind::Letter, "G", true}),
    CaseName());

class Entries : public MainWindowTestBed {};

TEST_F(Entries, PlaceholderEntriesOfDisabledGroupsStillOpenItWhenCalled)
{
    createMain();
    // RunHandler does not look at the state of the menu: the entry cannot be reached by the user,
    // yet its handler still runs.
    EXPECT_FALSE(main().menu().isReachable(QStringLiteral("Regisztrls1")));
    EXPECT_TRUE(runAnsweringPlaceholder(QStringLiteral("Regisztrls1Click")));
    EXPECT_TRUE(runAnsweringPlaceholder(QStringLiteral("K32astbla1Click")));
    EXPECT_EQ(placeholder.windowTitle(), QStringLiteral("Fejlesztés alatt"));
    EXPECT_EQ(OpenFormCount(), 0);
}

TEST_F(Entries, HelpLeavesTheOpenWindowCountAsItWas)
{
    createMain();
    // No help window is registered here, so the placeholder answers for it.
    EXPECT_TRUE(runAnsweringPlaceholder(QStringLiteral("aSegitsegExecute")));
    EXPECT_EQ(OpenFormCount(), 0);
    // The close doubles as a check of the count, because it is refused while a window counts as
    // open.
    EXPECT_TRUE(main().close());
}

TEST_F(Entries, WindowsShownWithoutSetUpCountAsOpenUntilTheyClose)
{
    // Built by hand rather than with fake(), which would register a set-up function. These targets
    // have none, so the windows are shown without Init and calls stays empty.
    testsupport::FakeWindow help(QStringLiteral("TfHelp"));
    testsupport::FakeWindow administration(QStringLiteral("TfZarmegtek"));
    windows.insert(QStringLiteral("TfHelp"), &help);
    windows.insert(QStringLiteral("TfZarmegtek"), &administration);
    targets.add(QStringLiteral("TfHelp"));
    targets.add(QStringLiteral("TfZarmegtek"));
    createMain();

    // Starts at -1 so that a hook that did not run cannot be taken for a count of zero.
    int openWhileShown = -1;
    whenModalOpens([&](QWidget& modal) {
        openWhileShown = OpenFormCount();
        modal.close();
    });
    main().RunHandler(QStringLiteral("aSegitsegExecute"));
    // The window is counted while it is shown and taken off again when it closes.
    EXPECT_EQ(openWhileShown, 1);
    EXPECT_TRUE(help.calls.isEmpty());
    EXPECT_EQ(OpenFormCount(), 0);

    main().RunHandler(QStringLiteral("zarmegtekClick"));
    EXPECT_TRUE(administration.isVisible());
    EXPECT_EQ(OpenFormCount(), 1);
    // Minimising is no close: the window still counts as open.
    administration.showMinimized();
    EXPECT_EQ(OpenFormCount(), 1);
    administration.showNormal();
    EXPECT_EQ(OpenFormCount(), 1);
    // Refused because the administration window is modeless and still counts; the same call
    // succeeds after it has closed.
    EXPECT_FALSE(main().close());
    administration.close();
    EXPECT_EQ(OpenFormCount(), 0);
    EXPECT_TRUE(main().close());
}

TEST_F(Entries, VersionChangeSwitchesThePayrollOff)
{
    createMain();
    main().RunHandler(QStringLiteral("Verzivlts1Click"));
    // The switch reaches both the action and its menu entry, while the entry for paying ahead
    // stays reachable.
    EXPECT_FALSE(main().menu().action(QStringLiteral("aBerszamfejt"))->isEnabled());
    EXPECT_FALSE(main().menu().isReachable(QStringLiteral("Brszmfejts1")));
    EXPECT_TRUE(main().menu().isReachable(QStringLiteral("Brszmfejtselre1")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(Entries, DatabaseErrorIsShownAndTheWindowStaysUsable)
{
    createMain();
    // Without this table the counts that the person record makes first fail in the database.
    instanceSql(QStringLiteral("DROP TABLE zrk_kod"));
    // True means that the handler was found, not that it succeeded: the error is reported in a
    // dialog and does not escape. An unknown name gives false.
    EXPECT_TRUE(main().RunHandler(QStringLiteral("aSzemelytorzsExecute")));
    EXPECT_EQ(dialogs.count(platform::DialogKind::Error), 1);
    EXPECT_FALSE(main().RunHandler(QStringLiteral("nincsIlyenClick")));
}

class Payroll : public MainWindowTestBed {
protected:
    // With these two rows the payroll passes its checks. The period is left to the tests, which
    // set it before the window is created.
    void SetUp() override
    {
        MainWindowTestBed::SetUp();
        person(1);
        payElement(100);
    }
};

TEST_F(Payroll, OpensTheWorkbenchOnTheCurrentPeriod)
{
    period(2024, 3);
    testsupport::FakeWindow& workbench = fake(QStringLiteral("TfSzamfejtes"));
    createMain();
    main().RunHandler(QStringLiteral("aBerszamfejtExecute"));
    ASSERT_EQ(workbench.calls.size(), 1);
    EXPECT_EQ(workbench.calls.first().year, 2024);
    EXPECT_EQ(workbench.calls.first().month, 3);
    EXPECT_EQ(workbench.calls.first().text, QStringLiteral("A"));
    EXPECT_EQ(workbench.shownModal, QList<bool>{false});
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(Payroll, In2014MissingRolesAreWarnedOfAndTheWorkbenchStillOpens)
{
    period(2014, 5);
    testsupport::FakeWindow& workbench = fake(QStringLiteral("TfSzamfejtes"));
    createMain();
    main().RunHandler(QStringLiteral("aBerszamfejtExecute"));
    // No roles are entered in this database, so four are reported as missing. The message is a
    // warning: unlike a refusal, it lets the workbench open afterwards.
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral(
                  "Ellenőrizze a Szervíz/Jogcímek/Levonások kartotékot! 4 db, a 2014-es családi kedvezmény "
                  "számfejtéséhez fontos jogcím nincs megadva!")});
    EXPECT_EQ(workbench.calls.size(), 1);
}

TEST_F(Payroll, AheadInMayRenamesItselfAndOpensJune)
{
    period(2024, 5);
    testsupport::FakeWindow& workbench = fake(QStringLiteral("TfSzamfejtes"));
    createMain();
    main().RunHandler(QStringLiteral("Brszmfejtselre1Click"));
    // The handler itself changes the text of the entry, to the month after the current one: 5
    // gives 6. The workbench gets the same month, with "K" where the current period passes "A".
    EXPECT_EQ(main().menu().item(QStringLiteral("Brszmfejtselre1"))->text(),
              QStringLiteral("Bérszámfejtés a 6. hónapra"));
    ASSERT_EQ(workbench.calls.size(), 1);
    EXPECT_EQ(workbench.calls.first().year, 2024);
    EXPECT_EQ(workbench.calls.first().month, 6);
    EXPECT_EQ(workbench.calls.first().text, QStringLiteral("K"));
}

TEST_F(Payroll, AheadInDecemberDoesNothingAtAll)
{
    // December has no following month within the year, so the handler leaves before it renames the
    // entry or opens a window, and gives no message.
    period(2024, 12);
    testsupport::FakeWindow& workbench = fake(QStringLiteral("TfSzamfejtes"));
    createMain();
    main().RunHandler(QStringLiteral("Brszmfejtselre1Click"));
    EXPECT_TRUE(workbench.calls.isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(main().menu().item(QStringLiteral("Brszmfejtselre1"))->text(),
              QStringLiteral("Bérszámfejtés előre"));
}

class MonthClosingJob : public MainWindowTestBed {
protected:
    // The person has id 1 because payItem writes its items for that one; without the person they
    // would belong to nobody.
    void SetUp() override
    {
        MainWindowTestBed::SetUp();
        period(2024, 3);
        person(1);
    }

    static QList<platform::ReportPreview*> previews()
    {
        QList<platform::ReportPreview*> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // topLevelWidgets() also lists hidden windows, so a preview counts only while it is
            // visible.
            if (auto* preview = qobject_cast<platform::ReportPreview*>(w); preview && preview->isVisible())
                shown << preview;
        }
        return shown;
    }
};

TEST_F(MonthClosingJob, OpenItemsOpenTheBlockedWindowAndNoAlarmList)
{
    // fokifsz 0 leaves the item of March open, which must turn the window's argument into "N".
    payItem(1, 2024, 3, 0);
    testsupport::FakeWindow& closing = fake(QStringLiteral("TfHozar"));
    // Placed before run(), which shows the window modally and comes back after it has closed.
    whenModalOpens([](QWidget& modal) { modal.close(); });
    EXPECT_EQ(MonthClosing(jobContext()).run(), std::nullopt);
    ASSERT_EQ(closing.calls.size(), 1);
    EXPECT_EQ(closing.calls.first().text, QStringLiteral("N"));
    EXPECT_EQ(closing.shownModal, QList<bool>{true});
    // Beyond the empty return value, no row may have been written to the list either.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist")), 0);
}

TEST_F(MonthClosingJob, AfterTheClosingTheAlarmListIsThatOfTheNewPeriod)
{
    // With fokifsz 7 nothing is open in March, so the window is opened for closing, with "F".
    payItem(1, 2024, 3, 7);
    testsupport::FakeWindow& closing = fake(QStringLiteral("TfHozar"));
    // The closing moves the period on; an item of March stays open behind it.
    closing.whileShown = [this, &closing] {
        // Runs while the job is waiting on the window, so the job must read the period again
        // afterwards instead of using the one it started with.
        period(2024, 4);
        payItem(2, 2024, 3, 0);
        // The hook runs inside the show, so the close is queued: it takes effect once the modal
        // loop is handling events.
        QMetaObject::invokeMethod(
            &closing, [&closing] { closing.close(); }, Qt::QueuedConnection);
    };
    // The list id is the negative of year times 100 plus month: 2024 and 4 give -202404. The old
    // period would have given -202403.
    EXPECT_EQ(MonthClosing(jobContext()).run(), std::optional<int>(-202404));
    ASSERT_EQ(closing.calls.size(), 1);
    EXPECT_EQ(closing.calls.first().text, QStringLiteral("F"));
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = -202404 AND szem_id = 1")),
        1);
}

TEST_F(MonthClosingJob, NothingLeftOpenGivesNoAlarmList)
{
    testsupport::FakeWindow& closing = fake(QStringLiteral("TfHozar"));
    whenModalOpens([](QWidget& modal) { modal.close(); });
    EXPECT_EQ(MonthClosing(jobContext()).run(), std::nullopt);
    EXPECT_EQ(closing.calls.size(), 1);
    // Counts rows that name a person, so rows without one would not fail the test.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE szem_id IS NOT NULL")), 0);
}

TEST_F(MonthClosingJob, WithoutTheClosingWindowNoAlarmIsAskedFor)
{
    // No fake is registered, so the context reports the window as not available and the job ends
    // without a list.
    EXPECT_EQ(MonthClosing(jobContext()).run(), std::nullopt);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist")), 0);
}

// The main window prints the alarm list that the closing gives, and opens the placeholder when the
// closing window is not there.
TEST_F(MonthClosingJob, MainWindowPrintsTheAlarmListInThePreview)
{
    payItem(1, 2024, 3, 7);
    testsupport::FakeWindow& closing = fake(QStringLiteral("TfHozar"));
    // The same course as in the job test: the period moves to April, and an open item of March
    // gives the list something to print.
    closing.whileShown = [this, &closing] {
        period(2024, 4);
        payItem(2, 2024, 3, 0);
        QMetaObject::invokeMethod(
            &closing, [&closing] { closing.close(); }, Qt::QueuedConnection);
    };
    createMain();
    main().RunHandler(QStringLiteral("Hnapzrsa1Click"));
    // The handler renews the title after the closing, so it ends with the new period although the
    // window was never shown.
    EXPECT_TRUE(main().windowTitle().endsWith(QStringLiteral("2024.04")))
        << main().windowTitle().toStdString();
    // The preview is still open when the handler returns, so it does not block; TearDown closes
    // it.
    const QList<platform::ReportPreview*> shown = previews();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_GE(shown.first()->pageCount(), 1);
}

TEST_F(MonthClosingJob, MainWindowOpensThePlaceholderForAMissingClosingWindow)
{
    createMain();
    // The job itself just reports that the window is not available; opening the placeholder is
    // left to the main window, and no preview may follow.
    EXPECT_TRUE(runAnsweringPlaceholder(QStringLiteral("Hnapzrsa1Click")));
    EXPECT_TRUE(previews().isEmpty());
}

} // namespace
