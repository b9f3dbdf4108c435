/*
 * Drives the return-writing window with scripted dialogs and a temporary folder, and checks the
 * files, messages and log rows that a run leaves behind. The fixture points the file prefix at the
 * folder and builds the window, setUpReturn hands over mode, kind and period, and a press on
 * bRendben starts the run. Results are then read from the folder, from the recorded dialogs and
 * from the zrk_naplo rows. Besides the successful run, the tests cover a mode that writes nothing,
 * a gap in the field map and a prefix that turns the button into an exit.
 */
#include "efiling/window/Tf08xml.h"
#include "core/registry/ProgramRegistry.h"
#include "core/ui/OpenForms.h"
#include "efiling/EfilingRegistration.h"
#include "efiling/returns/ReturnFile.h"
#include "platform/text/CodePage.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/efiling/ReturnFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

class Tf08xmlTest : public testsupport::ReturnFixture {
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
        // Clears the count of open forms first, so that the 0 expected after close() does not
        // depend on earlier tests.
        ResetOpenForms();
        ASSERT_TRUE(folder.isValid());
        // The window appends the period to this prefix, so 202403 becomes bev08_202403.xml in the
        // temporary folder. A test may still replace the setting before it calls setUpReturn, as
        // the service menu test does.
        setting(QStringLiteral("PW08_XML_ELOTAG"), folder.filePath(QStringLiteral("bev08_")));
        WindowContext context = windowContext();
        context.dialogsOverride = &dialogs;
        // The registration has to come before the window is built, because the next line hands
        // over the registry's authority files.
        RegisterEfiling(registry);
        window = std::make_unique<Tf08xml>(context, registry.authorityFiles());
        driver = std::make_unique<WindowDriver>(*window);
    }
    void TearDown() override
    {
        // The driver refers to the window and the window's context comes from the base fixture, so
        // they are taken down in that order.
        driver.reset();
        window.reset();
        ReturnFixture::TearDown();
    }

    // The 08 collection's hand-over of a return of March 2024.
    void setUpReturn(QChar mode, QChar kind = QLatin1Char('N'))
    {
        // The kind must be set before Init, which fixes the ending of the return's file name from
        // it.
        window->ReturnKind = kind;
        window->Init(mode, QStringLiteral(" "), QStringLiteral("202403"));
        window->Year = QStringLiteral("2024");
        window->Month = QStringLiteral("3");
        window->FirstDay = QStringLiteral("0301");
        window->LastDay = QStringLiteral("0331");
        window->PeriodFrom = QStringLiteral("20240301");
        window->PeriodTo = QStringLiteral("20240331");
    }
    QString target(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    int logRows() { return instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_naplo WHERE xt = '08'")); }

    // The window is given the address of dialogs, so dialogs and registry are declared before it
    // and outlive it.
    QTemporaryDir folder;
    platform::ScriptedDialogs dialogs;
    ProgramRegistry registry; // the e-filing's registration, with its authority files
    std::unique_ptr<Tf08xml> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(Tf08xmlTest, WritesTheReturnSavesItWholeAndLogsTheRun)
{
    setUpReturn(QLatin1Char('4'));
    driver->show();
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eFile")).text(), target("bev08_202403.xml"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("XML irás"));
    driver->press(QStringLiteral("bRendben"));

    // Comparing the whole list also proves that the run showed no other message.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A file a(z) ") + target("bev08_202403.xml") +
                                              QStringLiteral(" néven elmentve !")});
    QFile file(target("bev08_202403.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(efiling::CheckSavedXml(bytes), QString());
    // Windows-1250 with CR LF: the golden text of the return, line for line.
    QString expected = testsupport::ReadGolden(QStringLiteral("return_2024.xml"));
    // The golden text is kept with LF line ends, while the saved file has CR LF.
    expected.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    EXPECT_EQ(bytes, CodePage::windows1250().encode(expected));
    // The log text carries the period and the kind: 24 of 2024 before 08, then month 3 and kind N.
    EXPECT_EQ(instanceValue(QStringLiteral("SELECT nev FROM zrk_naplo WHERE xt = '08'")).toString(),
              QStringLiteral("2408-as 3(N) havi írása rendben"));
    EXPECT_EQ(driver->get<QLabel>(QStringLiteral("lHatra")).text(),
              QStringLiteral("Rendben végetért a művelet"));
    EXPECT_FALSE(driver->get<QLineEdit>(QStringLiteral("eFile")).isEnabled());
    QDir dir(folder.path());
    EXPECT_EQ(dir.entryList(QDir::Files),
              QStringList{QStringLiteral("bev08_202403.xml")}); // no temporary left
    window->close();
    EXPECT_EQ(OpenFormCount(), 0);
}

TEST_F(Tf08xmlTest, TheCorrectionNameFollowsTheKindHeldAtTheSetUp)
{
    setUpReturn(QLatin1Char('4'), QLatin1Char('H'));
    EXPECT_EQ(window->ReturnFileName(), target("bev08_202403_H.xml"));
    EXPECT_EQ(window->HoursFileName(), target("bev08_202403_ora_osszesito.txt"));
    window->ReturnKind = QLatin1Char('N'); // after the set-up: the name keeps its ending
    EXPECT_EQ(window->ReturnFileName(), target("bev08_202403_H.xml"));
    // A second Init on the same window refreshes the name field and the title. The prefix already
    // ends in an underscore, hence the two before "rehab".
    window->Init(QLatin1Char('S'), QStringLiteral("2024"), QStringLiteral("11"));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eFile")).text(), target("bev08__rehab_2024.txt"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Rehab statisztika írása"));
}

