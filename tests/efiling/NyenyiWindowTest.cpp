// The NYENYI window driven by its named controls: the pages' saves and "Mégsem", the checks, the
// collection, and the files written through the writer window from what the window saved.
#include "core/registry/ProgramRegistry.h"
#include "core/ui/OpenForms.h"
#include "efiling/EfilingRegistration.h"
#include "efiling/nyenyi/TfNyenyi.h"
#include "efiling/window/Tf08xml.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/efiling/FilesFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

// Holds the NYENYI window and the writer window it opens, both on the fixture's database and with
// scripted answers in place of real dialogs. Tests change rows first, then call open, then work
// the controls by name and look at what was stored or written.
class NyenyiWindowTest : public testsupport::FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        ResetOpenForms();
        // Quality code 20 passes the window's check, so person 3 starts with an empty error label.
        instanceSql(QStringLiteral(
            "UPDATE zrk_nyedat SET alkmin1 = '20', neme = 'F' WHERE szem_id = 3 AND rjel = 'S'"));
        // A second uncovered period for person 3, beside the one starting on 2008-03-03. It is
        // inserted without an id on purpose: the row pages save by id, and a later test checks
        // that the window has filled it in.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_nyedat (szem_id, ev, rjel, kiestol, kiesig, kiesok) VALUES (3, "
                           "2008, 'K', '2008-06-02', '2008-06-04', 5)"));
        // Registration has to come before the writer is built, since the writer is given the
        // registry's authority files.
        RegisterEfiling(registry);
        WindowContext context = windowContext();
        // The override goes into the context before either window is built from it, so messages
        // and questions reach the script instead of waiting for a user.
        context.dialogsOverride = &dialogs;
        writer = std::make_unique<Tf08xml>(context, registry.authorityFiles());
        // The NYENYI window finds the writer through this lookup by name. The pointer is read at
        // the time of the call, and any other name yields null.
        context.windows = [this](const QString& name) -> QWidget* {
            return name == QLatin1String("Tf08xml") ? writer.get() : nullptr;
        };
        window = std::make_unique<TfNyenyi>(context);
    }
    void TearDown() override
    {
        // The NYENYI window goes first because its lookup hands out a pointer to the writer. Both
        // are gone before the base class tears down the data they work on.
        window.reset();
        writer.reset();
        FilesFixture::TearDown();
    }
    // Year is set before Init, which prepares the window for that year. The same window object
    // serves every call within a test, so a test that opens a second year closes the window first.
    WindowDriver open(int year)
    {
        window->Year = year;
        window->Init();
        WindowDriver driver(*window);
        driver.show();
        return driver;
    }
    // Page 0 holds the personal data, 1 the contributions, 2 the uncovered periods and 3 the fund
    // memberships.
    void page(WindowDriver& driver, int index)
    {
        driver.get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(index);
    }
    QVariant stored(const QString& sql) { return instanceValue(sql); }

    // Members are destroyed in reverse order, so the dialogs and the registry outlive the two
    // windows even when TearDown has not reset them.
    platform::ScriptedDialogs dialogs;
    ProgramRegistry registry;
    std::unique_ptr<Tf08xml> writer;
    std::unique_ptr<TfNyenyi> window;
};

