/*
 * Drives the window as a user would, with scripted answers in place of its dialogs, and checks
 * labels, grids, messages, tables and files afterwards. Mode F receives items from a file, mode M
 * makes a backup, and the handlers of the hidden pages are called directly. A file path or an
 * answer has to be scripted before the action that asks for it. The window works on the fixture's
 * session, so what it writes can be read back with plain SQL.
 */
#include "dbadmin/exchange/TfFogadas.h"

#include "core/session/SessionState.h"
#include "payroll/procedures/PayrollProcedures.h"
#include "platform/clock/Clock.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/SessionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::DialogKind;

namespace {

class TfFogadasTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        // The registration comes before the base SetUp, so the procedures are in place when the
        // session is set up.
        database::registerPayrollProcedures(procedures);
        SessionFixture::SetUp();
        instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = '2024' WHERE nev = 'PWNAPEV'"));
        instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = '4' WHERE nev = 'PWNAPHO'"));
        // If the two settings exist, the updates above have already given them their values. If
        // neither exists, the updates changed nothing, the count is 0 and both are inserted.
        if (instanceCount(
                QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev IN ('PWNAPEV', 'PWNAPHO')")) < 2)
            instanceSql(QStringLiteral(
                "INSERT INTO zrk_puy (id, nev, tipus, kod) VALUES (1, 'PWNAPEV', 'C', '2024'), "
                "(2, 'PWNAPHO', 'C', '4')"));
        // This value supplies the company part of the proposed backup name, "Minta Kft_".
        instanceSql(
            QStringLiteral("INSERT INTO zrk_puy (id, nev, tipus, kod) VALUES (3, 'PWHN', 'C', 'Minta Kft')"));
        instanceSql(QStringLiteral("INSERT INTO zrk_kszt (szem_id, szemely, nev, aktkif, szamfb) VALUES "
                                   "(1, 101, 'Kiss Anna', 3, 'I'), (2, 102, 'Nagy Béla', 1, 'I')"));
        instanceSql(QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, kezeles) VALUES (310, 'Prémium', 40)"));
        WindowContext context = windowContext();
        // The window gets a pointer to the fixture's dialogs, which therefore have to outlive it.
        context.dialogsOverride = &dialogs;
        window = std::make_unique<TfFogadas>(context);
        driver = std::make_unique<testsupport::WindowDriver>(*window);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the driver was built on the window, and the
        // window on the session.
        driver.reset();
        window.reset();
        SessionFixture::TearDown();
    }
    QString text(const QString& label) { return driver->get<QLabel>(label).text(); }
    // Writes the bytes as they are, so a test can choose the code page and the line ends. The file
    // is closed on return, which makes its content complete for the window that reads it.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("fogadas.txt"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TfFogadas> window;
    std::unique_ptr<testsupport::WindowDriver> driver;
};

TEST_F(TfFogadasTest, ReceivesAFileCompletesTheUnknownNameAndWritesTheItems)
{
    window->Init(u'F');
    driver->show();
    auto& pages = driver->get<QTabWidget>(QStringLiteral("PageControl1"));
    EXPECT_EQ(pages.currentWidget()->objectName(), QStringLiteral("TabSheet4"));
    driver->type(QStringLiteral("eJogcim"), QStringLiteral("310"));
    EXPECT_EQ(text(QStringLiteral("lJogcimNev")), QStringLiteral("Prémium"));

    // The bytes c1 and e1 are Á and á in the Windows code page. The literal is split before the
    // "d" because a hexadecimal escape would otherwise take that letter as one more digit.
    dialogs.choosePath(writeFile("1;Kiss Anna;15000\r\n2;Ismeretlen \xc1rp\xe1"
                                 "d;2500\r\n"));
    driver->press(QStringLiteral("btnBeolvasas_Kalk"));
    EXPECT_EQ(text(QStringLiteral("lTetelszam_Kalk")), QStringLiteral("Tételszám: 2"));
    driver->press(QStringLiteral("btnFolytatas_Kalk"));
    EXPECT_EQ(text(QStringLiteral("lKiegeszitesre")), QStringLiteral("Kiegészítésre váró tételek száma : 1"));
    EXPECT_EQ(text(QStringLiteral("lOsszesen")), QStringLiteral("17500 Ft összesen"));
    auto& grid = driver->get<QTableWidget>(QStringLiteral("DBGrid2"));
    ASSERT_EQ(grid.rowCount(), 2);
    // The row without a person is listed first, and its name shows that the code page was decoded.
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("Ismeretlen Árpád"));
    EXPECT_FALSE(
        driver->get<QWidget>(QStringLiteral("pKiegeszites")).isHidden()); // the unknown row is current
    testsupport::saveWindowSample(*window, QStringLiteral("TfFogadas_F"));