TEST_F(Tf08xmlTest, AModeWithoutAWriterRefusesAndSavesNothing)
{
    setUpReturn(QLatin1Char('5'));
    driver->show();
    driver->press(QStringLiteral("bRendben"));
    // Stops the test when there is no warning, as first() needs a list that is not empty.
    ASSERT_EQ(dialogs.count(platform::DialogKind::Warning), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("fájl nem készült")));
    EXPECT_FALSE(QFile::exists(target("bev08_202403.xml")));
    EXPECT_EQ(logRows(), 0);
}

TEST_F(Tf08xmlTest, AMissingFieldMapRowStopsTheRunAndKeepsTheEarlierFile)
{
    {
        // The inner block closes the file, so its content is on disk before the run starts.
        QFile earlier(target("bev08_202403.xml"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // Takes away one cell of the 2024 map. The error must name that same cell, row 512 column 1.
    instanceSql(QStringLiteral("DELETE FROM zrk_0608_xml WHERE ev = 2024 AND sor = 512 AND oszlop = 1"));
    setUpReturn(QLatin1Char('4'));
    driver->show();
    driver->press(QStringLiteral("bRendben"));
    ASSERT_EQ(dialogs.count(platform::DialogKind::Error), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("512. sor 1. oszlop")));
    QFile file(target("bev08_202403.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier"));
    EXPECT_EQ(logRows(), 0);
}

TEST_F(Tf08xmlTest, AServiceMenuPrefixLetsNothingStart)
{
    // This prefix is a menu path and not a folder. It still goes in front of 202403.xml unchanged,
    // but the button reads "Kilép" and only closes the window.
    setting(QStringLiteral("PW08_XML_ELOTAG"), QStringLiteral("A Szervíz/Beállítások"));
    setUpReturn(QLatin1Char('4'));
    driver->show();
    EXPECT_EQ(window->ReturnFileName(), QStringLiteral("A Szervíz/Beállítások202403.xml"));
    EXPECT_EQ(driver->get<QPushButton>(QStringLiteral("bRendben")).text(), QStringLiteral("Kilép"));
    driver->press(QStringLiteral("bRendben"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(logRows(), 0);
}

// The window after a run with long, accented values (a PNG when ZRK_WINDOW_SAMPLES names a folder).
TEST_F(Tf08xmlTest, Screenshot)
{
    // The long prefix and the _H ending stretch the name field and the message. The test compares
    // nothing and only leaves the picture.
    setting(QStringLiteral("PW08_XML_ELOTAG"),
            folder.filePath(QStringLiteral("Bevallások_Árvíztűrő_tükörfúrógép_Kft_hosszú_előtaggal_")));
    setUpReturn(QLatin1Char('4'), QLatin1Char('H'));
    driver->show();
    driver->press(QStringLiteral("bRendben"));
    testsupport::saveWindowSample(*window, QStringLiteral("Tf08xml"));
}

} // namespace
