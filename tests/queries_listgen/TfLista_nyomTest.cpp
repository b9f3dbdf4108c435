// The run window driven by its named controls: its filter rows over the snapshot, the operator change,
// the digits-only box of numeric rows, the preview grid, the list file and the printout, and the work
// rows removed when it closes.
#include "queries/listgen/TfLista_nyom.h"
#include "platform/data/QueryModel.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/queries_listgen/ListFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::WindowDriver;

// Each test stores a list and its filters, opens the window on it and presses the buttons by name.
// Results are read from the preview grid, the written file, the scripted dialogs or the work
// table.
class TfLista_nyomTest : public testsupport::ListFixture {
protected:
    void SetUp() override
    {
        // The base creates the engine, so it has to run before engine.get() is handed to the
        // window.
        ListFixture::SetUp();
        WindowContext context = windowContext();
        // The window asks the scripted dialogs instead of real ones, which would wait for a user.
        context.dialogsOverride = &dialogs;
        context.listEngine = engine.get();
        window = std::make_unique<TfLista_nyom>(context);
    }
    void TearDown() override
    {
        // The window is destroyed first, while the session, the engine and the dialogs it was
        // given still exist.
        window.reset();
        ListFixture::TearDown();
    }
    // Four visible columns sorted by szemely, of which three are marked for preview; jogcim_nev is
    // not. That is why osszeg has position 4 in the list but index 2 in the preview grid.
    int list()
    {
        return addList(QStringLiteral("FUTTATÁS"),
                       {{"szemely", 1, 4, "J", "Tsz", 1, false, false, true},
                        {"nev", 2, 10, "B", "Név hosszú felirattal", 0, false, false, true},
                        {"jogcim_nev", 3, 10, "B", "Jogcím"},
                        {"osszeg", 4, 10, "J", "Összeg", 0, false, true, true}});
    }
    // Init loads the list before the window is shown, so the filter rows are in place when a test
    // looks at them.
    WindowDriver open(int listId)
    {
        window->Init(listId);
        WindowDriver driver(*window);
        driver.show();
        return driver;
    }
    // Counts the whole work table, not the rows of one run.
    int workRows() { return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_tmp")); }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TfLista_nyom> window;
};

// The twelve equal filters on 2024 match all four pay items. Only the thirteenth, which has no
// controls of its own to check, narrows them to person 2, so a single preview row proves that it
// was applied.
TEST_F(TfLista_nyomTest, TwelveRowsShowTheFirstFiltersAndTheThirteenthStillFilters)
{
    const int id = list();
    for (int i = 0; i < 12; ++i)
        addFilter(id, "ev", "=", QStringLiteral("2024"));
    addFilter(id, "szemely", "=", QStringLiteral("2"));
    WindowDriver w = open(id);
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(w.isShown(QStringLiteral("ComboBox%1").arg(n))) << n;
    EXPECT_EQ(w.get<QComboBox>(QStringLiteral("ComboBox1")).currentText(), QStringLiteral("=1"));
    EXPECT_EQ(w.text(QStringLiteral("Edit1")), QStringLiteral("2024"));

    w.press(QStringLiteral("btnElonezet"));
    EXPECT_EQ(window->findChild<platform::DataGrid*>(QStringLiteral("DBGrid1"))->queryModel()->rowCount(), 1);
}

TEST_F(TfLista_nyomTest, AListWithoutFiltersShowsNoRow)
{
    WindowDriver w = open(list());
    for (int n = 1; n <= 12; ++n)
        EXPECT_FALSE(w.isShown(QStringLiteral("ComboBox%1").arg(n))) << n;
}

// Follows one numeric and one text row through operator changes and typing, then runs the preview
// to see which values the run used.
TEST_F(TfLista_nyomTest, TheOperatorDecidesWhetherTheUpperBoundShowsAndNumericRowsTakeDigitsOnly)
{
    const int id = list();
    addFilter(id, "osszeg", "between", QStringLiteral("1000"), QStringLiteral("260000"));
    addFilter(id, "nev", "=", QStringLiteral("Kovács Ágnes"));
    WindowDriver w = open(id);
    EXPECT_TRUE(w.isShown(QStringLiteral("EditIg1")));
    EXPECT_EQ(w.text(QStringLiteral("EditIg1")), QStringLiteral("260000"));
    // Switching to "=1" hides the upper box and also drops its value: after going back to
    // "between1" the box is empty, not 260000.
    w.pick(QStringLiteral("ComboBox1"), QStringLiteral("=1"));
    EXPECT_FALSE(w.isShown(QStringLiteral("EditIg1")));
    w.pick(QStringLiteral("ComboBox1"), QStringLiteral("between1"));
    EXPECT_TRUE(w.isShown(QStringLiteral("EditIg1")));
    EXPECT_EQ(w.text(QStringLiteral("EditIg1")), QString());

    auto& numeric = w.get<QLineEdit>(QStringLiteral("Edit1"));
    numeric.clear();
    numeric.setFocus();
    // The minus, the comma and the letter are refused one by one, so "-1,5a7" leaves 157. The text
    // row below takes the same kind of characters unchanged.
    QTest::keyClicks(&numeric, QStringLiteral("-1,5a7"));
    EXPECT_EQ(numeric.text(), QStringLiteral("157"));
    auto& text = w.get<QLineEdit>(QStringLiteral("Edit2"));
    text.setFocus();
    QTest::keyClicks(&text, QStringLiteral("-x,"));
    EXPECT_EQ(text.text(), QStringLiteral("Kovács Ágnes-x,"));
    // The stored filter of the list stays as it was; the run's snapshot takes the change.
    w.type(QStringLiteral("Edit2"), QStringLiteral("Nagy Péter"));
    // The run now has a lower bound of 157 without an upper one, and the name Nagy Péter, which
    // only pay item 903 carries.
    w.press(QStringLiteral("btnElonezet"));
    const platform::QueryModel& model =
        *window->findChild<platform::DataGrid*>(QStringLiteral("DBGrid1"))->queryModel();
    ASSERT_EQ(model.rowCount(), 1); // a "between" with one bound only does not narrow
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Nagy Péter"));
    // The preview ran with Nagy Péter, yet the stored filter must still hold the old name.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_lista_szur WHERE szur_tol = 'Kovács Ágnes'")),
        1);
}

