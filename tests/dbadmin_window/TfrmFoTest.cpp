/*
 * Drives the version window without a user: the tests call its actions directly, answer its
 * questions through scripted dialogs and read the results from the grid, the message list and the
 * common database. Each test opens the window itself after SetUp has prepared the session and set
 * the administrator flag. Rows needed in the list must be registered before open(), because the
 * window fills its grid when it is created.
 */
#include "dbadmin/version/TfrmFo.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "platform/data/DatabaseServer.h"
#include "platform/data/Query.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support/TestServer.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QCoreApplication>
#include <QTableWidget>

#include <gtest/gtest.h>

using platform::DialogKind;

namespace {

class TfrmFoTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        SetAdminFlag(true);
    }
    // The reverse of SetUp: the window goes first, while the session it works on still exists.
    void TearDown() override
    {
        window.reset();
        SetAdminFlag(false);
        SessionFixture::TearDown();
    }
    // Must come before grid() and cell(), which use the window. The scripted dialogs take the
    // place of real ones, so no question can block the test.
    TfrmFo& open()
    {
        WindowContext context = windowContext();
        context.dialogsOverride = &dialogs;
        window = std::make_unique<TfrmFo>(context);
        return *window;
    }
    QTableWidget& grid()
    {
        return testsupport::WindowDriver(*window).get<QTableWidget>(QStringLiteral("dGrid"));
    }
    // A cell without an item reads as empty text, so an unmarked row compares the same either way.
    QString cell(int row, int column) const
    {
        auto& g = *window->findChild<QTableWidget*>(QStringLiteral("dGrid"));
        return g.item(row, column) ? g.item(row, column)->text() : QString();
    }
    // Trims the stored name, because registered names have blanks around them.
    int registered(const QString& database)
    {
        platform::Query q(dm().adoKozos,
                          QStringLiteral("SELECT COUNT(*) FROM zrk_peldany WHERE TRIM(fiznev) = :db"));
        q.bind(QStringLiteral("db"), database);
        q.open();
        return q.value(0, 0).toInt();
    }

    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmFo> window;
};

TEST_F(TfrmFoTest, ListsTheSessionsInstanceAtCreationAndRunsTheVersionOnTheCurrentRow)
{
    commonSql(QStringLiteral(
                  "INSERT INTO zrk_peldany (id, pld, fiznev, tilt) VALUES (5, ' Árvíztűrő Tükörfúró Zrt. ', "
                  "' %1 ', 'N')")
                  .arg(instance->name()));
    open();
    ASSERT_GE(window->instances().size(), 1);
    int row = 0;
    // Looks the row up by database, since other companies may be listed and shift its place.
    while (row < window->instances().size() && window->instances().at(row).database != instance->name())
        ++row;
    ASSERT_LT(row, window->instances().size());
    EXPECT_EQ(cell(row, 0), QString::number(row + 1));
    EXPECT_EQ(cell(row, 2), instance->name());
    EXPECT_EQ(cell(row, 3), QStringLiteral("120.08"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfrmFo"));

    // Double-click marks and unmarks; "Vált" marks the current row, asks, and keeps the marks on "Nem".
    window->toggleMark(row);
    EXPECT_EQ(cell(row, 4), TfrmFo::mark);
    window->toggleMark(row);
    EXPECT_EQ(cell(row, 4), QString());
    grid().setCurrentCell(row, 1);
    dialogs.answerNo();
    window->runVersion();
    EXPECT_EQ(cell(row, 4), TfrmFo::mark);

    // Drops what the first round left, so the message list compared below holds this run's message
    // alone.
    dialogs.clear();
    dialogs.answerYes();
    window->runVersion();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A verzióváltás sikeresen lefutott !")});
    EXPECT_EQ(cell(row, 4), QString());
    EXPECT_NE(cell(row, 3), QStringLiteral("120.08")); // the run recorded the program's version
}

// The window opens with the flag set and loses it afterwards, so the right is checked at each
// action and not just on opening. Both actions end in a warning, before any question is asked.
TEST_F(TfrmFoTest, ActionsRunForAnAdministratorOnly)
{
    open();
    SetAdminFlag(false);
    grid().setCurrentCell(0, 1);
    window->runVersion();
    window->createCompany(QStringLiteral("Tilos Kft."), QStringLiteral("tilos_db"));
    EXPECT_EQ(dialogs.count(DialogKind::Confirm), 0);
    EXPECT_EQ(dialogs.texts(DialogKind::Warning).size(), 2);
    EXPECT_EQ(registered(QStringLiteral("tilos_db")), 0);
}

TEST_F(TfrmFoTest, NewCompanyJoinsTheListOnce)
{
    const QString name =
        QStringLiteral("uc%1_%2").arg(QCoreApplication::applicationPid() % 100000).arg(rand() % 1000);
    open();
    const qsizetype before = window->instances().size();
    window->createCompany(QStringLiteral("Új Cég Kft."), name);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->instances().size(), before + 1);
    // The second call reports the existing database and leaves a single registration.
    window->createCompany(QStringLiteral("Új Cég Kft."), name);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A %1 adatbázis már létezik!!").arg(name)});
    EXPECT_EQ(registered(name), 1);
    platform::DatabaseServer(testsupport::TestServer::connectionString(QStringLiteral("master"))).drop(name);
}

} // namespace
