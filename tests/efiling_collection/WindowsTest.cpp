// The run window Tf08ossz_csik and the period picker Tf08datum, driven through their named controls.
#include "core/registry/ProgramRegistry.h"
#include "core/ui/OpenForms.h"
#include "efiling/EfilingRegistration.h"
#include "efiling/collection/Tf08ossz_csik.h"
#include "efiling/picker/Tf08datum.h"
#include "efiling/returns/ReturnError.h"
#include "efiling/window/Tf08xml.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/efiling_collection/CollectionFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::whenModalOpens;
using testsupport::WindowDriver;

// Supplies the run window's surroundings. The writer stays null unless a test creates it, so just
// the Xml step can hand its month over to another window.
class WindowsTest : public testsupport::CollectionFixture {
protected:
    void SetUp() override
    {
        CollectionFixture::SetUp();
        ResetOpenForms();
        // Fills this test's own registry, from which the Xml step later takes the authority files
        // for its writer.
        RegisterEfiling(registry);
    }
    WindowContext context()
    {
        WindowContext c = windowContext();
        c.dialogsOverride = &dialogs;
        // Looks at the member at the moment of the call and keeps ownership here, so the run
        // window receives a borrowed pointer or null.
        c.windows = [this](const QString& name) -> QWidget* {
            return name == QLatin1String("Tf08xml") ? writer.get() : nullptr;
        };
        return c;
    }
    // A work-list row of the return window: the year and month texts and the step.
    int runRow(int year, int month, int step)
    {
        // Static, so the ids go on rising from 601 through all tests of the process and two rows
        // of one test cannot collide.
        static int id = 600;
        // The month is stored as unpadded text, "2" for February. The writer receives it in that
        // form as Month, while its PeriodText has two digits.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0, ch1, n1) VALUES (%1, 0, '%2', '%3', %4)")
                .arg(++id)
                .arg(year)
                .arg(month)
                .arg(step));
        return id;
    }

    platform::ScriptedDialogs dialogs;
    ProgramRegistry registry;
    std::unique_ptr<Tf08xml> writer;
};

// A minimal year collector that succeeds for person 1 and fails for person 2, which lets one run
// show both outcomes.
class StoreCollector : public efiling::YearCollector {
public:
    void collect(efiling::PersonCollection& c) const override
    {
        // Emptying the month before storing is the collector's part, done person by person, and it
        // is what removes the old row 300 of person 1.
        c.store.deletePersonMonth(c.person.person);
        c.store.storeRow(c.person, 512, {1000});
        // Thrown after the row was stored, not before. Person 2 ending up without rows thus proves
        // that a failed person's writes are undone.
        if (c.person.person == 2)
            throw efiling::ReturnError(QStringLiteral("próba"));
    }
    // Makes the window close by itself after the run. With the year 2021 further below, a second
    // press of the button is needed.
    bool closesRunWindow() const override { return true; }
};

