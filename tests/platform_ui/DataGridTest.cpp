/*
 * Checks sorting, hidden columns, row colours and selection of a grid that shows the rows of a
 * database query. For each test the fixture fills a small table, loads it into a model and shows
 * the grid, then the tests click the column titles and read back what the grid presents.
 */
#include "platform/ui/DataGrid.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "tests/support/TestServer.h"

#include <QColor>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Member order matters: the connection needs the scratch database, and the grid is given the
// address of the model. Destruction in reverse removes the grid before its model and the
// connection before its database.
class DataGridTest : public ::testing::Test {
protected:
    testsupport::ScratchDatabase scratch;
    Connection db{scratch.connectionString()};
    QueryModel model;
    DataGrid grid;

    void SetUp() override
    {
        db.open();
        db.execute(QStringLiteral("CREATE TABLE t (id INTEGER, nev VARCHAR(20))"));
        int id = 0;
        // The ids follow this order, so Ödön is 1, cukor 2, Oszkár 3 and csak 4.
        for (const char* n : {"Ödön", "cukor", "Oszkár", "csak"}) {
            Query q(db, QStringLiteral("INSERT INTO t VALUES (:id, :nev)"));
            q.bind(QStringLiteral("id"), ++id).bind(QStringLiteral("nev"), QString::fromUtf8(n));
            q.execSql();
        }
        reload();
        grid.setQueryModel(&model);
        grid.resize(400, 300);
        grid.show();
        // The title clicks need a header that is laid out, so a test does not start before the
        // window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Loads the same rows again into the model the grid already holds. The query is local, so the
    // model must not need it after this returns.
    void reload()
    {
        Query q(db, QStringLiteral("SELECT id, nev FROM t ORDER BY id"));
        q.open();
        model.setQuery(q);
    }

    // Reads through the grid's own model, so the names come in the order the grid presents them.
    QStringList names() const
    {
        QStringList result;
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            result << grid.model()->index(r, 1).data().toString();
        return result;
    }

    // Clicks the middle of the title, in the coordinates of the header's viewport. The column has
    // to lie within the visible width.
    void clickTitle(int column)
    {
        QHeaderView* header = grid.horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
};

} // namespace

TEST_F(DataGridTest, TitleClickSortsAscendingThenDescendingWithBoldAndItalicTitle)
{
    EXPECT_FALSE(grid.titleFont(1).bold());

    clickTitle(1);
    // Hungarian order ignores case here and treats "cs" as a letter after "c", so cukor precedes
    // csak. Comparing plain character codes would put Oszkár first.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("cukor"), QStringLiteral("csak"), QStringLiteral("Oszkár"),
                                    QStringLiteral("Ödön")}));
    EXPECT_TRUE(grid.titleFont(1).bold());
    EXPECT_FALSE(grid.titleFont(1).italic());
    EXPECT_FALSE(grid.titleFont(0).bold());

    clickTitle(1);
    EXPECT_EQ(names().first(), QStringLiteral("Ödön"));
    EXPECT_TRUE(grid.titleFont(1).bold());
    EXPECT_TRUE(grid.titleFont(1).italic());

    clickTitle(0); // another column starts ascending again
    EXPECT_EQ(grid.model()->index(0, 0).data().toInt(), 1);
    EXPECT_FALSE(grid.titleFont(1).bold());
    EXPECT_TRUE(grid.titleFont(0).bold());
    EXPECT_FALSE(grid.titleFont(0).italic());

    // The earlier click on this column sorted it ascending, so these two make it descending and
    // then ascending again, with the title no longer italic.
    clickTitle(0);
    clickTitle(0); // a third click is ascending once more
    EXPECT_FALSE(grid.titleFont(0).italic());
}

// The columns are hidden before the reload, so the grid has to apply the setting again to the
// newly loaded rows.
TEST_F(DataGridTest, HiddenColumnsStayHiddenWhenTheRowsAreReloaded)
{
    grid.setHiddenColumns({0});
    reload();
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_FALSE(grid.isColumnHidden(1));
    EXPECT_FALSE(grid.titleFont(1).bold()); // the reload forgets the order
}

TEST_F(DataGridTest, RowColourComesFromTheHookAndFollowsTheSortedRows)
{
    // The hook looks its row up in model, and an invalid QVariant means no colour of its own.
    // Since it decides by id, the colour moves with the record when the order changes.
    grid.setRowColour([this](int row) -> QVariant {
        return model.value(row, QStringLiteral("id")).toInt() == 1 ? QVariant(QColor(255, 196, 196))
                                                                   : QVariant();
    });
    clickTitle(1);
    const int last = grid.model()->rowCount() - 1; // "Ödön", id 1, sorts last
    EXPECT_EQ(grid.model()->index(last, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 196, 196));
    EXPECT_FALSE(grid.model()->index(0, 1).data(Qt::BackgroundRole).isValid());
}

TEST_F(DataGridTest, IsReadOnlyWithWholeRowSelection)
{
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    grid.selectRow(2);
    EXPECT_EQ(grid.currentRow(), 2);
    // Selecting a row selects both of its cells, hence two indexes for the two columns.
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 2);
}