TEST_F(TfLista_nyomTest, ThePreviewGridShowsThePreviewColumnsWithTheirCaptionsAndWidths)
{
    const int id = list();
    addFilter(id, "honap", "=", QStringLiteral("3"));
    WindowDriver w = open(id);
    w.press(QStringLiteral("btnElonezet"));
    auto* grid = window->findChild<platform::DataGrid*>(QStringLiteral("DBGrid1"));
    const platform::QueryModel& model = *grid->queryModel();
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tsz"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Név hosszú felirattal"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Összeg"));
    EXPECT_EQ(grid->columnWidth(1), 150);
    EXPECT_TRUE(model.data(model.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
    // The month filter leaves the three March items. Sorting by szemely puts person 1, Kovács
    // Ágnes, in the first row.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Kovács Ágnes"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfLista_nyom"));

    // A value the field cannot hold is told in the select error, and the grid is left as it was.
    w.type(QStringLiteral("Edit1"), QString());
    // The x is written by SQL because the digits-only box would not let it be typed. Init then has
    // to run again, since the open window works on a snapshot taken before the change.
    instanceSql(QStringLiteral("UPDATE zrk_lista_szur SET szur_tol = 'x'"));
    window->Init(id);
    w.press(QStringLiteral("btnElonezet"));
    // The whole message list is compared, so the earlier successful preview must not have reported
    // anything.
    EXPECT_EQ(dialogs.messages(),
              QStringList{
                  QStringLiteral("Hiba a select összeállításakor ! (A(z) „Hó” szűrés értéke nem szám: x)")});
}

TEST_F(TfLista_nyomTest, TheListFileGoesToTheChosenNameAndCancellingWritesNothing)
{
    const int id = list();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lista_ő"));
    WindowDriver w = open(id);
    // The answer has to be set before the button is pressed, as the dialog is answered during the
    // press.
    dialogs.choosePath(path);
    w.press(QStringLiteral("btnFile"));
    // The file is opened under exactly the chosen name, with nothing appended to it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // "FUTTATÁS", then the header with "Név hossz" of the caption cut to its width, in Windows-1250.
    EXPECT_TRUE(file.readAll().startsWith(QByteArray("FUTTAT\xC1S\r\n\t Tsz \tN\xE9v hossz")));

    // Taken after the first export, so the later comparison measures only the cancelled one. Its
    // strict greater-than means that the cancelled press also rendered rows, although no file was
    // written.
    const int before = workRows();
    // An empty path stands for a cancelled dialog.
    dialogs.choosePath(QString());
    w.press(QStringLiteral("btnFile"));
    EXPECT_GT(workRows(), before) << "the rendered rows stay while the window is open";
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("lista"))));
}

// Closing the preview and closing the window have different effects: the work rows survive the
// first and are removed by the second.
TEST_F(TfLista_nyomTest, ListaShowsThePrintoutAndClosingRemovesTheRunsRows)
{
    WindowDriver w = open(list());
    w.press(QStringLiteral("btnLista"));
    platform::ReportPreview* preview = nullptr;
    // The preview is a top-level widget of its own, so it is looked for among the application's
    // windows and not among the children of the run window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<platform::ReportPreview*>(top))
            preview = p;
    }
    ASSERT_NE(preview, nullptr);
    EXPECT_GE(preview->pageCount(), 1);
    preview->close();
    EXPECT_GT(workRows(), 0);
    EXPECT_TRUE(w.close());
    // Zero over the whole table means that no row of any run is left.
    EXPECT_EQ(workRows(), 0);
}

} // namespace
