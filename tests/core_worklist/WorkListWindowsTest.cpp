/*
 * Drives the work-list windows as a user would, on lists written to the test database. One test
 * hands a built document to the viewer and works its buttons, zoom and print click; the others let
 * the two printer classes open a preview and inspect it. The open-window counter is shared between
 * tests, so SetUp resets it after the session is ready.
 */
#include "WorkListTestBed.h"

#include "core/worklist/TfJcAnal_rep.h"
#include "core/worklist/TfSzt1_rep.h"
#include "core/worklist/Tfr3megnez.h"
#include "core/worklist/WorkListReport.h"
#include "platform/report_ui/ReportPageView.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/OpenWindowCounter.h"
#include "tests/support_ui/WindowDriver.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

class WorkListWindows : public WorkListTestBed {
protected:
    void SetUp() override
    {
        WorkListTestBed::SetUp();
        platform::OpenWindowCounter::reset();
    }

    // A pay-element list of three pages.
    void seedLongList(int listId)
    {
        // The rows have no n1 and share n0. The tests rely on 120 of them filling exactly three
        // pages.
        for (int i = 1; i <= 120; ++i)
            wlist(listId, i, {{"n0", 100}, {"szemely", i}, {"nev", QStringLiteral("Dolgozó %1").arg(i)}});
    }

    static int openPreviews()
    {
        int count = 0;
        // Visibility is tested as well, because a closed window can remain among the top-level
        // widgets until it is deleted.
        for (QWidget* w : QApplication::topLevelWidgets())
            count += qobject_cast<platform::ReportPreview*>(w) && w->isVisible() ? 1 : 0;
        return count;
    }
};

TEST_F(WorkListWindows, ViewerStepsThroughThePagesZoomsAndPrintsOnAClick)
{
    seedLongList(800);
    std::optional<platform::ReportDocument> document =
        WorkListReport::build(dm().adoPeldany, 800, u'J', options());
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->pageCount(), 3);

    Tfr3megnez viewer;
    // The document is moved into the viewer, so it may not be read after this call.
    viewer.Init(std::move(*document));
    QTemporaryDir dir;
    int printRequests = 0;
    // Takes the place of the print dialog: returning true lets printing go on, and PDF output into
    // the temporary folder needs no real printer. The range is expected to be set before the
    // chooser runs, hence toPage() is already 3.
    viewer.setPrinterChooser([&](QPrinter& printer, QWidget*) {
        ++printRequests;
        EXPECT_EQ(printer.toPage(), 3);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("lista.pdf")));
        return true;
    });
    WindowDriver driver(viewer);
    driver.show();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("ZRK_Lista"));
    EXPECT_EQ(driver.text(QStringLiteral("btnKovetkezo")), QStringLiteral("Következő"));
    EXPECT_EQ(platform::OpenWindowCounter::count(), 1);

    auto& page = driver.get<platform::ReportPageView>(QStringLiteral("imgOldal"));
    // Page indexes start at 0, so the three pages are 0 to 2. Stepping back from 0 or forward from
    // 2 leaves the page as it is.
    EXPECT_EQ(page.page(), 0);
    driver.press(QStringLiteral("btnElozo"));
    EXPECT_EQ(page.page(), 0);
    driver.press(QStringLiteral("btnKovetkezo"));
    driver.press(QStringLiteral("btnKovetkezo"));
    EXPECT_EQ(page.page(), 2);
    driver.press(QStringLiteral("btnKovetkezo"));
    EXPECT_EQ(page.page(), 2);
    driver.press(QStringLiteral("btnElozo"));
    EXPECT_EQ(page.page(), 1);

    const QSize size = page.size();
    driver.press(QStringLiteral("btnKisebb"));
    EXPECT_DOUBLE_EQ(page.zoom(), 0.9);
    // Widths are whole pixels, so a difference of up to two is accepted.
    EXPECT_NEAR(page.width(), size.width() * 0.9, 2);
    driver.press(QStringLiteral("btnNagyobb"));
    // The steps are not inverse: one down and one up gives 0.9 * 1.11 = 0.999, not 1.
    EXPECT_DOUBLE_EQ(page.zoom(), 0.9 * 1.11);
    // A hundred steps of 1.11 would go far past the limit, so the zoom must stop exactly at
    // MaxZoom.
    for (int i = 0; i < 100; ++i)
        driver.press(QStringLiteral("btnNagyobb"));
    EXPECT_DOUBLE_EQ(page.zoom(), Tfr3megnez::MaxZoom);

    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(printRequests, 1);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("lista.pdf"))).size(), 0);

    EXPECT_TRUE(driver.close());
    EXPECT_EQ(platform::OpenWindowCounter::count(), 0);
}

TEST_F(WorkListWindows, ListPrinterShowsThePreviewOfAKnownCodeOnly)
{
    seedLongList(800);
    TfJcAnal_rep printer{windowContext()};
    // An unknown code must give a null pointer and also leave no window behind.
    EXPECT_EQ(printer.PrintWorkList(800, u'X'), nullptr);
    EXPECT_EQ(openPreviews(), 0);

    QPointer<platform::ReportPreview> preview = printer.PrintWorkList(800, u'J');
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Jogcím analitika"));
    EXPECT_EQ(preview->pageCount(), 3);
    preview->close();
    // No event loop runs here, so the deletion posted by close() has to be delivered by hand
    // before the QPointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());
}

TEST_F(WorkListWindows, PersonPrinterShowsThePreview)
{
    wlist(800, 1, {{"szem_id", 1}, {"szemely", 1}, {"nev", "Első Ede"}, {"ch0", "sor"}});
    TfSzt1_rep printer{windowContext()};
    QPointer<platform::ReportPreview> preview = printer.PrintPersonDocuments(800, 1, u'?');
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview->pageCount(), 1);
    EXPECT_TRUE(preview->document().pages[0].texts().contains(QStringLiteral("Első Ede")));
    preview->close();
}

} // namespace