TEST_F(WindowsTest, TheRunWindowAsksBeforeItDeletesAMonthAndCollectsOnePersonAtATime)
{
    addPerson({1, QStringLiteral("Kiss Anna")});
    addPerson({2, QStringLiteral("Szőlőhegyi-Kecskeméthy Árvácska")});
    addPayItem(1, 2024, 3, 100, 1000);
    addPayItem(2, 2024, 3, 100, 1000);
    // An old row, on sheet 2, gives the month something to lose, so the run has to ask before it
    // deletes.
    sheetRow(1, 2024, 3, 300, {{4, 5}}, 2);
    efiling::ReturnCollectors collectors;
    collectors.add(2024, std::make_shared<StoreCollector>());
    Tf08ossz_csik window(context(), collectors);
    WindowDriver driver(window);
    const int id = runRow(2024, 3, 1);
    window.Init(id);
    driver.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Gyüjtés"));
    EXPECT_EQ(driver.text(QStringLiteral("lEv")), QStringLiteral("2024"));
    // One step for each of the two persons with a pay item.
    EXPECT_EQ(driver.get<QProgressBar>(QStringLiteral("ProgressBar1")).maximum(), 2);

    // "Nem": nothing is deleted and the run may start again.
    dialogs.answerNo();
    driver.press(QStringLiteral("Button1"));
    // Still the old row alone: the refusal left the month as it was and started no collecting.
    EXPECT_EQ(rowCodes(1, 2024, 3), QList<int>{300});
    EXPECT_EQ(window.runState(), QStringLiteral("A"));
    EXPECT_EQ(driver.text(QStringLiteral("Button1")), QStringLiteral("Indit"));

    // Forgets the question answered with "Nem", so that the counts below belong to the second run
    // alone.
    dialogs.clear();
    dialogs.answerYes();
    // The window while the failing person's message is open.
    dialogs.onShown([&window](const platform::ShownDialog& shown) {
        if (shown.kind == platform::DialogKind::Error)
            testsupport::saveWindowSample(window, QStringLiteral("Tf08ossz_csik"));
    });
    driver.press(QStringLiteral("Button1"));
    // Takes the hook away again, since it holds a reference to the local window.
    dialogs.onShown({});
    // One question covers the whole month, not one for each person.
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Confirm).size(), 1);
    // The old 300 is gone and 512 is in its place. The failure of person 2 did not undo person 1.
    EXPECT_EQ(rowCodes(1, 2024, 3), QList<int>{512});
    EXPECT_TRUE(rowCodes(2, 2024, 3).isEmpty());
    // A fatal check, because first() on an empty list in the next statement would be undefined.
    ASSERT_EQ(dialogs.texts(platform::DialogKind::Error).size(), 1);
    EXPECT_TRUE(dialogs.texts(platform::DialogKind::Error)
                    .first()
                    .contains(QStringLiteral("## Szőlőhegyi-Kecskeméthy Árvácska (szem_id: 2)")));
    // The year's collector closes the window, and the work-list row goes with it.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(instanceCount(QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1").arg(id)), 0);
}

TEST_F(WindowsTest, ARefusedOrFailedStepLeavesTheWindowClosable)
{
    addPerson({1, QStringLiteral("Kiss Anna")});
    sheetRow(1, 2021, 3, 512, {{3, 5}});
    Tf08ossz_csik window(context());
    WindowDriver driver(window);
    // Two ways to fail in one window: step 1 collects 2021 and step 4 writes the Xml of 2012. Each
    // is expected to report one error that names its year.
    for (const auto& [year, step] : {std::pair{2021, 1}, std::pair{2012, 4}}) {
        SCOPED_TRACE(year);
        dialogs.clear();
        // The same window is used again after it has closed, so Init has to bring it back to a
        // state where the button starts a run.
        window.Init(runRow(year, 3, step));
        driver.show();
        driver.press(QStringLiteral("Button1"));
        ASSERT_EQ(dialogs.texts(platform::DialogKind::Error).size(), 1);
        EXPECT_TRUE(dialogs.texts(platform::DialogKind::Error).first().contains(QString::number(year)));
        // State "B" is where a successful Xml step ends too: the button then closes the window
        // instead of starting once more.
        EXPECT_EQ(window.runState(), QStringLiteral("B"));
        EXPECT_TRUE(driver.get<QPushButton>(QStringLiteral("Button1")).isEnabled());
        driver.press(QStringLiteral("Button1"));
        EXPECT_FALSE(window.isVisible());
    }
    // The stored row of 2021 is still there, so the step failed without having emptied the month.
    EXPECT_EQ(monthRowCount(2021, 3), 1);
}

