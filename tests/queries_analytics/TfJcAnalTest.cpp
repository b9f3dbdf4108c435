// The analytics dialog driven by its named controls on the small closed month of AnalyticsFixture,
// with three closings in the journal and the batch runner among the start-up windows.
#include "queries/analytics/TfJcAnal.h"
#include "closing/run/TfKifzar_tarolt.h"
#include "platform/ui/ScriptedDialogs.h"
#include "queries/common/CodeList.h"
#include "tests/queries_analytics/AnalyticsFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

// Each test gets a freshly seeded journal, a batch runner and an analytics dialog, all of them
// built on one WindowContext. The usual path is open() to set the mode and show the filter page,
// then typing and pressing through the returned driver, then reading either listedPersons() or the
// rows a run wrote to zrk_wlist. Message boxes go to the scripted dialogs member, so a test can
// read afterwards what was shown.
class TfJcAnalTest : public AnalyticsFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the inserts below need its database, and context()
        // hands its module on to both windows.
        AnalyticsFixture::SetUp();
        // Entries 802 and 803 share month 3 and closing number 2 and differ only in the year, so a
        // lookup that ignored the year would mix up their persons.
        instanceSql(QStringLiteral("INSERT INTO zrk_naplo (id, ev, ho, fokifsz, megjegyzes) VALUES "
                                   "(801, 2024, 2, 1, 'Február'), (802, 2024, 3, 2, 'Március bérei'), "
                                   "(803, 2023, 3, 2, 'Tavaly március')"));
        // April is the one month here without a journal entry, and its hohatar is 0. That is why
        // the monthly view is expected to show two rows and not three.
        instanceSql(QStringLiteral("INSERT INTO zrk_pszak (id, ev, ho, honev, hohatar, azonosito) VALUES "
                                   "(811, 2024, 2, 'Február', 1, 0), (812, 2024, 3, 'Március', 2, 0), "
                                   "(813, 2024, 4, 'Április', 0, 0)"));
        // The lookups in context() read the runner member when they are called, not when they are
        // created. The runner must therefore exist before the dialog asks for it by name.
        runner = std::make_unique<TfKifzar_tarolt>(context());
        window = std::make_unique<TfJcAnal>(context());
    }
    void TearDown() override
    {
        // The dialog goes before the runner because its context can still hand out a raw pointer
        // to the runner. Both go before the base tears down the module they were given.
        window.reset();
        runner.reset();
        AnalyticsFixture::TearDown();
    }
    // The lambdas capture this fixture and return non-owning pointers, so a context must not be
    // used after the fixture is gone. A name other than the runner's yields null.
    WindowContext context()
    {
        WindowContext c{module.get(), &dialogs, nullptr, {}};
        c.windows = [this](const QString& name) -> QWidget* {
            return name == QLatin1String("TfKifzar_tarolt") ? runner.get() : nullptr;
        };
        c.handOffs = [this](const QString& name) -> QObject* {
            return name == BatchRunner::handOffName() ? runner.get() : nullptr;
        };
        return c;
    }
    // Opens the dialog in the mode, on the page of the filter conditions.
    WindowDriver open(QChar mode)
    {
        // The mode is set before the window is shown. Calling this again on the same window
        // switches the mode, and drivers handed out earlier keep working because the window object
        // stays the same.
        window->Init(mode);
        WindowDriver driver(*window);
        driver.show();
        driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
        return driver;
    }
    // Rows count from 0 in the order the grid shows them, which is newest closing first: 0 is
    // March 2024, 1 is February 2024 and 2 is March 2023.
    void chooseRun(WindowDriver& driver, int row)
    {
        driver.get<QTableWidget>(QStringLiteral("qNaplo")).setCurrentCell(row, 0);
    }
    // Takes the highest id as the newest list, so a test must call it right after the run it wants
    // to look at.
    int lastList() { return instanceCount(QStringLiteral("SELECT MAX(id) FROM zrk_wlist")); }

    platform::ScriptedDialogs dialogs;
    // Declared after dialogs because it refers to that object. Members are destroyed in reverse
    // order, so the override ends before the object it points to.
    platform::DialogsOverride shownHere{dialogs};
    std::unique_ptr<TfKifzar_tarolt> runner;
    std::unique_ptr<TfJcAnal> window;
};

