// The person panel of the master-detail windows on a real database: the current person's id told
// once per reload and again as the current row moves, the title-click order, and an empty list.
#include "core/persons/PersonPanel.h"

#include "tests/support/SessionFixture.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a panel over four known persons and a spy that records the ids it announces. The
// panel is built but not loaded, so a test calls reload() itself.
class PersonPanelTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Personnel numbers and names in different orders.
        instanceSql(QStringLiteral(
            "INSERT INTO zrk_kszt (szem_id, szemely, nev, belep) VALUES (11, 30, 'Ábel Éva', '2020-01-15'), "
            "(12, 10, 'Csonka Béla', '2021-06-01'), (13, 20, 'Bodnár Ödön', '2019-03-04'), "
            "(14, 0, 'Külső Kata', '2018-01-01')"));
        // Two visible columns, number and name; belep is fetched as an extra field that value()
        // can read though the grid has no column for it.
        panel = std::make_unique<PersonPanel>(
            windowContext(), QStringLiteral("DBGrid1"),
            QList<platform::QueryModel::Column>{{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                                                {QStringLiteral("nev"), QStringLiteral("Név")}},
            QStringList{QStringLiteral("belep")});
        // Attached after construction and before the first reload, so the spy holds only what the
        // test triggers.
        told = std::make_unique<QSignalSpy>(panel.get(), &PersonPanel::personChanged);
    }
    void TearDown() override
    {
        // Torn down in reverse order of SetUp(): the spy before the panel it watches, the panel
        // before the session it was built on.
        told.reset();
        panel.reset();
        SessionFixture::TearDown();
    }

    // Each recorded emission is a list of arguments, and the id is the first of them.
    QList<int> toldIds() const
    {
        QList<int> ids;
        for (const QList<QVariant>& call : *told)
            ids << call.at(0).toInt();
        return ids;
    }
    // Sets the current row as well as the selection, as a user's click would.
    void moveTo(int row)
    {
        QTableView* grid = panel->grid();
        grid->selectionModel()->setCurrentIndex(
            grid->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Reads column 1, the name; trimming keeps padding in the stored text out of the comparison.
    QStringList names() const
    {
        QStringList shown;
        const QAbstractItemModel* model = panel->grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 1).data().toString().trimmed();
        return shown;
    }

    std::unique_ptr<PersonPanel> panel;
    std::unique_ptr<QSignalSpy> told;
};

TEST_F(PersonPanelTest, TheCurrentPersonsIdIsToldOnReloadAndAsTheCurrentRowMoves)
{
    EXPECT_EQ(panel->grid()->objectName(), QStringLiteral("DBGrid1"));
    panel->reload();
    ASSERT_EQ(panel->rowCount(), 4);
    // Ordered by personnel number 0, 10, 20, 30, which gives the ids 14, 12, 13, 11.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Külső Kata"), QStringLiteral("Csonka Béla"),
                                    QStringLiteral("Bodnár Ödön"), QStringLiteral("Ábel Éva")}));
    EXPECT_EQ(toldIds(), QList<int>{14});
    EXPECT_EQ(panel->currentPersonId(), 14);

    moveTo(2);
    moveTo(3);
    EXPECT_EQ(toldIds(), (QList<int>{14, 13, 11}));
    EXPECT_EQ(panel->currentPersonId(), 11);
    EXPECT_EQ(panel->value(QStringLiteral("nev")).toString().trimmed(), QStringLiteral("Ábel Éva"));
    EXPECT_EQ(panel->value(QStringLiteral("belep")).toDate(), QDate(2020, 1, 15));

    // A reload keeps the row asked for, the last one when the list is shorter.
    told->clear();
    // Row 1 is id 12. Row 9 does not exist among four rows, so the last one, id 11, becomes
    // current.
    panel->reload(1);
    panel->reload(9);
    EXPECT_EQ(toldIds(), (QList<int>{12, 11}));
}

TEST_F(PersonPanelTest, ATitleClickOrdersByItsColumnAscendingThenDescending)
{
    panel->reload();
    QSignalSpy ordered(panel.get(), &PersonPanel::orderChanged);
    // Both signals write to one list, because separate spies could not show which came first.
    QList<QString> events;
    QObject::connect(panel.get(), &PersonPanel::orderChanged,
                     [&events] { events << QStringLiteral("order"); });
    QObject::connect(panel.get(), &PersonPanel::personChanged,
                     [&events](int id) { events << QString::number(id); });

    // Emits the header's signal directly, so no window has to be shown. The first click sorts by
    // name ascending, the second on the same section reverses it.
    Q_EMIT panel->grid()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Ábel Éva"), QStringLiteral("Bodnár Ödön"),
                                    QStringLiteral("Csonka Béla"), QStringLiteral("Külső Kata")}));
    EXPECT_EQ(panel->list().sortLabel(), QStringLiteral("Név"));
    Q_EMIT panel->grid()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(names().first(), QStringLiteral("Külső Kata"));
    EXPECT_EQ(panel->list().sortLabel(), QStringLiteral("Név csökkenő"));
    // The window hears of the new order before the first person of it.
    EXPECT_EQ(events, (QList<QString>{QStringLiteral("order"), QStringLiteral("11"), QStringLiteral("order"),
                                      QStringLiteral("14")}));

    // A section without a column of the panel changes nothing.
    panel->sortByColumn(5);
    // Still the two title clicks; section 5 lies beyond the two columns.
    EXPECT_EQ(ordered.count(), 2);
}

TEST_F(PersonPanelTest, AnEmptyListTellsNoPerson)
{
    instanceSql(QStringLiteral("DELETE FROM zrk_kszt"));
    panel->reload();
    EXPECT_EQ(panel->rowCount(), 0);
    // The empty list is announced too, with id 0, so a listener can clear what it showed for the
    // previous person.
    EXPECT_EQ(toldIds(), QList<int>{0});
    EXPECT_FALSE(panel->value(QStringLiteral("nev")).isValid());
}

} // namespace
