// The summaries and statistics dialog and the statistics viewer, driven through their controls.
#include "queries/summaries/TfOsszesito.h"
#include "queries/summaries/TfStat_havi_ana.h"
#include "tests/queries_summaries/SummaryFixture.h"
#include "tests/support_ui/WindowDriver.h"
#include "tests/support_ui/WindowSample.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::WindowDriver;

// Every test opens TfOsszesito in a mode given by one letter, works its controls by object name
// through a WindowDriver, and reads the result from the grid, the labels or the scripted dialogs.
class SummaryDialog : public summarytest::SummaryFixture {
protected:
    void TearDown() override
    {
        // The driver was built on *window, so it goes first; both are gone before the base fixture
        // tears down what windowContext() supplied.
        driver.reset();
        window.reset();
        SummaryFixture::TearDown();
    }
    void open(QChar mode)
    {
        window = std::make_unique<TfOsszesito>(windowContext());
        // Init chooses the mode before the window is shown, so the checks that follow see the
        // controls already arranged for that mode.
        window->Init(mode);
        driver = std::make_unique<WindowDriver>(*window);
        driver->show();
    }
    // Returns the first column from top to bottom, so comparisons with the result also check the
    // row order. Each row needs an item in column 0, because QTableWidget::item returns null for a
    // cell that was never set.
    QStringList gridNumbers(const QString& grid = QStringLiteral("dbgJt"))
    {
        auto& table = driver->get<QTableWidget>(grid);
        QStringList numbers;
        for (int row = 0; row < table.rowCount(); ++row)
            numbers << table.item(row, 0)->text();
        return numbers;
    }
    QString current(const QString& combo) { return driver->get<QComboBox>(combo).currentText(); }

