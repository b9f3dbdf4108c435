/*
 * Drives a search window over a real database and checks what the user sees in it. The fixture
 * inserts five firms, four of them linked to students; the tests hand a Select, titles joined by $
 * and a result column number to Init, then click titles, type or press buttons through
 * WindowDriver. Sorting is checked in the rows and in the title fonts, and the answer is read with
 * GetChoice after the window has closed.
 */
#include "core/search/TfrmFullKeres.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using query::Collation;
using query::Column;
using query::Condition;
using query::Select;
using testsupport::WindowDriver;

namespace {

// Members are built before SetUp runs, so the window exists before the firms are inserted; the
// rows are first needed when a test calls Init.
class GridSearch : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Id order, name order and seat order all differ, so a sort on the wrong column shows up
        // in the rows.
        const QList<QVariantList> firms{{1, QStringLiteral("Zeta Kft."), QStringLiteral("Budapest")},
                                        {2, QStringLiteral("Ábel és Társa Bt."), QStringLiteral("Érd")},
                                        {3, QStringLiteral("Cső Kft."), QStringLiteral("Cegléd")},
                                        {4, QStringLiteral("Czene Bt."), QStringLiteral("Zalaegerszeg")},
                                        {5, QStringLiteral("Nincs Diák Kft."), QStringLiteral("Abony")}};
        for (const QVariantList& f : firms) {
            platform::Query q(
                dm().adoPeldany,
                QStringLiteral(
                    "INSERT INTO zrk_ceg (id, megnevezes, szekhely) VALUES (:id, :nev, :szekhely)"));
            q.bind(QStringLiteral("id"), f.at(0))
                .bind(QStringLiteral("nev"), f.at(1))
                .bind(QStringLiteral("szekhely"), f.at(2));
            q.execSql();
        }
        // Firm 4 gets two rows and firm 5 none: the first must still show once, the second not at
        // all.
        instanceSql(QStringLiteral("INSERT INTO zrk_dyx_kszt (id, szem_id, ceg_id) VALUES (1, 10, 1), (2, "
                                   "11, 2), (3, 12, 3), (4, 13, 4), (5, 14, 4)"));
    }

    // The firms that have students, by name: the statement of the employee filter's firm chooser.
    static Select firmsWithStudents(const QString& orderExpression = QStringLiteral("megnevezes"))
    {
        // IN rather than a join keeps one row per firm however many students it has. The column
        // order fixes the result column numbers: 1 is the name, 3 the id.
        return Select()
            .columns({QStringLiteral("megnevezes"), QStringLiteral("szekhely"), QStringLiteral("id")})
            .from(QStringLiteral("zrk_ceg"))
            .where(
                Condition::in(Column::plain(QStringLiteral("id")),
                              Select().column(QStringLiteral("ceg_id")).from(QStringLiteral("zrk_dyx_kszt"))))
            .orderBy(orderExpression, false, Collation::Hungarian);
    }

    QTableView& grid() { return driver.get<QTableView>(QStringLiteral("gAlap")); }

    QStringList column(int index)
    {
        QStringList values;
        for (int row = 0; row < grid().model()->rowCount(); ++row)
            values << grid().model()->index(row, index).data().toString();
        return values;
    }

    // Goes to column 0 of the current row, so the firm name comes back even when the current cell
    // lies in another column.
    QString currentName() { return grid().currentIndex().siblingAtColumn(0).data().toString(); }

    // "plain", "bold" or "bold italic"
    std::string titleStyle(int index)
    {
        // A title without a font of its own gives an empty variant, which becomes the default
        // QFont and reads as plain unless the application font is bold or italic.
        const QFont font = grid().model()->headerData(index, Qt::Horizontal, Qt::FontRole).value<QFont>();
        if (!font.bold())
            return font.italic() ? "italic" : "plain";
        return font.italic() ? "bold italic" : "bold";
    }

    void clickTitle(int index)
    {
        // The click goes to the viewport because sectionViewportPosition counts in its
        // coordinates, and to the middle of the section, since a press near an edge could start a
        // resize instead of a sort.
        QHeaderView* header = grid().horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(index) + header->sectionSize(index) / 2,
                                 header->height() / 2));
    }

    // Declaration order matters: the override uses dialogs and the driver uses window, and members
    // are destroyed in reverse, so each user goes before what it uses.
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride scope{dialogs};
    TfrmFullKeres window{windowContext()};
    WindowDriver driver{window};
};

} // namespace