TEST_F(NyenyiWindowTest, TheFirstPageSavesBothGroupsAndMegsemDropsWhatWasTyped)
{
    WindowDriver driver = open(2008);
    // The fixed part of the title is exactly 36 characters long; whatever follows it is left
    // unchecked.
    EXPECT_EQ(window->windowTitle().left(36), QStringLiteral("NYENYI adatszolgáltatás előkészítése"));
    EXPECT_EQ(driver.get<QTableWidget>(QStringLiteral("DBGrid1")).rowCount(), 3)
        << "entered by the end of 2008";
    EXPECT_EQ(window->currentPerson(), 3);
    EXPECT_EQ(driver.text(QStringLiteral("eFeor")), QStringLiteral("2511"));
    EXPECT_EQ(driver.text(QStringLiteral("lHiba")), QString());
    EXPECT_FALSE(driver.isShown(QStringLiteral("lKimarad")));

    // These two fields belong to different tables, eFeor to zrk_nyedat and eAnyeba to zrk_kszt.
    // One press of the button has to store both.
    driver.type(QStringLiteral("eFeor"), QStringLiteral("2512"));
    driver.type(QStringLiteral("eAnyeba"), QStringLiteral("2010"));
    EXPECT_TRUE(driver.isShown(QStringLiteral("btnOk1")));
    EXPECT_TRUE(driver.isShown(QStringLiteral("csillag")));
    driver.press(QStringLiteral("btnOk1"));
    EXPECT_EQ(stored(QStringLiteral("SELECT anyeba FROM zrk_kszt WHERE szem_id = 3")).toInt(), 2010);
    EXPECT_EQ(
        stored(QStringLiteral("SELECT feor FROM zrk_nyedat WHERE szem_id = 3 AND rjel = 'S'")).toString(),
        QStringLiteral("2512"))
        << "both groups of the page are saved";
    EXPECT_FALSE(driver.isShown(QStringLiteral("csillag")));

    // Cancel must restore the field from the last saved value, 2512, and leave the stored row
    // alone.
    driver.type(QStringLiteral("eFeor"), QStringLiteral("9999"));
    driver.press(QStringLiteral("btnMegsem1"));
    EXPECT_EQ(driver.text(QStringLiteral("eFeor")), QStringLiteral("2512")) << "the typed value is dropped";
    EXPECT_EQ(
        stored(QStringLiteral("SELECT feor FROM zrk_nyedat WHERE szem_id = 3 AND rjel = 'S'")).toString(),
        QStringLiteral("2512"));

    // A date that is no date saves nothing and says so.
    driver.type(QStringLiteral("eMtol"), QStringLiteral("2008.02.30"));
    // A valid change is typed beside the invalid date to show that one bad field blocks the whole
    // page. February 2008 has 29 days, so the 30th does not exist, and 1111 must not reach the
    // table.
    driver.type(QStringLiteral("eFeor"), QStringLiteral("1111"));
    driver.press(QStringLiteral("btnOk1"));
    EXPECT_TRUE(window->isMarkedInvalid(&driver.get(QStringLiteral("eMtol"))));
    // Asserted, not expected, because last() on an empty list is undefined.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("2008.02.30")));
    EXPECT_EQ(
        stored(QStringLiteral("SELECT feor FROM zrk_nyedat WHERE szem_id = 3 AND rjel = 'S'")).toString(),
        QStringLiteral("2512"));
    // Drops the rejected entries so that the invalid date does not carry over into the steps
    // below.
    driver.press(QStringLiteral("btnMegsem1"));

    // "Munkaidő" takes T and R; any other key enters T.
    auto& workingTime = driver.get<QLineEdit>(QStringLiteral("eMunkaido"));
    workingTime.setFocus();
    // Selecting the text makes the next key replace the old letter. Real key events are sent
    // because setting the text from code would bypass key handling.
    workingTime.selectAll();
    QTest::keyClicks(&workingTime, QStringLiteral("r"));
    EXPECT_EQ(workingTime.text(), QStringLiteral("R"));
    workingTime.selectAll();
    QTest::keyClicks(&workingTime, QStringLiteral("x"));
    EXPECT_EQ(workingTime.text(), QStringLiteral("T"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfNyenyi"));
}

TEST_F(NyenyiWindowTest, TheRowPagesSaveTheRowShownByItsIdAndTheirListsAreReadOnly)
{
    WindowDriver driver = open(2008);
    page(driver, 2);
    auto& uncovered = driver.get<QTableWidget>(QStringLiteral("dbK"));
    ASSERT_EQ(uncovered.rowCount(), 2);
    EXPECT_EQ(uncovered.editTriggers(), QAbstractItemView::NoEditTriggers);
    // Moving to the second row must load that row into the edit fields, as the save that follows
    // applies to the row shown.
    uncovered.setCurrentCell(1, 0);
    EXPECT_EQ(driver.text(QStringLiteral("eKiestol")), QStringLiteral("2008.06.02"));
    driver.type(QStringLiteral("eKiesok"), QStringLiteral("3"));
    driver.press(QStringLiteral("BitBtn3"));
    // The count shows that one uncovered row took the value 3; the next check shows that the row
    // from March kept its 7. A save by person and year instead of by id would have changed both.
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_nyedat WHERE rjel = 'K' AND kiesok = 3")), 1);
    EXPECT_EQ(
        stored(QStringLiteral("SELECT kiesok FROM zrk_nyedat WHERE rjel = 'K' AND kiestol = '2008-03-03'"))
            .toInt(),
        7)
        << "the other row of the year stays";
    EXPECT_EQ(
        instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_nyedat WHERE id IS NULL AND szem_id = 3")), 0)
        << "the person's rows carry ids";

    page(driver, 3);
    EXPECT_EQ(driver.text(QStringLiteral("ePenztar")), QStringLiteral("12")) << "by joining date";
    // Fund 12 is the row shown, so the leaving date goes there and the row of fund 99 keeps its
    // null.
    driver.type(QStringLiteral("ePkilep"), QStringLiteral("2008.10.31"));
    driver.press(QStringLiteral("BitBtn5"));
    EXPECT_EQ(
        stored(QStringLiteral("SELECT pkilep FROM zrk_nyedat WHERE rjel = 'T' AND penztar = 12")).toDate(),
        QDate(2008, 10, 31));
    EXPECT_TRUE(
        stored(QStringLiteral("SELECT pkilep FROM zrk_nyedat WHERE rjel = 'T' AND penztar = 99")).isNull());
}

TEST_F(NyenyiWindowTest, TheChecksNameAWrongQualityAndAMissingFeor)
{
    // Changed before the window opens, so that the first load already sees the wrong code and the
    // missing FEOR.
    instanceSql(
        QStringLiteral("UPDATE zrk_nyedat SET alkmin1 = '99', feor = NULL WHERE szem_id = 4 AND rjel = 'S'"));
    WindowDriver driver = open(2008);
    driver.get<QTableWidget>(QStringLiteral("DBGrid1")).setCurrentCell(1, 0);
    EXPECT_EQ(window->currentPerson(), 4);
    // Each finding brings its own leading blank, so the two texts simply follow one another.
    EXPECT_EQ(driver.text(QStringLiteral("lHiba")),
              QStringLiteral(" Hibás alkalmazás minősége kód 99 Hiányzik a FEOR!"));
    EXPECT_TRUE(driver.isShown(QStringLiteral("lKimarad"))) << "reported last in 2008";
    // Person 4 has errors as well, yet the row is yellow: being reported last in 2008 takes
    // precedence over the red of a missing FEOR, which row 0 shows.
    EXPECT_EQ(driver.get<QTableWidget>(QStringLiteral("DBGrid1")).item(1, 0)->background().color(),
              QColor(255, 255, 196));
    EXPECT_EQ(driver.get<QTableWidget>(QStringLiteral("DBGrid1")).item(0, 0)->background().color(),
              QColor(255, 196, 196))
        << "no FEOR on Szabó's record";
    EXPECT_EQ(efiling::NyenyiData::checkLine(QStringLiteral("21"), QStringLiteral("1234")), QString());
    // The two limits differ. A last year of 2009 does not count as left out, but its row is still
    // marked yellow; from 2010 the mark is gone as well.
    EXPECT_FALSE(efiling::NyenyiData::leftOut(2009));
    EXPECT_TRUE(
        efiling::NyenyiData::markedYellow({0, 0, {}, {}, QStringLiteral("20"), QStringLiteral("1"), 2009}));
    EXPECT_FALSE(
        efiling::NyenyiData::markedYellow({0, 0, {}, {}, QStringLiteral("20"), QStringLiteral("1"), 2010}));
}

TEST_F(NyenyiWindowTest, TheTextFileOf2008CarriesTheCorrectionAsTheGoldenBytes)
{
    instanceSql(
        QStringLiteral("DELETE FROM zrk_nyedat WHERE rjel = 'K' AND kiesok = 5")); // the golden's rows
    WindowDriver driver = open(2008);
    page(driver, 1);
    EXPECT_EQ(driver.text(QStringLiteral("eNyjalap1")), QStringLiteral("1 200 000"))
        << "the first row by its first day";
    // The amount is typed with its grouping blanks, as the field shows it. It is saved before the
    // export, because the file is written from the stored rows and not from the edit fields.
    driver.type(QStringLiteral("eNyjalap1"), QStringLiteral("1 300 000"));
    driver.press(QStringLiteral("BitBtn1"));
    testsupport::saveWindowSample(*window, QStringLiteral("TfNyenyi_Jarulekok"));

    // The export has to clear this leftover, or the file name would carry the _H suffix and the
    // open below would fail.
    writer->ReturnKind = QLatin1Char('H'); // left by a correction run of the monthly return
    // The handler is set up before the press because the modal window has to be answered while
    // that press is still running.
    whenModalOpens([](QWidget& modal) {
        WindowDriver(modal).press(QStringLiteral("bRendben"));
        modal.close();
    });
    driver.press(QStringLiteral("Button1"));
    EXPECT_EQ(writer->PeriodText(), QStringLiteral("2008"));
    QFile saved(target(QStringLiteral("bev_2008.xml")));
    // Both files must be open before the comparison: reading an unopened file gives empty bytes,
    // and two empty results would count as equal.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "named without _H";
    // The directory macro is a string literal, which the compiler joins with the file name next to
    // it.
    QFile golden(QStringLiteral(EFILING_GOLDEN_DIR "/nyenyi_2008_window.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), golden.readAll()) << "Windows-1250, CR LF";
}

TEST_F(NyenyiWindowTest, TheImportFileOf2009CarriesTheCorrectionAsTheGoldenUtf8Bytes)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET anev = 'Jäger Ilona' WHERE szem_id = 3"));
    // The contributions page needs a 2009 row to correct. The figures agree with each other: 9.5
    // percent of 2 760 000 is 262 200, entered as both nyjlev and nyjbef.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_nyedat (szem_id, ev, rjel, enap, unap, napok, nyjalap1, nyjalap2, "
                       "nyjlev, nyjbef) VALUES (3, 2009, 'J', '2009-01-01', '2009-12-31', 365, 2760000, 0, "
                       "262200, 262200)"));
    WindowDriver driver = open(2009);
    page(driver, 1);
    // Only nyjbef moves, from 262 200 to 262 300, so the golden file can tell the corrected amount
    // from the untouched nyjlev.
    driver.type(QStringLiteral("eNyjbef"), QStringLiteral("262 300"));
    driver.press(QStringLiteral("BitBtn1"));
    whenModalOpens([](QWidget& modal) {
        WindowDriver(modal).press(QStringLiteral("bRendben"));
        modal.close();
    });
    driver.press(QStringLiteral("Button1"));
    QFile saved(target(QStringLiteral("bev_2009.xml")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QFile golden(QStringLiteral(EFILING_GOLDEN_DIR "/nyenyi_2009_window.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Whole byte arrays are compared, so a wrong encoding or line end fails just as a wrong value
    // does.
    EXPECT_EQ(saved.readAll(), golden.readAll()) << "UTF-8 as declared, CR LF";
}

TEST_F(NyenyiWindowTest, TheExportOfEachYear)
{
    WindowDriver early = open(2007);
    early.press(QStringLiteral("Button1"));
    // For 2007 the button only shows the message; the writer window must not open.
    EXPECT_EQ(dialogs.messages(), QStringList{TfNyenyi::noFile2007});
    EXPECT_FALSE(writer->isCountedOpen());
    window->close();

    WindowDriver driver = open(2009);
    writer->ReturnKind = QLatin1Char('H');
    QString shownName;
    // This handler reads the proposed file name and closes the window without pressing bRendben,
    // so the test is about what the window was handed, not about a written file.
    whenModalOpens([&shownName](QWidget& modal) {
        shownName = WindowDriver(modal).text(QStringLiteral("eFile"));
        modal.close();
    });
    driver.press(QStringLiteral("Button1"));
    EXPECT_EQ(writer->Mode(), u'N');
    EXPECT_EQ(writer->ParamText(), QStringLiteral("3"));
    EXPECT_EQ(writer->PeriodText(), QStringLiteral("2009"));
    EXPECT_EQ(shownName, target(QStringLiteral("bev_2009.xml")));
    EXPECT_FALSE(driver.isShown(QStringLiteral("bEgyeni")));
    window->close();

    WindowDriver later = open(2010);
    later.press(QStringLiteral("Button1"));
    // The writer still holds the period of the previous export, which shows that the press for
    // 2010 did not touch it.
    EXPECT_EQ(writer->PeriodText(), QStringLiteral("2009")) << "nothing for a later year";
}

TEST_F(NyenyiWindowTest, TheCollectionRebuildsTheYearFromTheRecordsAfterTheQuestion)
{
    // The entry date falls inside the year, so the collected period must begin on 1 March and not
    // on 1 January.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET belep = '2024-03-01', feor = '2511' WHERE szem_id = 1"));
    // Two months, so that the collection has something to add up: 400 000 + 410 000 = 810 000 for
    // the base and 74 000 + 75 850 = 149 850 for the amount checked below.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havi (szem_id, ev, honap, nyjalapn, nyjlevn, tbjalapn, tbjlevn) "
                       "VALUES (1, 2024, 3, 400000, 40000, 400000, 74000), (1, 2024, 4, 410000, 41000, "
                       "410000, 75850)"));
    timeRow(1, 2024, 4, 19, 8, 12, 40);
    // The fund code is stored as text with a leading zero and comes out of the collection as the
    // number 123.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_ptag (id, szem_id, penztar, belep) VALUES (1, 1, '0123', '2020-01-01')"));
    WindowDriver driver = open(2024);
    // Answers are queued before the press that asks. After a no, the year must still have no rows.
    dialogs.answerNo();
    driver.press(QStringLiteral("bEgy"));
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm), QStringList{TfNyenyi::collectQuestion});
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_nyedat WHERE ev = 2024")), 0);

    dialogs.answerYes();
    driver.press(QStringLiteral("bEgy"));
    EXPECT_EQ(window->currentPerson(), 1) << "back on the first person";
    EXPECT_EQ(driver.text(QStringLiteral("eMunkaido")), QStringLiteral("T"));
    EXPECT_EQ(driver.text(QStringLiteral("eOraszam")), QStringLiteral("40"));
    EXPECT_EQ(driver.text(QStringLiteral("eMtol")), QStringLiteral("2024.03.01"));
    EXPECT_EQ(driver.text(QStringLiteral("eNeme")), QStringLiteral("N"));
    // 1 March to 31 December with both end days counted: 31+30+31+30+31+31+30+31+30+31 = 306.
    EXPECT_EQ(driver.text(QStringLiteral("eNapok")), QStringLiteral("306"));
    EXPECT_EQ(driver.text(QStringLiteral("eNyjalap1")), QStringLiteral("810 000"));
    EXPECT_EQ(driver.text(QStringLiteral("eTbjlevn")), QStringLiteral("149 850"));
    // The absence of days 8 to 12 in April becomes one uncovered period with full dates.
    EXPECT_EQ(driver.text(QStringLiteral("eKiestol")), QStringLiteral("2024.04.08"));
    EXPECT_EQ(driver.text(QStringLiteral("eKiesig")), QStringLiteral("2024.04.12"));
    EXPECT_EQ(driver.text(QStringLiteral("ePenztar")), QStringLiteral("123"));
    // The two counts agree only if every collected row was given a positive id.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_nyedat WHERE ev = 2024 AND id > 0")),
              instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_nyedat WHERE ev = 2024")));
    // The nine include the uncovered row added in SetUp.
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_nyedat WHERE ev = 2008")), 9)
        << "other years stay";
}

} // namespace