// Closing 2 of 2023 lists only Ábel Ádám: closing numbers start again every year.
TEST_F(TfJcAnalTest, ByClosingTheNewestClosingComesFirstAndTheYearIsCompared)
{
    WindowDriver driver = open(u'J');
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(0);
    EXPECT_EQ(driver.text(QStringLiteral("lCim")), QStringLiteral("Jogcím analitika"));
    EXPECT_EQ(driver.text(QStringLiteral("bMinden")), QStringLiteral("Minden jogcím"));
    EXPECT_EQ(driver.text(QStringLiteral("eKifizetes")), QStringLiteral("2"));
    EXPECT_EQ(driver.text(QStringLiteral("eMegjegyzes")), QStringLiteral("Március bérei"));
    EXPECT_EQ(window->listedPersons(), 4);
    EXPECT_EQ(driver.get(QStringLiteral("dbgJt")).toolTip(), QStringLiteral("4 kiválasztott dolgozó"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfJcAnal"));

    // Same month and closing number as the row chosen before, one year earlier. The count falls
    // from 4 to 1 only if the year is part of the comparison.
    chooseRun(driver, 2);
    EXPECT_EQ(driver.text(QStringLiteral("eEv")), QStringLiteral("2023"));
    EXPECT_EQ(window->listedPersons(), 1);

    // Switching to months replaces the rows of the grid and starts again at the newest month, so
    // the choice of 2023 is gone and four persons are listed again.
    driver.press(QStringLiteral("rbHavi"));
    EXPECT_EQ(driver.get<QTableWidget>(QStringLiteral("qNaplo")).rowCount(), 2)
        << "the months with a closing";
    EXPECT_EQ(driver.text(QStringLiteral("eHonap")), QStringLiteral("Március"));
    EXPECT_EQ(window->listedPersons(), 4);
}

TEST_F(TfJcAnalTest, TheRangesAndTheCutOffNarrowThePersons)
{
    WindowDriver driver = open(u'A');
    driver.type(QStringLiteral("cbSzervIg"), QStringLiteral("1"));
    EXPECT_EQ(window->listedPersons(), 3) << "Kívül Károly's unit is 9";
    // The lower bound works on the names left by the unit limit: Ábel Ádám sorts before it and
    // drops out, while Kovács Éva is still inside, which turns 3 into 2.
    driver.type(QStringLiteral("cbNevTol"), QStringLiteral("Kovács"));
    EXPECT_EQ(window->listedPersons(), 2);
    // Clearing the bound brings back the three persons of the unit limit, the starting point for
    // the cut-off checks below.
    driver.type(QStringLiteral("cbNevTol"), QString());

    // Of the three persons, one leaves before the cut-off day, one after it and one has no exit
    // date. The two directions therefore find 1 + 1 persons and the third appears in neither.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2024-03-10' WHERE szem_id = 1"));
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET kilep = '2024-04-30' WHERE szem_id = 2"));
    driver.press(QStringLiteral("cbKilep"));
    driver.type(QStringLiteral("eKilep"), QStringLiteral("2024.03.31"));
    EXPECT_EQ(window->listedPersons(), 1)
        << "only Ábel Ádám has not left by the day; no exit date passes no cut-off";
    driver.press(QStringLiteral("bKilepett"));
    EXPECT_EQ(driver.text(QStringLiteral("bKilepett")), QStringLiteral("Napig kiléptek"));
    EXPECT_EQ(window->listedPersons(), 1) << "Kovács Éva left by the day";
}

TEST_F(TfJcAnalTest, TheCodeListEnablesTheRunAndTheRunWritesTheListAndCloses)
{
    WindowDriver driver = open(u'J');
    // A blank code list blocks the run, whereas the all-codes mark set by bMinden counts as a
    // filled list and enables it.
    driver.type(QStringLiteral("cbJogc"), QString());
    EXPECT_FALSE(driver.get(QStringLiteral("btnOkKifh")).isEnabled()) << "a blank code list";
    driver.press(QStringLiteral("bMinden"));
    EXPECT_EQ(driver.text(QStringLiteral("cbJogc")), QStringLiteral(",##,"));
    ASSERT_TRUE(driver.get(QStringLiteral("btnOkKifh")).isEnabled());

    driver.press(QStringLiteral("Panel4"));
    const int panelList = lastList();
    // Persons plus one total per element: (4 + 1) + (1 + 1) + (3 + 1) = 11. The condition ssz > 0
    // leaves out heading rows such as the period line, which is stored with ssz = -1.
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1 AND ssz > 0").arg(panelList)),
              11)
        << "every element with its total: 100 of four persons, 150 of one, 510 of three";
    EXPECT_GT(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlista1 WHERE id = %1").arg(panelList)),
              0);
    EXPECT_TRUE(window->isVisible()) << "the panel leaves the dialog open";

    // Only element 150 is asked for, which one person has, so the new list holds that person and
    // the total: 2 rows.
    driver.type(QStringLiteral("cbJogc"), QStringLiteral(",150,"));
    driver.press(QStringLiteral("btnOkKifh"));
    EXPECT_GT(lastList(), panelList);
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1 AND ssz > 0").arg(lastList())),
              2);
    EXPECT_FALSE(window->isVisible());

    // The first driver is still used after this call, since both drive the same window. A second
    // Init in another mode must not reset the code list.
    open(u'N');
    EXPECT_EQ(driver.text(QStringLiteral("cbJogc")), QStringLiteral(",150,")) << "the code list is kept";
}