TEST_F(GridSearch, ShowsTwoTitledColumnsAndAnswersTheResultColumn)
{
    window.Init(firmsWithStudents(), QStringLiteral("Név$Székhely"), QStringLiteral("megtartva"), 1);
    driver.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Keres"));
    EXPECT_EQ(window.keptText(), QStringLiteral("megtartva"));
    EXPECT_EQ(grid().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Név"));
    EXPECT_EQ(grid().model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Székhely"));
    EXPECT_EQ(grid().columnWidth(0), 120);
    // Two titles cover the first two columns; the third, id, has none and is hidden.
    EXPECT_TRUE(grid().isColumnHidden(2));
    // Cs is a letter of its own in Hungarian and sorts after C, so Czene comes before Cső; plain
    // character order would swap them and put Ábel last.
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("Ábel és Társa Bt."), QStringLiteral("Czene Bt."),
                                      QStringLiteral("Cső Kft."), QStringLiteral("Zeta Kft.")}));
    // The statement's own ordering by name marks no title; the bold font comes with a click.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(titleStyle(i), "plain");

    grid().setCurrentIndex(grid().model()->index(2, 0));
    driver.press(QStringLiteral("bRendben"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.GetChoice(), QStringLiteral("Cső Kft."));
}

TEST_F(GridSearch, AHiddenResultColumnAndASingleTitle)
{
    // Result columns count from one, so 3 is id and the choice is the key as text: row 3 is Zeta
    // Kft., inserted with id 1.
    window.Init(firmsWithStudents(), QStringLiteral("Név"), {}, 3);
    driver.show();
    EXPECT_EQ(grid().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Név"));
    EXPECT_EQ(grid().model()->headerData(1, Qt::Horizontal).toString(), QString());
    grid().setCurrentIndex(grid().model()->index(3, 0)); // Zeta Kft.
    driver.press(QStringLiteral("bRendben"));
    EXPECT_EQ(window.GetChoice(), QStringLiteral("1"));
}

TEST_F(GridSearch, CancelAndTheCloseBoxGiveAnEmptyChoiceAfterAnEarlierOne)
{
    window.Init(firmsWithStudents(), QStringLiteral("Név$Székhely"), {}, 1);
    driver.show();
    // No row is picked here: the answer shows that the first row is current once the window is
    // shown.
    driver.press(QStringLiteral("bRendben"));
    EXPECT_EQ(window.GetChoice(), QStringLiteral("Ábel és Társa Bt."));

    // The same window is used again, so a choice left from the earlier run must not come back
    // after a cancel.
    window.Init(firmsWithStudents(), QStringLiteral("Név$Székhely"), {}, 1);
    driver.show();
    driver.press(QStringLiteral("bMegsem"));
    EXPECT_EQ(window.GetChoice(), QString());

    window.Init(firmsWithStudents(), QStringLiteral("Név$Székhely"), {}, 1);
    driver.show();
    // A new choice is made first; without it the close box would be tested on a choice already
    // emptied by bMegsem.
    driver.press(QStringLiteral("bRendben"));
    window.Init(firmsWithStudents(), QStringLiteral("Név$Székhely"), {}, 1);
    driver.show();
    EXPECT_TRUE(driver.close());
    EXPECT_EQ(window.GetChoice(), QString());
}

TEST_F(GridSearch, SameTitleThreeTimesSortsAscendingDescendingAscendingInHungarianOrder)
{
    window.Init(firmsWithStudents(), QStringLiteral("Név$Székhely"), {}, 1);
    driver.show();
    const QStringList seats{QStringLiteral("Budapest"), QStringLiteral("Cegléd"), QStringLiteral("Érd"),
                            QStringLiteral("Zalaegerszeg")};
    QStringList reversed = seats;
    std::reverse(reversed.begin(), reversed.end());

    clickTitle(1);
    EXPECT_EQ(column(1), seats);
    EXPECT_EQ(titleStyle(1), "bold");
    EXPECT_EQ(titleStyle(0), "plain");
    clickTitle(1);
    EXPECT_EQ(column(1), reversed);
    EXPECT_EQ(titleStyle(1), "bold italic");
    clickTitle(1);
    EXPECT_EQ(column(1), seats);
    EXPECT_EQ(titleStyle(1), "bold");

    // The caller's condition stays: the firm without students never shows.
    EXPECT_EQ(grid().model()->rowCount(), 4);
    // The last ordering is ascending and has replaced the caller's order by megnevezes, while the
    // IN condition is unchanged.
    EXPECT_EQ(
        window.statement().render().sql,
        QStringLiteral(
            "SELECT megnevezes, szekhely, id FROM zrk_ceg WHERE id IN (SELECT ceg_id FROM zrk_dyx_kszt) "
            "ORDER BY szekhely COLLATE hu"));
}

TEST_F(GridSearch, AnOrderingInCapitalsIsReplacedNotDoubled)
{
    // The caller already orders ascending by the same column in other letter case, so the first
    // click must turn it descending: bold italic, with Zeta first.
    window.Init(firmsWithStudents(QStringLiteral("MEGNEVEZES")), QStringLiteral("Név$Székhely"), {}, 1);
    driver.show();
    clickTitle(0);
    const QString sql = window.statement().render().sql;
    EXPECT_EQ(sql.count(QStringLiteral("ORDER BY"), Qt::CaseInsensitive), 1) << sql.toStdString();
    EXPECT_EQ(titleStyle(0), "bold italic");
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("Zeta Kft."), QStringLiteral("Cső Kft."),
                                      QStringLiteral("Czene Bt."), QStringLiteral("Ábel és Társa Bt.")}));
    // A number column (the hidden id) is ordered by value.
    window.sortByTitle(2);
    // Ids 1, 2, 3 and 4 belong to Zeta, Ábel, Cső and Czene, and the first sort on a new column is
    // ascending.
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("Zeta Kft."), QStringLiteral("Ábel és Társa Bt."),
                                      QStringLiteral("Cső Kft."), QStringLiteral("Czene Bt.")}));
}