    // Declared before the driver: members are destroyed in reverse order, so the driver would
    // still go before its window without TearDown.
    std::unique_ptr<TfOsszesito> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(SummaryDialog, TheMonthlySummaryOpensOnTheMonthBeforeThePeriodAndKeepsTheEndAfterTheStart)
{
    open(u'O');
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Bérösszesítő"));
    EXPECT_EQ(driver->text(QStringLiteral("lCim")), QStringLiteral("Havi összesítő"));
    EXPECT_EQ(driver->text(QStringLiteral("lIdoszak")), QStringLiteral("Időszak kezdete:"));
    EXPECT_EQ(current(QStringLiteral("cbIdoszak")), QStringLiteral("2024  2 február"));
    EXPECT_EQ(current(QStringLiteral("cbIdoszakig")), QStringLiteral("2024  2 február"));
    EXPECT_EQ(current(QStringLiteral("cbSzervtol")), QStringLiteral("1 Bérügy"));
    EXPECT_EQ(current(QStringLiteral("cbKifhig")), QStringLiteral("2 Győri telephely"));
    // Without PWLI_HAVI_SZEMELYRE the person page stays away and the bounds cover everyone.
    EXPECT_FALSE(driver->get<QTabWidget>(QStringLiteral("PageControl1")).isTabVisible(2));
    EXPECT_EQ(gridNumbers(), (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("dbgJt")).toolTip(),
              QStringLiteral("3 kiválasztott dolgozó"));

    // November 2023 lies before the start, February 2024, so the window puts the end back to the
    // start month instead of accepting the choice.
    driver->pick(QStringLiteral("cbIdoszakig"), QStringLiteral("2023 11 november"));
    EXPECT_EQ(current(QStringLiteral("cbIdoszakig")), QStringLiteral("2024  2 február"));
    // Moving the start back to January leaves the range January to February in order, so the end
    // stays as it is.
    driver->pick(QStringLiteral("cbIdoszak"), QStringLiteral("2024  1 január"));
    EXPECT_EQ(current(QStringLiteral("cbIdoszakig")), QStringLiteral("2024  2 február"));
    // The start now passes the end (March after February), so the end is pulled up to March.
    // Nobody is listed for that month, which is why the grid becomes empty.
    driver->pick(QStringLiteral("cbIdoszak"), QStringLiteral("2024  3 március"));
    EXPECT_EQ(current(QStringLiteral("cbIdoszakig")), QStringLiteral("2024  3 március"));
    EXPECT_TRUE(gridNumbers().isEmpty());
    testsupport::saveWindowSample(*window, QStringLiteral("TfOsszesito_O"));
}

TEST_F(SummaryDialog, RangesOutOfOrderHideTheRunAndTheModesShowTheirControls)
{
    open(u'O');
    // Raising the lower bound to 2 drops persons 10 and 30 from the three listed at opening.
    driver->pick(QStringLiteral("cbSzervtol"), QStringLiteral("2 Gyártás és karbantartás"));
    EXPECT_EQ(gridNumbers(), QStringList{QStringLiteral("20")});
    // The upper bound 1 is now below the lower bound 2. Unlike the month lists, these lists are
    // not corrected: the panel pnlOk disappears until the order is right again.
    driver->pick(QStringLiteral("cbSzervig"), QStringLiteral("1 Bérügy"));
    EXPECT_FALSE(driver->isShown(QStringLiteral("pnlOk")));
    // Equal bounds, 2 to 2, count as a valid range and bring the panel back.
    driver->pick(QStringLiteral("cbSzervig"), QStringLiteral("2 Gyártás és karbantartás"));
    EXPECT_TRUE(driver->isShown(QStringLiteral("pnlOk")));

    // The student wage table lists the pay point chosen in its one list.
    open(u'B');
    EXPECT_FALSE(driver->isShown(QStringLiteral("cbSzervtol")));
    EXPECT_FALSE(driver->isShown(QStringLiteral("cbKifhig")));
    EXPECT_FALSE(driver->isShown(QStringLiteral("cbIdoszakig")));
    // The list starts on a pay point with persons 10 and 20; choosing the second one replaces them
    // with 30, so the single list selects one pay point and not a lower bound.
    EXPECT_EQ(gridNumbers(), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    driver->pick(QStringLiteral("cbKifhtol"), QStringLiteral("2 Győri telephely"));
    EXPECT_EQ(gridNumbers(), QStringList{QStringLiteral("30")});

    // The time-data analytics has no run: "Lista indul" cannot be pressed.
    open(u'i');
    EXPECT_EQ(driver->text(QStringLiteral("lCim")), QStringLiteral("Időadat analitika"));
    EXPECT_FALSE(driver->get<QPushButton>(QStringLiteral("btnOkKifh")).isEnabled());
    EXPECT_TRUE(driver->get<QTabWidget>(QStringLiteral("PageControl1")).isTabVisible(3));
    EXPECT_FALSE(driver->isShown(QStringLiteral("bAnalitika")));

    open(u'S');
    // The button is hidden in mode 'i' and shown in mode 'S', so its visibility depends on the
    // mode and not on the data.
    EXPECT_TRUE(driver->isShown(QStringLiteral("bAnalitika")));
    EXPECT_FALSE(driver->isShown(QStringLiteral("cbIdoszakig")));
}

TEST_F(SummaryDialog, TheAnalyticsShowOnlyThoseWhoLeftOrStayedByTheCutOff)
{
    // Stored before the window is opened, because the tab is checked straight after Init. The
    // first test shows the same tab hidden without this setting.
    dm().StoreSetting(QStringLiteral("PWLI_HAVI_SZEMELYRE"), QStringLiteral("C"), QStringLiteral("I"), 1);
    open(u'j');
    EXPECT_TRUE(driver->get<QTabWidget>(QStringLiteral("PageControl1")).isTabVisible(2));
    // The cut-off is yesterday, 2024-03-04: the third person left on 2024-02-10.
    EXPECT_EQ(gridNumbers(), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(3);
    // One press turns the filter round. Persons 10 and 20 were listed as still employed at the
    // cut-off; now only 30 remains, whose leaving date 2024-02-10 is before 2024-03-04.
    driver->press(QStringLiteral("bIrany"));
    EXPECT_EQ(driver->text(QStringLiteral("bIrany")), QStringLiteral("Napig kiléptek"));
    EXPECT_EQ(gridNumbers(), QStringList{QStringLiteral("30")});
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(2);
    // A blank upper bound is not read as "no limit": it selects nobody, and the tooltip changes
    // from a head count to a text whose trailing blank is part of the comparison.
    driver->type(QStringLiteral("cbSzemIg"), QString());
    EXPECT_TRUE(gridNumbers().isEmpty());
    EXPECT_EQ(driver->get<QTableWidget>(QStringLiteral("dbgJt")).toolTip(),
              QStringLiteral("Előkészületben "));
}

TEST_F(SummaryDialog, ABlankPersonBoundIsRefusedAndTheDialogStaysOpen)
{
    open(u'v');
    driver->get<QTabWidget>(QStringLiteral("PageControl1")).setCurrentIndex(2);
    // Only the lower bound is emptied, so the message has to name that field.
    driver->type(QStringLiteral("cbSzemTol"), QString());
    driver->press(QStringLiteral("btnOkKifh"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("A(z) „Dolgozó (-tól)” mező üres: adjon meg egy személyi számot.")});
    EXPECT_TRUE(window->isVisible());
    // The refusal comes before any list is made, so no list id is recorded. A cancelled export, in
    // contrast, closes its window.
    EXPECT_FALSE(window->lastListId());
}

TEST_F(SummaryDialog, TheWageDataExportWritesTheChosenFileAndNothingWhenCancelled)
{
    open(u'e');
    EXPECT_FALSE(driver->isShown(QStringLiteral("cbSzervtol")));
    driver->pick(QStringLiteral("cbIdoszak"), QStringLiteral("2024  1 január"));
    driver->pick(QStringLiteral("cbIdoszakig"), QStringLiteral("2024  2 február"));
    // The directory and its files are removed when this object goes out of scope, so the exported
    // file has to be read within the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("éves.txt"));
    // The answer must be in place before the press, since the save dialog is asked for while the
    // button's click is handled.
    dialogs.choosePath(path);
    driver->press(QStringLiteral("btnOkKifh"));
    EXPECT_FALSE(window->isVisible());
    QFile written(path);
    // Both opens are asserted because readAll on an unopened file returns an empty array: two
    // failures would compare as equal.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile golden(QStringLiteral(SUMMARY_GOLDEN_DIR "/beradatok.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Neither file is opened in text mode, so the comparison is byte for byte and covers the
    // encoding and the line endings too.
    EXPECT_EQ(written.readAll(), golden.readAll());
    ASSERT_EQ(dialogs.count(platform::DialogKind::SaveFile), 1);

    // No path is scripted for this second run, which makes the save dialog return as cancelled.
    open(u'e');
    driver->press(QStringLiteral("btnOkKifh")); // the save dialog is cancelled
    EXPECT_EQ(dir.path(), QFileInfo(path).absolutePath());
    // The one file is the export of the first run; the cancelled run added none. It also closes
    // the window without a message.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SummaryDialog, TheViewerShowsEachPersonsSumsAndTheLaterFormsPageEmpty)
{
    open(u'S');
    // The run has to come before viewer.Init below, which asks for the same year, month and mode
    // and shows the sums collected here.
    driver->press(QStringLiteral("btnOkKifh")); // collects February; the preview opens beside
    TfStat_havi_ana viewer(windowContext());
    viewer.Init(2024, 2, u'S');
    WindowDriver view(viewer);
    view.show();
    auto& grid = view.get<QTableWidget>(QStringLiteral("dbgSzemely"));
    // Asserted, because selecting row 2 further down needs a third person.
    ASSERT_EQ(grid.rowCount(), 3);
    // Nothing has been selected yet: the viewer shows the first row's person by itself. The
    // expected numbers carry a leading blank, a decimal comma and a blank between thousands, as in
    // " 520 000".
    EXPECT_EQ(view.text(QStringLiteral("lNev")), QStringLiteral("Ábel Éva  (10)"));
    EXPECT_EQ(view.text(QStringLiteral("l02a")), QStringLiteral(" 1,00"));
    EXPECT_EQ(view.text(QStringLiteral("l02c")), QStringLiteral(" 520 000"));
    EXPECT_EQ(view.text(QStringLiteral("l10a")), QStringLiteral(" 16,00"));
    EXPECT_EQ(view.text(QStringLiteral("l12a")), QStringLiteral(" 2,50"));
    EXPECT_EQ(view.text(QStringLiteral("lNap")), QStringLiteral(" 29"));
    EXPECT_EQ(view.text(QStringLiteral("lFeor")), QStringLiteral("2511"));
    // Moving the current cell is enough to refill the labels with the third person, who left on
    // 2024.02.10.
    grid.setCurrentCell(2, 0);
    EXPECT_EQ(view.text(QStringLiteral("lKilep")), QStringLiteral("2024.02.10"));
    EXPECT_EQ(view.text(QStringLiteral("l06a")), QStringLiteral(" 0,34"));
    EXPECT_EQ(view.text(QStringLiteral("l06b")), QStringLiteral(" 0"));
    testsupport::saveWindowSample(viewer, QStringLiteral("TfStat_havi_ana"));

    // The same viewer is initialised again, so rows and labels from mode 'S' must be cleared. The
    // reference grid was taken before this call and relies on Init keeping the same table widget.
    viewer.Init(2024, 2, u'T');
    EXPECT_EQ(view.get<QTabWidget>(QStringLiteral("PageControl1")).currentIndex(), 1);
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_FALSE(view.get<QTabWidget>(QStringLiteral("PageControl1")).widget(1)->isEnabled());
    EXPECT_EQ(view.text(QStringLiteral("l02a")), QString());
}

} // namespace
