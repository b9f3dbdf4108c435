/*
 * Drives the file-writing window from set-up to saved file, for one mode letter after another. A
 * run sets the window up with mode, text and period, shows it and presses the start button; the
 * tests then look at the scripted dialogs, the saved bytes and the file name. What the text
 * argument means depends on the mode: a work list's id, a person, a year or nothing. The last
 * tests check the file name rules on their own and save a picture of the window.
 */
#include "core/registry/ProgramRegistry.h"
#include "core/ui/OpenForms.h"
#include "efiling/EfilingRegistration.h"
#include "efiling/files/Form1212.h"
#include "efiling/returns/ReturnFile.h"
#include "efiling/returns/ReturnXml.h"
#include "efiling/returns/WriterModes.h"
#include "efiling/window/Tf08xml.h"
#include "platform/text/CodePage.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/efiling/FilesFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using testsupport::WindowDriver;

namespace {

// Owns the window and its driver, which works on the window by reference. Several runs may follow
// each other in one test; the scripted dialogs gather messages across them until they are cleared.
class Tf08xmlFilesTest : public testsupport::FilesFixture {
protected:
    // Registration comes before the window is built, because the window is given the registry's
    // authority files. Resetting the open forms lets a test expect a count of 0 after closing.
    void SetUp() override
    {
        FilesFixture::SetUp();
        ResetOpenForms();
        WindowContext context = windowContext();
        context.dialogsOverride = &dialogs;
        RegisterEfiling(registry);
        window = std::make_unique<Tf08xml>(context, registry.authorityFiles());
        driver = std::make_unique<WindowDriver>(*window);
    }
    // Reverse order of building: the driver refers to the window, so it goes first.
    void TearDown() override
    {
        driver.reset();
        window.reset();
        FilesFixture::TearDown();
    }
    // Set-up as the callers do it, then "Indít".
    void run(QChar mode, const QString& text, const QString& period)
    {
        // Set to blank ahead of each Init, so a second run on the same window does not start with
        // a kind left by the first.
        window->ReturnKind = QLatin1Char(' ');
        window->Init(mode, text, period);
        driver->show();
        driver->press(QStringLiteral("bRendben"));
    }
    // Makes a work list of one entry, with the person in ch1 and the date in ch2. The list's new
    // id is returned as text because Init takes it in that form.
    QString workListRow(const QString& person, const QString& date)
    {
        const int id = dm().NextId();
        instanceSql(QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch1, ch2) VALUES (%1, 1, '%2', '%3')")
                        .arg(id)
                        .arg(person, date));
        return QString::number(id);
    }
    // A missing file gives a marker instead of empty bytes, so a failed comparison tells a file
    // that was not saved from one saved empty.
    QByteArray saved(const QString& name)
    {
        QFile file(target(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(not saved)");
    }
    QString savedMessage(const QString& name)
    {
        return QStringLiteral("A file a(z) ") + target(name) + QStringLiteral(" néven elmentve !");
    }
    // Relies on the default encoding of EncodeLines; where UTF-8 is meant, the tests name it
    // explicitly.
    static QByteArray windows1250(const QStringList& lines) { return efiling::EncodeLines(lines); }

    platform::ScriptedDialogs dialogs;
    ProgramRegistry registry; // the e-filing's registration, with its authority files
    std::unique_ptr<Tf08xml> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(Tf08xmlFilesTest, ThePersonFormRunSavesUnderThePersonsNameInWindows1250)
{
    run(QLatin1Char('E'), workListRow(QStringLiteral("1"), QStringLiteral("2024.03.15")),
        QStringLiteral("11"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Egyszerüsített foglalkoztatás"));
    // The name is made of the prefix, the form's own part and the person's name. The period "11"
    // passed to the run does not appear in it.
    const QString name = QStringLiteral("bev__EGYSZ_Kiss Anna.xml");
    EXPECT_EQ(dialogs.messages(), QStringList{savedMessage(name)});
    EXPECT_EQ(window->SavedFileName(), target(name));
    EXPECT_EQ(driver->get<QLineEdit>(QStringLiteral("eFile")).text(), target(name));
    EXPECT_EQ(saved(name),
              windows1250(testsupport::GoldenLines(QStringLiteral("simplified_employment.xml"))));
    window->close();
    EXPECT_EQ(OpenFormCount(), 0);
}

TEST_F(Tf08xmlFilesTest, AnAbsenceListTooLongForTheFormStopsTheRunWithoutAFile)
{
    // One entry per day instead of a single span, so that the list has 21 items, the number the
    // error message quotes.
    for (int day = 1; day <= 21; ++day)
        timeRow(1, 2024, 1, 22, day, day);
    run(QLatin1Char('O'), workListRow(QStringLiteral("1"), QStringLiteral("2024.03.15")),
        QStringLiteral("11"));
    // Asserted, not merely expected, because the next line takes the first message and needs one
    // to exist.
    ASSERT_EQ(dialogs.count(platform::DialogKind::Error), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("(21)")));
    // The folder must be completely empty: a run that stops leaves no partial file behind.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Tf08xmlFilesTest, TheNyenyiImportIsSavedInUtf8AsItsDeclarationSays)
{
    // The a with diaeresis is a single byte, E4, in Windows-1250 but the two bytes C3 A4 in UTF-8,
    // so the saved name shows which encoding was really used.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET anev = 'Jäger Ilona' WHERE szem_id = 3"));
    run(QLatin1Char('N'), QStringLiteral("3"), QStringLiteral("2009"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("NYENYI adatállomány írása"));
    EXPECT_EQ(dialogs.messages(), QStringList{savedMessage(QStringLiteral("bev_2009.xml"))});
    const QByteArray bytes = saved(QStringLiteral("bev_2009.xml"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE(bytes.contains("<anyjaNeve>J\xC3\xA4ger Ilona</anyjaNeve>"));
    EXPECT_EQ(efiling::CheckSavedXml(bytes, efiling::FileEncoding::Utf8), QString());
}

TEST_F(Tf08xmlFilesTest, TheNyenyiTextOf2008AndAPeriodWithoutLayout)
{
    // The 2008 layout is plain text, yet it is saved under the same .xml name pattern as the
    // import of 2009.
    run(QLatin1Char('N'), QStringLiteral(" "), QStringLiteral("2008"));
    EXPECT_EQ(saved(QStringLiteral("bev_2008.xml")),
              windows1250(testsupport::GoldenLines(QStringLiteral("nyenyi_2008.txt"))));

    // Cleared so that the count of errors below belongs to the next run alone.
    dialogs.clear();
    run(QLatin1Char('N'), QStringLiteral(" "), QStringLiteral("2007"));
    ASSERT_EQ(dialogs.count(platform::DialogKind::Error), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("2007")));
    EXPECT_FALSE(QFile::exists(target(QStringLiteral("bev_2007.xml"))));
    dialogs.clear();
    // Mode letters are case-sensitive: 'N' wrote a file for 2008, while 'n' with the same period
    // ends in an error.
    run(QLatin1Char('n'), QStringLiteral("3"), QStringLiteral("2008"));
    EXPECT_EQ(dialogs.count(platform::DialogKind::Error), 1);
}

TEST_F(Tf08xmlFilesTest, TheTextModesSaveUnderTheirOwnNames)
{
    // Only January and the year are filled; the months left null come out as empty fields, not as
    // zeros.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_stat_rehab (ev, tipus, nev, h01, h_eves) VALUES (2024, 1, 'Létszám', "
                       "2, 2)"));
    run(QLatin1Char('S'), QStringLiteral("2024"), QStringLiteral("11"));
    // Splitting at the line feed leaves the carriage return on the line, which is why the expected
    // text ends with one. Entry 0 is the header.
    EXPECT_EQ(saved(QStringLiteral("bev__rehab_2024.txt")).split('\n').value(1),
              CodePage::windows1250().encode(QStringLiteral("Létszám;2;;;;;;;;;;;;2\r")));

    run(QLatin1Char('o'), QStringLiteral(" "), QStringLiteral("202112"));
    EXPECT_EQ(saved(QStringLiteral("bev_202112_ora_osszesito.txt")),
              windows1250(testsupport::GoldenLines(QStringLiteral("hours_2021_empty.txt"))));

    // List 77 has no rows and the period is empty, so the name shrinks to prefix and extension and
    // the file holds one line.
    run(QLatin1Char('J'), QStringLiteral("77"), QString());
    EXPECT_EQ(saved(QStringLiteral("bev_.xml")).count('\n'), 1); // the header line alone
    // Nothing was cleared in between, so this covers all three runs above.
    EXPECT_EQ(dialogs.count(platform::DialogKind::Error), 0);
}

TEST_F(Tf08xmlFilesTest, The1212ReturnTakesThePeriodFieldsOfTheCallers)
{
    // Set up but not started: the test reads the file name and fields and calls the 1212 writer
    // itself.
    window->Init(QLatin1Char('2'), QStringLiteral(" "), QStringLiteral("202403"));
    // The name of the 1212 file is built on the full name of the return file, extension included,
    // followed by _12_ and the period again.
    EXPECT_EQ(window->Form1212FileName(), target(QStringLiteral("bev_202403.xml_12_202403.xml")));
    // Init received the period but does not fill these fields; callers have to set them before the
    // form's period can be made.
    EXPECT_THROW(efiling::Form1212Period(window->Year, window->Month), efiling::ReturnError); // not set yet
    window->Year = QStringLiteral("2024");
    window->Month = QStringLiteral("3");
    // The days are given as month and day in four digits, while the month above may stand without
    // a leading zero.
    window->FirstDay = QStringLiteral("0301");
    window->LastDay = QStringLiteral("0331");
    QStringList lines;
    efiling::Form1212Writer(dm().adoPeldany)
        .write(lines,
               efiling::Form1212Period(window->Year, window->Month, window->FirstDay, window->LastDay));
    // The golden file was made with month records and this test has none, so its two amounts, 2
    // and 4, are turned into 0 before comparing.
    EXPECT_EQ(lines, testsupport::GoldenLines(QStringLiteral("form_1212.xml"))
                         .replaceInStrings(QStringLiteral(">2</mezo>"), QStringLiteral(">0</mezo>"))
                         .replaceInStrings(QStringLiteral(">4</mezo>"), QStringLiteral(">0</mezo>")));
    window->close();
}

TEST(WriterTargets, NamePartsFromCallersStayInThePrefixFolder)
{
    // Slashes inside the parts become underscores and leading dots are dropped, so "../../etc/x"
    // turns into "_.._etc_x". The prefix keeps its own slash, since it names the folder, and loses
    // the blanks around it.
    const efiling::WriterTargets t = efiling::WriterTargets::build(
        QLatin1Char('S'), QStringLiteral("../../etc/x"), QStringLiteral("2024/../03"), QLatin1Char(' '),
        QStringLiteral(" /data/bev_ "), QString());
    EXPECT_EQ(t.rehabFile, QStringLiteral("/data/bev__rehab__.._etc_x.txt"));
    EXPECT_EQ(t.returnFile, QStringLiteral("/data/bev_2024_.._03.xml"));
    // With empty parts the name is just prefix and extension, and a prefix without a folder stays
    // without one.
    EXPECT_EQ(efiling::WriterTargets::build(QLatin1Char('J'), QString(), QString(), QLatin1Char(' '),
                                            QStringLiteral("bev_"), QString())
                  .returnFile,
              QStringLiteral("bev_.xml"));
}

// The window after a person-form run with a long, accented name (a PNG when ZRK_WINDOW_SAMPLES names a
// folder).
TEST_F(Tf08xmlFilesTest, Screenshot)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = 'Árvíztűrő-Tükörfúrógép Erzsébet Zsófia' WHERE "
                               "szem_id = 1"));
    // The setting is changed after the window was built but before the run sets it up. It includes
    // the test folder, because the prefix holds the path as well as the start of the name.
    setting(QStringLiteral("PW08_XML_ELOTAG"),
            folder.filePath(QStringLiteral("Foglalkoztatói_igazolások_hosszú_előtaggal_")));
    run(QLatin1Char('O'), workListRow(QStringLiteral("1"), QStringLiteral("2024.03.15")),
        QStringLiteral("11"));
    // Checked before the picture is taken, so a run that failed on the long accented name does not
    // pass merely because a window could be drawn.
    EXPECT_EQ(dialogs.count(platform::DialogKind::Error), 0);
    testsupport::saveWindowSample(*window, QStringLiteral("Tf08xml_O"));
}

} // namespace