TEST_F(GridSearch, TypingMovesToTheFirstRowOfTheSortedColumnThatStartsWithIt)
{
    window.Init(firmsWithStudents(), QStringLiteral("Név$Székhely"), {}, 1);
    driver.show();
    // The match ignores case and accents: cso finds Cső Kft. in the third row and passes over
    // Czene Bt.
    driver.type(QStringLiteral("eKeres"), QStringLiteral("cso"));
    EXPECT_EQ(currentName(), QStringLiteral("Cső Kft."));
    // No name starts with xyz, so the current row stays where it was.
    driver.type(QStringLiteral("eKeres"), QStringLiteral("xyz"));
    EXPECT_EQ(currentName(), QStringLiteral("Cső Kft."));

    // From here the search runs on the seats: er finds Érd, whose firm is Ábel és Társa Bt. The
    // choice still comes from result column 1, the name.
    clickTitle(1);
    driver.type(QStringLiteral("eKeres"), QStringLiteral("er"));
    EXPECT_EQ(currentName(), QStringLiteral("Ábel és Társa Bt."));
    driver.press(QStringLiteral("bRendben"));
    EXPECT_EQ(window.GetChoice(), QStringLiteral("Ábel és Társa Bt."));
}

TEST_F(GridSearch, AStatementThatDoesNotRunLeavesTheGridEmpty)
{
    window.Init(firmsWithStudents(), QStringLiteral("Név$Székhely"), {}, 1);
    // The unknown column makes the statement fail; Init lets the DbError out, and the rows loaded
    // by the first Init must be gone.
    const Select broken = Select().column(QStringLiteral("nincs_ilyen")).from(QStringLiteral("zrk_ceg"));
    EXPECT_THROW(window.Init(broken, QStringLiteral("Név"), {}, 1), platform::DbError);
    EXPECT_EQ(grid().model()->rowCount(), 0);
}