TEST_F(TfJcAnalTest, TheCheckListWorksByMonthWithoutCutOff)
{
    WindowDriver driver = open(u'E');
    EXPECT_EQ(driver.text(QStringLiteral("lCim")), QStringLiteral("Ellenőrző lista"));
    EXPECT_FALSE(driver.get(QStringLiteral("gbTipus")).isEnabled());
    EXPECT_TRUE(driver.get<QRadioButton>(QStringLiteral("rbHavi")).isChecked());
    EXPECT_TRUE(driver.get<QRadioButton>(QStringLiteral("rbNev")).isChecked());
    EXPECT_FALSE(driver.isShown(QStringLiteral("cbKilep")));
    EXPECT_FALSE(driver.isShown(QStringLiteral("bMinden")));
    driver.type(QStringLiteral("cbJogc"), QStringLiteral(",1,"));
    driver.press(QStringLiteral("Panel4"));
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1 AND ssz > 0 AND "
                                           "ch0 LIKE '%szerint%'")
                                .arg(lastList())),
              4)
        << "three persons (no zero rows hidden) and the total";
}

TEST_F(TfJcAnalTest, WithoutAClosingNothingCanRun)
{
    // The journal is emptied after the windows were built but before open(), so the dialog has to
    // find it empty when it is initialised and shown.
    instanceSql(QStringLiteral("DELETE FROM zrk_naplo"));
    WindowDriver driver = open(u'J');
    EXPECT_FALSE(driver.isShown(QStringLiteral("pnlGombok")));
    EXPECT_EQ(window->listedPersons(), 0);
}

TEST_F(TfJcAnalTest, TheTimeDataAnalyticsRunsInTheBatchRunnerWithTheChosenMonth)
{
    // The hours differ in each row, so a value in the result shows which row it came from. Rows
    // 901 and 902 belong to closing 2 of March, 903 to closing 1 of February.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_tido (id, szem_id, ev, honap, kod, nap1, nap2, ora, fokifsz) VALUES "
                       "(901, 1, 2024, 3, 10, 21, 21, 168, 2), (902, 2, 2024, 3, 10, 20, 20, 160, 2), "
                       "(903, 2, 2024, 2, 10, 19, 19, 152, 1)"));
    WindowDriver driver = open(u'I');
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(0);
    driver.press(QStringLiteral("rbHavi"));
    driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(1);
    driver.type(QStringLiteral("cbJogc"), QStringLiteral(",10,"));
    // Has to be set up before the button is pressed, because the press does not return until the
    // modal window has closed. The second bOk is pressed only if the first left the window open,
    // and the final close keeps the test from hanging.
    whenModalOpens([](QWidget& modal) {
        WindowDriver runnerWindow(modal);
        runnerWindow.press(QStringLiteral("bOk"));
        if (modal.isVisible())
            runnerWindow.press(QStringLiteral("bOk"));
        if (modal.isVisible())
            modal.close();
    });
    driver.press(QStringLiteral("btnOkKifh"));
    // Checked ahead of the result so that a refused run fails with the text of its message.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(runner->RunSucceeded());
    EXPECT_EQ(
        instanceValue(QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE ssz = -1 AND ch0 LIKE 'Időszak%'"))
            .toString(),
        QStringLiteral("Időszak: 2024. Március"));
    // The hours are stored as text in ch2. If February were added to person 2, the value would be
    // 160 + 152 = 312 and the count would fall to 1.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE ssz > 0 AND n0 = 10 AND ch2 IN "
                                     "('168', '160')")),
        2)
        << "March's hours of both persons, not February's";
}

// The name becomes part of the test's name, so it must be unique among the cases and made of
// letters, digits or underscores.
struct AppendCase {
    const char* name;
    QString text;
    QString code;
    QString expected;
};

class CodeListAppend : public ::testing::TestWithParam<AppendCase> {};

TEST_P(CodeListAppend, AppendsTheCodeBetweenCommasOnce)
{
    EXPECT_EQ(queries::CodeList::append(GetParam().text, GetParam().code), GetParam().expected);
}

// A code already in the list leaves the text unchanged, and the all-codes mark is kept beside a
// new code. A missing last comma is supplied before the new code: ",12,34" with "56" must not
// become ",12,3456,".
INSTANTIATE_TEST_SUITE_P(
    Cases, CodeListAppend,
    ::testing::Values(
        AppendCase{"Blank", QString(), QStringLiteral("5"), QStringLiteral(",5,")},
        AppendCase{"Second", QStringLiteral(",5,"), QStringLiteral("12"), QStringLiteral(",5,12,")},
        AppendCase{"Again", QStringLiteral(",5,12,"), QStringLiteral("5"), QStringLiteral(",5,12,")},
        AppendCase{"AfterAll", QStringLiteral(",##,"), QStringLiteral("7"), QStringLiteral(",##,7,")},
        AppendCase{"WithoutTrailingComma", QStringLiteral(",12,34"), QStringLiteral("56"),
                   QStringLiteral(",12,34,56,")}),
    [](const ::testing::TestParamInfo<AppendCase>& p) { return std::string(p.param.name); });

} // namespace
