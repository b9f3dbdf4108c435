/*
 * Drives the calendar window with real mouse events and scripted answers, and checks both what it
 * shows and what it stores. Dragging over days selects them and asks for a day type; choosing one
 * rewrites the month's string and its counts in zrk_pszak. Changing the period takes two steps: a
 * confirmed question reveals a button, and pressing that button writes the new period. Open items
 * of calculated persons stop this before the button appears.
 */
#include "reference/calendar/TfNaptarkarb.h"
#include "core/ui/OpenForms.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/calendar/CalendarData.h"
#include "reference/calendar/MonthView.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QMenu>
#include <QTest>

#include <QTableWidget>
#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class TfNaptarkarbTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ResetOpenForms();
        // Each month gets 31 letters, even the shorter ones, which lets the tests see how letters
        // past the month's end are treated.
        for (int month = 1; month <= 12; ++month) {
            platform::Query q(dm().adoPeldany,
                              QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, honev, munkarend) "
                                             "VALUES (0, 2024, :ho, 'hó', :m)"));
            q.bind(QStringLiteral("ho"), month)
                .bind(QStringLiteral("m"), QString(31, QLatin1Char('M')))
                .execSql();
        }
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (1, 'PWNAPEV', 'N', '2024', 4)"));
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_puy (id, nev, tipus, kod, hossz) VALUES (2, 'PWNAPHO', 'N', '3', 2)"));
        // Created only after the calendar and the period rows exist, because Init opens the window
        // on the stored period.
        window = std::make_unique<TfNaptarkarb>(windowContext());
        window->Init();
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }
    void TearDown() override
    {
        // The driver works on the window, so it is released first, and both go before the session
        // does.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    // Reads the database through a new CalendarData, so the result does not depend on what the
    // window holds in memory.
    QString stored(int month) { return CalendarData(dm().adoPeldany).month(0, 2024, month).munkarend; }

    platform::ScriptedDialogs dialogs;
    // Takes a reference to dialogs and therefore has to be declared after it.
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<TfNaptarkarb> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TfNaptarkarbTest, OpensOnTheCurrentPeriod)
{
    auto& months = driver->get<QTableWidget>(QStringLiteral("dbgHonap"));
    ASSERT_EQ(months.rowCount(), 12);
    // Rows count from 0, so March, the stored month 3, is row 2.
    EXPECT_EQ(months.currentRow(), 2) << "March 2024, not the first month listed";
}

TEST_F(TfNaptarkarbTest, DraggingOverDaysAndChoosingADayTypeRetypesThem)
{
    // With the first on a Monday there are no leading cells, so day n sits in cell n - 1: the drag
    // over cells 9, 8 and 7 covers the days 10, 9 and 8.
    window->selectMonth(2024, 4); // 1 April 2024 is a Monday
    MonthView& view = window->monthView();
    bool menuAsked = false;
    QObject::connect(&view, &MonthView::dayTypeRequested, [&] { menuAsked = true; });
    // From 10 April back to 8 April.
    QTest::mousePress(&view, Qt::LeftButton, {}, view.cellRect(9).center());
    QTest::mouseMove(&view, view.cellRect(8).center());
    QTest::mouseMove(&view, view.cellRect(7).center());
    QTest::mouseRelease(&view, Qt::LeftButton, {}, view.cellRect(7).center());
    EXPECT_TRUE(menuAsked);
    // The days come in ascending order although the drag ran backwards.
    EXPECT_EQ(view.cells().selectedDays(), (QList<int>{8, 9, 10}));
    // The menu is closed and its action triggered directly, so no click on a popup is needed.
    window->dayTypeMenu().hide();

    // The fourth entry, at index 3, belongs to day type 4, the type cell 8 must show afterwards.
    // The text check catches a changed menu order.
    QAction* holiday = window->dayTypeMenu().actions().at(3);
    EXPECT_EQ(holiday->text(), QStringLiteral("Ünnepnap"));
    holiday->trigger();
    const QString april = stored(4);
    EXPECT_EQ(april.mid(7, 3), QStringLiteral("UUU"));
    EXPECT_EQ(april.size(), 30 + 1); // the stored string keeps its length
    // The query result is the napu value itself. Of April's 30 days 3 are now holidays, which
    // leaves 27 normal days; the surplus 31st letter stays in the string but is not counted.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT napu FROM zrk_pszak WHERE ev = 2024 AND ho = 4")), 3);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT napnm FROM zrk_pszak WHERE ev = 2024 AND ho = 4")), 27);
    EXPECT_TRUE(view.cells().selectedDays().isEmpty());
    EXPECT_EQ(view.cells().cell(8).type, 4);
    EXPECT_EQ(driver->text(QStringLiteral("lNapu")), QStringLiteral("3"));
    // March was the month shown at opening; it must not take over the change made to April.
    EXPECT_EQ(stored(3), QString(31, QLatin1Char('M')));
}

TEST_F(TfNaptarkarbTest, ThePeriodButtonSwitchesToTheChosenMonth)
{
    window->selectMonth(2024, 5);
    // Answers are scripted before choosePeriod, which asks its question during the call. "No"
    // leaves the button hidden.
    dialogs.answerNo();
    window->choosePeriod();
    EXPECT_FALSE(driver->isShown(QStringLiteral("bIdoszak")));

    // "Yes" changes nothing in the settings yet: it only offers the button, labelled with the
    // month selected at that moment.
    dialogs.answerYes();
    window->choosePeriod();
    ASSERT_TRUE(driver->isShown(QStringLiteral("bIdoszak")));
    EXPECT_EQ(driver->text(QStringLiteral("bIdoszak")), QStringLiteral("Új időszak legyen: 2024 Május"));
    // Browsing on to July must not redirect the switch: the button still stores month 5 and then
    // hides again.
    window->selectMonth(2024, 7); // the button keeps its month
    driver->press(QStringLiteral("bIdoszak"));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWNAPHO")), QStringLiteral("5"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("bIdoszak")));
    // Both questions come from the two choosePeriod calls; pressing the button asks nothing more.
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm),
              (QStringList{QStringLiteral("Időszakbeállítás?"), QStringLiteral("Időszakbeállítás?")}));
}

TEST_F(TfNaptarkarbTest, OpenCalculatedItemsRefuseTheSwitch)
{
    // szamfa 'I' marks the person as calculated for 'A' items, and the item below is of that kind
    // with fokifsz 0, so it counts as open.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_kszt (szem_id, szemely, nev, szamfa, szamfb) VALUES (1, 1, 'A', 'I', 'N')"));
    instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, ev, honap, ab, fokifsz, osszeg) "
                               "VALUES (1, 1, 100, 2024, 3, 'A', 0, 1000)"));
    // Even with "yes" scripted, the open item wins: the user gets the message, the button stays
    // hidden and the stored month remains 3.
    dialogs.answerYes();
    window->choosePeriod();
    EXPECT_EQ(dialogs.messages(), QStringList{CalendarData::openItemsMessage});
    EXPECT_FALSE(driver->isShown(QStringLiteral("bIdoszak")));
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWNAPHO")), QStringLiteral("3"));
}

} // namespace
