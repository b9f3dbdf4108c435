// The reconciliation list and its settings on the small closed month of AnalyticsFixture: the
// settings' save and reload, the person list of a closing and the printed rows.
#include "platform/report/ReportDocument.h"
#include "platform/ui/ScriptedDialogs.h"
#include "queries/reconciliation/ReconciliationData.h"
#include "queries/reconciliation/ReconciliationReport.h"
#include "queries/reconciliation/TfEgyezteto_lista.h"
#include "queries/reconciliation/TfEgyezteto_lista_beallitasi.h"
#include "tests/queries_analytics/AnalyticsFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QRadioButton>
#include <QTableWidget>

namespace {

using testsupport::WindowDriver;

// Adds to the base data what the windows need: the journal of closings, the current year and
// month, and the monthly rows of the four persons.
class Reconciliation : public AnalyticsFixture {
protected:
    void SetUp() override
    {
        AnalyticsFixture::SetUp();
        // Two closings have number 2 and month 3 and differ only by year, so a window that ignored
        // the year would mix them up.
        instanceSql(QStringLiteral("INSERT INTO zrk_naplo (id, ev, ho, fokifsz, megjegyzes) VALUES "
                                   "(801, 2023, 3, 2, 'Tavaly március'), (802, 2024, 2, 1, 'Február'), "
                                   "(803, 2024, 3, 2, 'Március bérei')"));
        // Deleted first so that each name exists only once afterwards, whether or not the database
        // came with these rows.
        instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev IN ('PWNAPEV', 'PWNAPHO')"));
        instanceSql(QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES "
                                   "(9101, 'PWNAPEV', 'N', '2024', 4), (9102, 'PWNAPHO', 'N', '3', 2)"));
        // Persons 1 to 4 get the ids 701 to 704 in zrk_havi and 711 to 714 in zrk_havih.
        for (int person = 1; person <= 4; ++person) {
            instanceSql(
                QStringLiteral("INSERT INTO zrk_havi (id, szem_id, ev, honap) VALUES (%1, %2, 2024, 3)")
                    .arg(700 + person)
                    .arg(person));
            instanceSql(QStringLiteral("INSERT INTO zrk_havih (id, szem_id, ev) VALUES (%1, %2, 2024)")
                            .arg(710 + person)
                            .arg(person));
        }
    }
    WindowContext context() { return WindowContext{module.get(), &dialogs, nullptr, {}}; }

    // The windows keep a pointer to this object. As a member of the fixture it outlives the
    // windows, which are local to the tests.
    platform::ScriptedDialogs dialogs;
};

TEST_F(Reconciliation, TheSettingsAreSavedTrimmedAndReadBack)
{
    TfEgyezteto_lista_beallitasi window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    EXPECT_EQ(driver.text(QStringLiteral("eJogcimek1")), QString()) << "the seeded rows start empty";
    // The blank at the end is there to be cut off: the text comes back as ",100,150,", with its
    // outer commas kept.
    driver.type(QStringLiteral("eJogcimek1"), QStringLiteral(",100,150, "));
    driver.type(QStringLiteral("eJogcimek2"), QStringLiteral("510"));
    driver.press(QStringLiteral("btnOk"));
    EXPECT_FALSE(window.isVisible());

    const std::array<QString, 3> stored = queries::ReconciliationData(dm().adoPeldany).readLists();
    EXPECT_EQ(stored[0], QStringLiteral(",100,150,"));
    EXPECT_EQ(stored[1], QStringLiteral("510"));
    EXPECT_EQ(stored[2], QString());
    // A second Init on the same window reads the stored lists again, so the field shows what was
    // saved and not what was typed.
    window.Init();
    EXPECT_EQ(driver.text(QStringLiteral("eJogcimek2")), QStringLiteral("510"));

    driver.show();
    driver.type(QStringLiteral("eJogcimek3"), QStringLiteral("950"));
    // The typed 950 must not reach the database: the third list is read directly from there and is
    // still empty.
    driver.press(QStringLiteral("btnMegsem"));
    EXPECT_EQ(queries::ReconciliationData(dm().adoPeldany).readLists()[2], QString())
        << "Mégsem writes nothing";
}

TEST_F(Reconciliation, AMissingSettingsRowStoresNothing)
{
    instanceSql(QStringLiteral("DELETE FROM zrk_puy WHERE nev = 'PWEGYEZLIS3'"));
    // Saving changes existing rows and adds none. The other two lists are still stored, so one
    // missing row does not stop the rest.
    queries::ReconciliationData(dm().adoPeldany)
        .saveLists({QStringLiteral("100"), QStringLiteral("510"), QStringLiteral("950")});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = 'PWEGYEZLIS3'")), 0);
    EXPECT_EQ(queries::ReconciliationData(dm().adoPeldany).readLists()[1], QStringLiteral("510"));
}

// The latest closing is chosen; 2023's closing 2 holds only Ábel Ádám's item of that year.
TEST_F(Reconciliation, TheListShowsThePersonsOfTheChosenClosingAndPrintsItsRows)
{
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = '100,150' WHERE nev = 'PWEGYEZLIS1'"));
    TfEgyezteto_lista window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    // Nothing has been clicked yet; these values come from the closing that Init chose, March
    // 2024.
    EXPECT_EQ(driver.text(QStringLiteral("eKifizetes")), QStringLiteral("2"));
    EXPECT_EQ(driver.text(QStringLiteral("eIdoszak")), QStringLiteral("2024.03"));
    EXPECT_EQ(driver.text(QStringLiteral("eMegjegyzes")), QStringLiteral("Március bérei"));
    EXPECT_EQ(window.listedPersons(), 4);
    testsupport::saveWindowSample(window, QStringLiteral("TfEgyezteto_lista"));

    auto& closings = driver.get<QTableWidget>(QStringLiteral("dbgNaplo"));
    // The table lists the oldest closing first: row 0 is March 2023 and row 2 is March 2024.
    // Moving the current cell is enough to reload the persons, from four to one.
    closings.setCurrentCell(0, 0);
    EXPECT_EQ(window.listedPersons(), 1);
    closings.setCurrentCell(2, 0);

    // The id from NextId is used up inside the call to fill, so it is recovered as the highest id
    // in zrk_wlist. This works as long as no other list is written in between. instanceCount
    // serves here to read a single whole number.
    const platform::ReportDocument document = queries::ReconciliationReport::build(dm().adoPeldany, [this] {
        queries::ReconciliationData(dm().adoPeldany).fill(dm().NextId(), {2024, 3, 2, QString()});
        return instanceCount(QStringLiteral("SELECT MAX(id) FROM zrk_wlist"));
    }());
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.pages.front().texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Egyeztető lista")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Kívül Károly")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 999 500"))) << "the total of the entitlements";
}

} // namespace
