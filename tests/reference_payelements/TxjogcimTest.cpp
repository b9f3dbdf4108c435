/*
 * Checks a list of pay items by person at two levels: the name lookup of PayItemsByPerson
 * directly, and the Txjogcim window through its fields, grid and buttons. The window starts with a
 * grid of persons; a valid range of person numbers brings up a panel whose button replaces the
 * grid with the items and opens a report preview. SetUp seeds the rows out of order and before the
 * window is built, so the order seen in the grid has to come from the list itself.
 */
#include "reference/payelements/Txjogcim.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/payelements/PayItemsByPerson.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class TxjogcimTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // szem_id links the items, while szemely is the number typed in the range fields: id 1 is
        // person 20 and id 2 is person 10. The person numbered 0 has an item too but must not
        // appear in the grid.
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev) VALUES "
                                   "(1, 20, 'Zöld Ábel'), (2, 10, 'Árvai Éva'), (3, 0, 'Nulla Ferenc'), "
                                   "(4, 30, 'Kovács Ödön')"));
        instanceSql(QStringLiteral("INSERT INTO zrk_jogc (id, szem_id, jogcim, kifsz, osszeg) VALUES "
                                   "(1, 1, 500, 2, 15000), (2, 1, 100, 1, 300000), (3, 2, 100, 1, 250000), "
                                   "(4, 3, 100, 1, 1), (5, 4, 100, 1, 2)"));
        window = std::make_unique<Txjogcim>(windowContext());
        driver = std::make_unique<WindowDriver>(*window);
    }
    void TearDown() override
    {
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }

    QStringList gridRows() const
    {
        // Reads the model instead of the painted view, one string for each row; an empty cell
        // still gets its separator, so a person without items reads "name||".
        const QAbstractItemModel* model =
            window->findChild<QAbstractItemView*>(QStringLiteral("dbgLista"))->model();
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    void enter(const QString& from, const QString& to)
    {
        // The fields change one after the other. Going from 20-10 to 10-25 passes through 10-10,
        // so the panel is only judged after both are typed.
        driver->type(QStringLiteral("eSzemelytol"), from);
        driver->type(QStringLiteral("eSzemelyig"), to);
    }
    bool panelShown() const
    {
        // isVisibleTo asks whether the panel would show along with its window, so the answer does
        // not depend on the window being on the screen.
        return window->findChild<QWidget*>(QStringLiteral("pnlRendben"))->isVisibleTo(window.get());
    }

    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    std::unique_ptr<Txjogcim> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(TxjogcimTest, PersonFieldsNameExactlyOnePerson)
{
    const PayItemsByPerson list(dm().adoPeldany);
    EXPECT_EQ(list.personName(QStringLiteral("20")), QStringLiteral("Zöld Ábel"));
    // Blanks around the number are ignored. An unknown number, text that is no number (a letter O
    // below) and empty input give no name at all.
    EXPECT_EQ(list.personName(QStringLiteral(" 10 ")), QStringLiteral("Árvai Éva"));
    EXPECT_FALSE(list.personName(QStringLiteral("15")));
    EXPECT_FALSE(list.personName(QStringLiteral("1O")));
    EXPECT_FALSE(list.personName(QString()));
}

TEST_F(TxjogcimTest, ShowsThePersonsThenTheItemsOfAnUpwardRange)
{
    driver->show();
    // The order is by person number, 10, 20, 30, which is neither the order of the names nor that
    // of the ids.
    EXPECT_EQ(gridRows(), (QStringList{QStringLiteral("Árvai Éva||"), QStringLiteral("Zöld Ábel||"),
                                       QStringLiteral("Kovács Ödön||")}));
    EXPECT_FALSE(panelShown());

    // Both numbers exist, so the start name appears, yet the panel stays hidden because the range
    // falls.
    enter(QStringLiteral("20"), QStringLiteral("10"));
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lNevtol")).text(), QStringLiteral("Zöld Ábel"));
    EXPECT_FALSE(panelShown()) << "a falling range";
    enter(QStringLiteral("10"), QStringLiteral("25"));
    EXPECT_FALSE(panelShown()) << "no person 25";
    EXPECT_TRUE(driver->get<QLabel>(QStringLiteral("lNevig")).text().isEmpty());
    enter(QStringLiteral("10"), QStringLiteral("20"));
    ASSERT_TRUE(panelShown());

    driver->press(QStringLiteral("bListaIndul"));
    // Persons come by number and their items by code: for person 20, code 100 precedes 500
    // although it was inserted later. Person 30 lies outside the range.
    EXPECT_EQ(gridRows(),
              (QStringList{QStringLiteral("Árvai Éva|100|250000"), QStringLiteral("Zöld Ábel|100|300000"),
                           QStringLiteral("Zöld Ábel|500|15000")}));
    // The preview is found as a child of the window. It holds one page without items, as the rows
    // themselves are in the grid.
    const QList<platform::ReportPreview*> previews = window->findChildren<platform::ReportPreview*>();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews.first()->pageCount(), 1);
    EXPECT_TRUE(previews.first()->document().pages.front().items.empty());
    previews.first()->close();
}

TEST_F(TxjogcimTest, Button1ShowsTheStatementOfTheList)
{
    driver->show();
    driver->press(QStringLiteral("Button1"));
    enter(QStringLiteral("10"), QStringLiteral("30"));
    driver->press(QStringLiteral("bListaIndul"));
    for (auto* preview : window->findChildren<platform::ReportPreview*>())
        preview->close();
    // The same button now gives the items statement, because running the list changed what the
    // grid shows. The first press, before the run, gave the persons statement.
    driver->press(QStringLiteral("Button1"));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().at(0), PayItemsByPerson::personsStatement());
    EXPECT_EQ(dialogs.messages().at(1), PayItemsByPerson::itemsStatement());
}

} // namespace