    // Refused while a person is missing.
    driver->press(QStringLiteral("bKalk1_feldolg"));
    // The refused press has written no item, not even for Kiss Anna, whose row is complete.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc")), 0);
    driver->type(QStringLiteral("eSzemely_Kalk"), QStringLiteral("102"));
    driver->press(QStringLiteral("b_kalk1_rendben"));
    // With its person known, the row moves from first to second place, behind Kiss Anna's. The
    // grid is read again after the change for that reason.
    EXPECT_EQ(grid.item(1, 0)->text(), QStringLiteral("102"));

    // Drops the messages of the refused attempt, so the list below holds just the one of the
    // successful run.
    dialogs.clear();
    driver->press(QStringLiteral("bKalk1_feldolg"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("A fogadás véget ért. 310 jogcímen össesen : 17500Ft. ")});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE ab = 'B' AND jogcim = 310")),
              2);

    // Staging again asks only before it deletes rows not yet processed; "Nem" keeps them.
    dialogs.clear();
    // All rows are processed by now, so they are replaced without a question. The file is not
    // chosen again; the lines read earlier are staged anew and wait to be processed.
    driver->press(QStringLiteral("btnFolytatas_Kalk"));
    EXPECT_EQ(dialogs.count(DialogKind::Confirm), 0);
    // The element 999 marks the present rows. A new staging would write 310, so finding both marks
    // afterwards shows that the rows were kept. No answer was scripted, and the confirmation then
    // counts as "Nem".
    instanceSql(QStringLiteral("UPDATE zrk_kalk_fogad1 SET jogcim = 999"));
    driver->press(QStringLiteral("btnFolytatas_Kalk"));
    EXPECT_EQ(dialogs.count(DialogKind::Confirm), 1);
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_kalk_fogad1 WHERE jogcim = 999")), 2);
}

