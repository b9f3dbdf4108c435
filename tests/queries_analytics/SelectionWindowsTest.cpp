// The pay-card selection and the list-parameter frame driven by their named controls.
#include "platform/ui/ScriptedDialogs.h"
#include "queries/listframe/ListFrameSetup.h"
#include "queries/listframe/TfraAlap.h"
#include "queries/listframe/TfrmAlapHiv.h"
#include "queries/paycard/TfBerkarton.h"
#include "tests/queries_analytics/AnalyticsFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using testsupport::WindowDriver;

class PayCardWindow : public AnalyticsFixture {
protected:
    void SetUp() override
    {
        AnalyticsFixture::SetUp();
        // The year box is filled from these periods: two rows of different years give the two
        // entries the test counts.
        instanceSql(QStringLiteral("INSERT INTO zrk_pszak (id, ev, ho, honev, azonosito) VALUES "
                                   "(811, 2023, 12, 'December', 0), (812, 2024, 3, 'Március', 0)"));
    }
    WindowContext context() { return WindowContext{module.get(), &dialogs, nullptr, {}}; }
    platform::ScriptedDialogs dialogs;
};

// Zöld Zoltán's legal relation has no row in the code table 'S1'.
TEST_F(PayCardWindow, TheSetUpFillsTheYearsAndEveryEntryAndTheRunWritesTheCards)
{
    // Set before Init, which fills the selection. Code 7 is outside the only "S1" entry, so Zöld
    // Zoltán is offered in the boxes but not listed: four entries, three listed persons.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET jogvi = 7 WHERE szem_id = 3"));
    TfBerkarton window(context());
    window.Init();
    WindowDriver driver(window);
    driver.show();
    auto& years = driver.get<QComboBox>(QStringLiteral("cbEv"));
    EXPECT_EQ(years.count(), 2);
    EXPECT_EQ(driver.get<QComboBox>(QStringLiteral("cbDolgozoig")).count(), 4) << "every person";
    EXPECT_EQ(window.listedPersons(), 3);
    testsupport::saveWindowSample(window, QStringLiteral("TfBerkarton"));

    driver.pick(QStringLiteral("cbEv"), QStringLiteral("2024"));
    // Entries consist of the name and the number. The range now starts at Kívül Károly, so Ábel
    // Ádám drops out, and Kívül Károly and Kovács Éva remain.
    driver.pick(QStringLiteral("cbNevtol"), QStringLiteral("Kívül Károly 104"));
    EXPECT_EQ(window.listedPersons(), 2) << "Kovács Éva and Kívül Károly from the names on";
    // The end now lies before the start. The window answers by hiding the panel with the run
    // buttons, and shows it again once the range is in order.
    driver.pick(QStringLiteral("cbNevig"), QStringLiteral("Ábel Ádám 102"));
    EXPECT_FALSE(driver.isShown(QStringLiteral("pnlGombok"))) << "a name range that runs backwards";
    driver.pick(QStringLiteral("cbNevig"), QStringLiteral("Zöld Zoltán 103"));
    ASSERT_TRUE(driver.isShown(QStringLiteral("pnlGombok")));

    // COALESCE gives 0 for an empty table, where MAX alone would give null.
    const int before = instanceCount(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM zrk_wlist"));
    driver.press(QStringLiteral("btnOkKifh"));
    // The header row of a pay-card run has ssz -1, which sets it apart from the card rows of the
    // inner list. An id above the earlier maximum proves that the button wrote a new list.
    const int header = instanceCount(QStringLiteral("SELECT MAX(id) FROM zrk_wlist WHERE ssz = -1"));
    EXPECT_GT(header, before);
    const int inner = qRound(
        instanceValue(QStringLiteral("SELECT n1 FROM zrk_wlist WHERE id = %1").arg(header)).toDouble());
    // One row with ssz 0 per card: two cards for the two persons listed before the button was
    // pressed.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1 AND ssz = 0").arg(inner)),
        2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// What the window should show for one list code: its entry in the box, the window title, the
// visible pages, the sort choices and the caption of the frame's button.
struct FrameCase {
    const char* name;
    QString entry;
    QString title;
    QStringList pages;
    QStringList orderItems;
    QString action;
};

// Needs no database: the window gets a null module and only the scripted dialogs, so this suite
// does not build on AnalyticsFixture.
class ListFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ListFrame, ShowsThePagesAndCaptionsOfTheListCode)
{
    platform::ScriptedDialogs dialogs;
    TfrmAlapHiv window(WindowContext{nullptr, &dialogs, nullptr, {}});
    WindowDriver driver(window);
    driver.show();
    driver.pick(QStringLiteral("cbLista"), GetParam().entry);
    // Picking an entry is not enough; the window's own button sets up the frame for the chosen
    // list.
    driver.press(QStringLiteral("bLista"));
    EXPECT_EQ(window.windowTitle(), GetParam().title);
    const auto& pages = driver.get<QTabWidget>(QStringLiteral("PageControl1"));
    QStringList shown;
    for (int i = 0; i < pages.count(); ++i)
        shown << pages.tabText(i);
    EXPECT_EQ(shown, GetParam().pages);
    EXPECT_EQ(pages.currentIndex(), 0) << "the first shown page is active";
    QStringList items;
    // Only radio buttons inside the frame are collected, and their order counts in the comparison.
    for (auto* item : window.frame().findChildren<QRadioButton*>())
        items << item->text();
    EXPECT_EQ(items, GetParam().orderItems);
    // Window and frame both have a button named bLista, so the search starts at the frame to read
    // the right one.
    EXPECT_EQ(
        driver.get(QStringLiteral("TfraAlap")).findChild<QPushButton*>(QStringLiteral("bLista"))->text(),
        GetParam().action);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Entry and title are separate texts and are compared letter by letter; in FundReturn they are
// spelled differently. That list has no sorting page, so no radio button is expected either, and
// its button reads "Floppy".
INSTANTIATE_TEST_SUITE_P(
    Codes, ListFrame,
    ::testing::Values(FrameCase{"PayElements",
                                QStringLiteral("LIS10 - Jogcímtörzs lista"),
                                QStringLiteral("Jogcímtörzs lista"),
                                {QStringLiteral("Szűrési feltételek"), QStringLiteral("Rendezés")},
                                {QStringLiteral("Jogcím kódja"), QStringLiteral("Jogcím neve"),
                                 QStringLiteral("Számfejtési sorrend")},
                                QStringLiteral("Lista")},
                      FrameCase{"Statement",
                                QStringLiteral("LIS4 - Egyéni elszámoló lap"),
                                QStringLiteral("Egyéni elszámoló lap"),
                                {QStringLiteral("Kiválasztás"), QStringLiteral("Szűrési feltételek"),
                                 QStringLiteral("Rendezés")},
                                {QStringLiteral("Dolgozó azonosító"), QStringLiteral("Név")},
                                QStringLiteral("Lista")},
                      FrameCase{"FundReturn",
                                QStringLiteral("LIS14 - Nyugdípénztári feladás"),
                                QStringLiteral("Nyugdíjpénztári feladás"),
                                {QStringLiteral("Szűrési feltételek")},
                                {},
                                QStringLiteral("Floppy")}),
    [](const ::testing::TestParamInfo<FrameCase>& p) { return std::string(p.param.name); });

TEST(ListFrameSetup, AnUnknownCodeKeepsThePagesAndTellsTheWrongParameter)
{
    platform::ScriptedDialogs dialogs;
    TfraAlap frame(WindowContext{nullptr, &dialogs, nullptr, {}});
    // A known code first, so that there are two pages which the unknown code can leave in place.
    frame.Setup(QStringLiteral("LIS10"));
    frame.Setup(QStringLiteral("LIS99"));
    EXPECT_EQ(frame.Title(), QString());
    EXPECT_EQ(frame.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->count(), 2) << "the pages stay";
    // Exactly one message is expected, so the valid LIS10 must not have raised any.
    EXPECT_EQ(dialogs.messages(), QStringList{queries::ListFrameSetup::wrongParameter});
    // A blank after the code is ignored, so "LIS1 " gives number 1 and is not mixed up with LIS10.
    // In the page list, the semicolons at both ends add no empty entries.
    EXPECT_EQ(queries::ListFrameSetup::forCode(QStringLiteral("LIS1 ")).number, 1);
    EXPECT_EQ(queries::ListFrameSetup::pagesOf(QStringLiteral(";0;4;9;")), (QList<int>{0, 4, 9}));
}

} // namespace