TEST_F(WindowsTest, TheXmlStepHandsTheMonthOverToTheWriter)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The setting is a path prefix, not a folder. The period, the kind and the extension are
    // appended to it, giving "bevallás_202402_H.xml".
    dm().StoreSetting(QStringLiteral("PW08_XML_ELOTAG"), QStringLiteral("C"),
                      folder.filePath(QStringLiteral("bevallás_")), 255);
    dm().StoreSetting(QStringLiteral("PWHN"), QStringLiteral("C"),
                      QStringLiteral("Őrszentmiklósi Gépgyártó Kft."), 80);
    // Created before the button is pressed, because the run window asks the context for it by name
    // and would otherwise get null.
    writer = std::make_unique<Tf08xml>(context(), registry.authorityFiles());
    Tf08ossz_csik window(context());
    WindowDriver driver(window);
    // February of a leap year, so the last day has to be worked out: a fixed table of month
    // lengths would give 0228.
    window.Init(runRow(2024, 2, 4));
    // Set after Init and before the press. The H turns up again at the end of the file name.
    window.ReturnKind = QLatin1Char('H');
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Xml"));
    driver.show();
    // The clerk starts the writer and closes it.
    whenModalOpens([](QWidget& modal) {
        WindowDriver(modal).press(QStringLiteral("bRendben"));
        // The writer stays open after bRendben, and the press that opened it returns once it has
        // been closed here.
        modal.close();
    });
    driver.press(QStringLiteral("Button1"));
    // The writer's mode is the step number of the work-list row, handed over as a character.
    EXPECT_EQ(writer->Mode(), QLatin1Char('4'));
    EXPECT_EQ(writer->PeriodText(), QStringLiteral("202402"));
    EXPECT_EQ(writer->Year, QStringLiteral("2024"));
    EXPECT_EQ(writer->Month, QStringLiteral("2"));
    EXPECT_EQ(writer->FirstDay, QStringLiteral("0201"));
    EXPECT_EQ(writer->LastDay, QStringLiteral("0229"));
    EXPECT_EQ(writer->PeriodTo, QStringLiteral("20240229"));
    EXPECT_EQ(window.runState(), QStringLiteral("B"));

    // The correction's file, read back: the writer's period of February 2024 and the correction mark.
    const QString saved = folder.filePath(QStringLiteral("bevallás_202402_H.xml"));
    EXPECT_EQ(writer->SavedFileName(), saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    // Prints the whole file on a failure, because the temporary folder is deleted when the test
    // ends.
    EXPECT_TRUE(xml.contains(QStringLiteral("<tol>20240201</tol>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<ig>20240229</ig>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("2408A")));
    // Keeps a copy for viewing when the variable names a folder, under a name without accents.
    // QFile::copy does not replace an existing file, so an older sample stays.
    if (const QString samples = qEnvironmentVariable("ZRK_WINDOW_SAMPLES"); !samples.isEmpty())
        QFile::copy(saved, QDir(samples).filePath(QStringLiteral("bevallas_202402_H.xml")));
}

TEST_F(WindowsTest, TheCheckStepWritesItsErrorList)
{
    addPerson({1, QStringLiteral("Kiss Anna")});
    sheetRow(1, 2024, 3, 512, {{3, 5}});
    Tf08ossz_csik window(context());
    window.Init(runRow(2024, 3, 3));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ellenőr"));
    // Called directly on a window that was not shown: the check needs neither a visible window nor
    // a driver.
    window.Button1Click();
    // Fatal, since without a list id the count below would be asked for a list that does not
    // exist.
    ASSERT_GT(window.checkListId(), 0);
    EXPECT_EQ(instanceCount(
                  QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = %1").arg(window.checkListId())),
              1); // no field map of 2024
    // The step opens a report preview as a window of its own, which would outlive this test. It is
    // found by class name, so its header is not needed, and the list is a copy that closing does
    // not disturb.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("platform::ReportPreview"))
            top->close();
}

class PickerTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // 2024 appears twice and ahead of 2023, so the picker must drop the repetition and sort
        // the years.
        instanceSql(
            QStringLiteral("INSERT INTO zrk_0608_b (ev, sor) VALUES (2024, 301), (2023, 301), (2024, 512)"));
        // These years do not overlap with those of the catalogue, so the entries show which table
        // a kind reads.
        instanceSql(QStringLiteral("INSERT INTO zrk_pftet (id, ev, ho) VALUES (1, 2021, 1), (2, 2022, 5)"));
    }
    QStringList entries(const QString& name)
    {
        QStringList texts;
        auto& box = driver.get<QComboBox>(name);
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }
    // Constructed before SetUp has run, which works because the year lists are read in Init and
    // not in the constructor. The base class members its context points to exist by then.
    Tf08datum picker{context()};
    // Has to follow the picker, since it is initialised with it.
    WindowDriver driver{picker};
};

TEST_F(PickerTest, KindsListTheirYearsAndPeriodsWithThePreselections)
{
    picker.Init(2024, 7, 1);
    driver.show();
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Dátum"));
    EXPECT_EQ(entries(QStringLiteral("cbEv")), (QStringList{QStringLiteral("2023"), QStringLiteral("2024")}));
    EXPECT_EQ(driver.text(QStringLiteral("cbEv")), QStringLiteral("2024"));
    EXPECT_EQ(entries(QStringLiteral("cbHo")).size(), 12);
    EXPECT_EQ(driver.text(QStringLiteral("cbHo")), QStringLiteral("Július"));
    testsupport::saveWindowSample(picker, QStringLiteral("Tf08datum"));
    driver.press(QStringLiteral("bRendben"));
    int year = 0;
    int period = 0;
    // Returns the choice through its two arguments, which start at 0 so that a call without effect
    // would be noticed.
    picker.GetPeriod(year, period);
    EXPECT_EQ(std::pair(year, period), std::pair(2024, 7));
    EXPECT_TRUE(picker.Confirmed());

    // A year not in the list opens on the earliest, a month outside 1..12 on January.
    for (int month : {0, 13}) {
        // 0 and 13 are the nearest values outside the range on either side, and 2030 lies after
        // every listed year, yet the earliest is chosen and not the closest.
        picker.Init(2030, month, 1);
        EXPECT_EQ(driver.text(QStringLiteral("cbEv")), QStringLiteral("2023"));
        EXPECT_EQ(driver.text(QStringLiteral("cbHo")), QStringLiteral("Január"));
    }
    // Kind 0: the posting items' years and the fourth quarter, whatever the caller passes.
    picker.Init(2022, 1, 0);
    EXPECT_EQ(entries(QStringLiteral("cbEv")), (QStringList{QStringLiteral("2021"), QStringLiteral("2022")}));
    EXPECT_EQ(entries(QStringLiteral("cbHo")).first(), QStringLiteral("1. negyedév"));
    EXPECT_EQ(driver.text(QStringLiteral("cbHo")), QStringLiteral("4. negyedév"));
    driver.show();
    driver.press(QStringLiteral("bRendben"));
    picker.GetPeriod(year, period);
    // For kind 0 the period is the number of the quarter, so 4 here does not mean April.
    EXPECT_EQ(std::pair(year, period), std::pair(2022, 4));
    // Kind 2: the posting items' years with the months.
    picker.Init(2021, 5, 2);
    EXPECT_EQ(entries(QStringLiteral("cbEv")), (QStringList{QStringLiteral("2021"), QStringLiteral("2022")}));
    EXPECT_EQ(driver.text(QStringLiteral("cbHo")), QStringLiteral("Május"));
}

TEST_F(PickerTest, ACancelledChoiceIsNotConfirmedAndKeepsTheStoredOne)
{
    // Right after start-up: nothing confirmed, year 0 and period 0.
    whenModalOpens([](QWidget& modal) { WindowDriver(modal).press(QStringLiteral("bMegsem")); });
    // Blocks until the window closes, which is why the reaction is set up in the line before.
    PeriodChoice choice = picker.choosePeriod(2024, 3, 1);
    EXPECT_FALSE(choice.confirmed);
    // The 2024 and 3 passed in are mere preselections. After a cancel they must not come back as
    // if they had been chosen.
    EXPECT_EQ(std::pair(choice.year, choice.period), std::pair(0, 0));

    whenModalOpens([](QWidget& modal) {
        WindowDriver d(modal);
        // Changes the month and leaves the year, so the result mixes both sources: 2023 from the
        // preselection and 10 from the pick.
        d.pick(QStringLiteral("cbHo"), QStringLiteral("Október"));
        d.press(QStringLiteral("bRendben"));
    });
    choice = picker.choosePeriod(2023, 3, 1);
    EXPECT_TRUE(choice.confirmed);
    EXPECT_EQ(std::pair(choice.year, choice.period), std::pair(2023, 10));

    // Another caller cancels: not confirmed, so it keeps its own period.
    whenModalOpens([](QWidget& modal) { modal.close(); });
    choice = picker.choosePeriod(2024, 5, 1);
    // Closing the window counts as a cancel just like bMegsem, and the confirmation of the
    // previous choice must not carry over.
    EXPECT_FALSE(choice.confirmed);
    EXPECT_FALSE(picker.Confirmed());
}

TEST_F(PickerTest, RendbenOnAnEmptyYearListIsRefusedAndTheWindowStaysOpen)
{
    // Kind 2 takes its years from this table, so cbEv is empty although the catalogue still has
    // years.
    instanceSql(QStringLiteral("DELETE FROM zrk_pftet"));
    picker.Init(2024, 3, 2);
    driver.show();
    driver.press(QStringLiteral("bRendben"));
    EXPECT_EQ(dialogs.texts(platform::DialogKind::Warning).size(), 1);
    // Staying open lets the clerk read the warning and leave by bMegsem, without a year of 0 being
    // handed to the caller as confirmed.
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.Confirmed());
    driver.press(QStringLiteral("bMegsem"));
    EXPECT_FALSE(picker.isVisible());
}

} // namespace