TEST_F(TfFogadasTest, BacksTheInstanceUpToTheProposedFile)
{
    // The fixed date gives the 20261219 in the proposed name.
    platform::ScopedClock clock(QDate(2026, 12, 19));
    // The last backup's path has to be stored before the window opens, since the proposal takes
    // its folder from there.
    dm().StoreSetting(QStringLiteral("PWMENTES"), QStringLiteral("C"),
                      folder.path() + QStringLiteral("/regi.bak"), 60);
    window->Init(u'M');
    driver->show();
    EXPECT_EQ(driver->get<QTabWidget>(QStringLiteral("PageControl1")).currentWidget()->objectName(),
              QStringLiteral("TabSheet3"));
    const QString proposed = driver->get<QLineEdit>(QStringLiteral("eMentes")).text();
    // Just the beginning is compared, because the name goes on with the version.
    EXPECT_TRUE(proposed.startsWith(folder.path() + QStringLiteral("/Minta Kft_20261219__2024_4__")))
        << proposed.toStdString();
    // The size itself depends on the server, so the check is limited to the unit.
    EXPECT_TRUE(text(QStringLiteral("lDbMeret")).endsWith(QStringLiteral(" Mb.")))
        << text(QStringLiteral("lDbMeret")).toStdString();
    driver->press(QStringLiteral("BitBtn9"));
    EXPECT_FALSE(driver->get<QPlainTextEdit>(QStringLiteral("Memo1")).isHidden());
    testsupport::saveWindowSample(*window, QStringLiteral("TfFogadas_M"));

    const QString path = folder.path() + QStringLiteral("/mentes.bak");
    // A typed path replaces the proposal.
    driver->type(QStringLiteral("eMentes"), path);
    driver->press(QStringLiteral("btnOk1"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A kimentés rendben megtörtént.")});
    EXPECT_TRUE(QFile::exists(path));
    // After a successful backup the path used is stored as the setting, from which the next
    // proposal takes its folder.
    EXPECT_EQ(dm().GetSetting(QStringLiteral("PWMENTES")), path);

    dialogs.clear();
    // The folder "nincs" does not exist, so the backup fails. The user gets two messages, and the
    // one with the error code comes first.
    driver->type(QStringLiteral("eMentes"), folder.path() + QStringLiteral("/nincs/mentes.bak"));
    driver->press(QStringLiteral("btnOk1"));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Hiba lépett fel!  A hiba kódja: FFO1."));
}

// Gives the path of a file in the folder of expected data. The folder is a literal fixed at build
// time, while the name is joined to it at run time.
QString golden(const char* name)
{
    return QStringLiteral(EXCHANGE_GOLDEN_DIR "/") + QString::fromLatin1(name);
}

// The two pages that no mode shows, driven through their handlers.
TEST_F(TfFogadasTest, TheHiddenPagesReceiveTimeDataAndWriteTheDevelopersScripts)
{
    window->Init(u'F');
    auto& grid = driver->get<QTableWidget>(QStringLiteral("DBGrid1"));
    // The file has to be scripted first, because the handler asks for it at once.
    dialogs.choosePath(golden("idoadat.txt"));
    window->btnBeolvasasClick();
    // The number of items is padded to five digits, so 5 reads 00005.
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lTetelszam")).text(), QStringLiteral("Tételszám: 00005"));
    EXPECT_TRUE(driver->get<QLabel>(QStringLiteral("lFigyelem")).isHidden());
    window->btnFolytatasClick();
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lHibas")).text(), QStringLiteral("Hibás tételek : 2"));
    // Five items were read, but the grid lists four: the one for number 999 matches no person.
    EXPECT_EQ(grid.rowCount(), 4); // 999 is nobody's
    window->btnFeldlgClick();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A fogadás véget ért"));
    testsupport::saveWindowSample(driver->get<QWidget>(QStringLiteral("TabSheet1")),
                                  QStringLiteral("TfFogadas_ido"));
    // The database is checked as well, since the closing message alone does not show that time
    // data was written.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_tido WHERE kod = 10")), 1);

    // The period again: the warning, whose click asks before it deletes the period's items.
    dialogs.choosePath(golden("idoadat.txt"));
    window->btnBeolvasasClick();
    EXPECT_FALSE(driver->get<QLabel>(QStringLiteral("lFigyelem")).isHidden());
    // Without this the confirmation would count as a no and the period's items would stay.
    dialogs.answerYes();
    window->lFigyelemClick();
    // Both the table and the grid are empty, so the window has also refreshed its view after the
    // delete.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_fogad_kvd")), 0);
    EXPECT_EQ(grid.rowCount(), 0);

    dialogs.choosePath(golden("mezoterkep.csv"));
    window->BitBtn1Click();
    const QString saved = QDir(folder.path()).filePath(QStringLiteral("berbe.txt"));
    // The second scripted path is for saving: BitBtn1 read the field map, and BitBtn5 writes the
    // script made from it.
    dialogs.choosePath(saved);
    window->BitBtn5Click();
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile expected(golden("berbe.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // The files are compared byte by byte, so the encoding and the line ends have to match too.
    EXPECT_EQ(written.readAll(), expected.readAll());
}

} // namespace
