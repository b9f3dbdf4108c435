/*
 * Drives the table-copying window through its named widgets and scripted dialogs, and checks what
 * a copy leaves behind: a script file in a folder, a table in a second database, or just a
 * warning. The fixture opens the window on an instance whose zrk_puy table holds three rows. The
 * tests then narrow the grid by table name, choose tables in the selection object and call copy().
 * The dialogs object collects the messages and supplies the answers, so an answer must be queued
 * before the call that asks for it.
 */
#include "dbadmin/version/TfrmMasol.h"

#include "core/session/SessionState.h"
#include "platform/data/Catalog.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::DialogKind;

namespace {

class TfrmMasolTest : public testsupport::SessionFixture {
protected:
    // The base fixture goes first, because the administrator flag, the SQL and the window context
    // all work on the session it sets up. The dialogs override has to be in the context before the
    // window is built from it; set afterwards, it would miss the window's own copy or use of the
    // context.
    void SetUp() override
    {
        SessionFixture::SetUp();
        SetAdminFlag(true);
        instanceSql(QStringLiteral("INSERT INTO zrk_puy (id, nev, kod) VALUES (1, 'PWNAPEV', '2026'), "
                                   "(2, 'PWNAPHO', '11'), (3, 'PWREPUT', 'c:\\riport\\')"));
        WindowContext context = windowContext();
        context.dialogsOverride = &dialogs;
        window = std::make_unique<TfrmMasol>(context);
        driver = std::make_unique<testsupport::WindowDriver>(*window);
        window->openSource({QStringLiteral("Árvíztűrő Tükörfúró Zrt."), instance->name(), {}, {}});
    }
    // Tears down in reverse order of building: the driver works on the window, so it goes first,
    // and the window goes while the session is still up.
    void TearDown() override
    {
        driver.reset();
        window.reset();
        SetAdminFlag(false);
        SessionFixture::TearDown();
    }
    // Flattens a grid row into "name|chosen|filter", for example "zrk_puy|OK|Szur" for a chosen
    // table with a row condition and "zrk_puy||" for an untouched one. QTableWidget::item() gives
    // null for a cell that was never set, so the three columns need an item in each row, even an
    // empty one.
    QStringList gridRows()
    {
        auto& grid = driver->get<QTableWidget>(QStringLiteral("gHonnan"));
        QStringList rows;
        for (int r = 0; r < grid.rowCount(); ++r)
            rows.append(grid.item(r, 0)->text() + QLatin1Char('|') + grid.item(r, 1)->text() +
                        QLatin1Char('|') + grid.item(r, 2)->text());
        return rows;
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmMasol> window;
    std::unique_ptr<testsupport::WindowDriver> driver;
};

TEST_F(TfrmMasolTest, ChoosesFiltersAndWritesTheScriptsOfTheChosenTables)
{
    driver->get<QLineEdit>(QStringLiteral("eSzures")).setText(QStringLiteral("zrk_puy"));
    ASSERT_EQ(gridRows(), QStringList{QStringLiteral("zrk_puy||")});
    window->selection().toggle(QStringLiteral("zrk_puy"));
    // The toggle changes the selection object, not the widget, so the grid is refreshed by hand.
    // After editFilter() below no such call is made: that method has to bring the grid up to date
    // itself.
    window->refreshGrid();
    dialogs.enterText(QStringLiteral("nev = 'PWREPUT'"));
    window->editFilter(QStringLiteral("zrk_puy"));
    EXPECT_EQ(gridRows(), QStringList{QStringLiteral("zrk_puy|OK|Szur")});
    testsupport::saveWindowSample(*window, QStringLiteral("TfrmMasol"));

    // A change of the name filter empties the choice.
    driver->get<QLineEdit>(QStringLiteral("eSzures")).setText(QStringLiteral("zrk_pu"));
    EXPECT_TRUE(window->selection().selected().isEmpty());
    driver->get<QLineEdit>(QStringLiteral("eSzures")).setText(QStringLiteral("zrk_puy"));
    window->selection().selectAll();

    QTemporaryDir folder;
    driver->get<QLineEdit>(QStringLiteral("eFolder")).setText(folder.path());
    driver->get<QCheckBox>(QStringLiteral("cbDelete")).setChecked(true);
    window->copy();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("OK")});
    QFile file(QDir(folder.path()).filePath(QStringLiteral("zrk_puy.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Of the three rows just number 3 is written, so the condition entered earlier has outlived
    // the emptied choice. The delete statement does not carry that condition and covers the whole
    // table. Numbers stand bare, texts as N'...', and lines end in "\r\n".
    EXPECT_EQ(file.readAll(), QByteArray("delete from zrk_puy;\r\n\r\n"
                                         "insert into zrk_puy(id,nev,kod)\r\n"
                                         " values (3,N'PWREPUT',N'c:\\riport\\');\r\n\r\n"));
}

TEST_F(TfrmMasolTest, CopiesIntoTheTargetOnceAndRefusesAnExistingTable)
{
    testsupport::ScratchDatabase target(QStringLiteral("mt"));
    window->openTarget({QStringLiteral("Cél"), target.name(), {}, {}});
    driver->get<QTabWidget>(QStringLiteral("pcPages")).setCurrentIndex(1);
    // The affix "B" placed before the name turns zrk_puy into b_zrk_puy: lower case, joined with
    // an underscore.
    driver->get<QLineEdit>(QStringLiteral("eDbAffix")).setText(QStringLiteral("B"));
    driver->get<QCheckBox>(QStringLiteral("cbDbBefore")).setChecked(true);
    driver->get<QLineEdit>(QStringLiteral("eSzures")).setText(QStringLiteral("zrk_puy"));
    window->selection().selectAll();
    window->copy();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("OK")});
    window->selection().selectAll();
    window->copy();
    // The messages pile up over both runs, so the refusal is looked for at the end of the list,
    // after the "OK" of the first copy.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A(z) b_zrk_puy tábla már létezik !"));

    // Reads the target over a connection of its own. One table in the catalog shows that the
    // refused second run added nothing under another name.
    platform::Connection c(target.connectionString());
    c.open();
    EXPECT_EQ(platform::Catalog(c).tables(), QStringList{QStringLiteral("b_zrk_puy")});
}

TEST_F(TfrmMasolTest, ActionsRunForAnAdministratorOnly)
{
    // The flag is withdrawn after SetUp has opened the window, so the right has to be checked when
    // copy() runs, not just when the window is created.
    SetAdminFlag(false);
    window->selection().selectAll();
    window->copy();
    EXPECT_EQ(dialogs.texts(DialogKind::Warning),
              QStringList{QStringLiteral("A másoló eszközt csak rendszergazda használhatja !")});
}

} // namespace
