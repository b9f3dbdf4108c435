/*
 * Operates the report preview as a user would and checks page, zoom, exported files and printing.
 * The fixture opens it on a generated three-page document, finds its controls by object name and
 * lets scripted dialogs answer in place of real ones. The last tests open it with showReport above
 * an application-modal window, where input, placement and deletion on closing matter.
 */
#include "platform/report_ui/ReportPreview.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/TextMeasurer.h"
#include "platform/report_ui/ReportPageView.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

using platform::DialogKind;
using platform::ExportFormat;
using platform::ReportPreview;

namespace {

// A page of 100 less two margins of 10 leaves 80, and the header takes 10 of that. The remaining
// 70 holds 14 rows of height 5, so 30 rows fall into 14 + 14 + 2, three pages. The tests below
// rely on that count, and the export test relies on the slash in the report name.
platform::ReportDocument threePages()
{
    auto body = std::make_shared<platform::MemoryDataSet>(QStringList{"n0"});
    for (int i = 1; i <= 30; ++i)
        body->addRow({i});
    platform::ReportData data;
    data.addDataSet(QStringLiteral("body"), body);
    const platform::FixedPitchMeasurer measurer;
    platform::ReportRunOptions options;
    options.measurer = &measurer;
    return platform::ReportEngine::run(platform::ReportTemplate::fromXml(R"(<report name="Próba/lista">
      <page width="100" height="100" margins="10"/>
      <pageHeader height="10"><text>Oldalszám:[Page#] /[TotalPages#]</text></pageHeader>
      <data dataset="body"><row height="5"><text>[n0]</text></row></data>
    </report>)"),
                                       data, options);
}

// Member order matters: dialogs must exist before the override that refers to it, and both before
// the preview. Destruction runs the other way, so the preview goes first.
class ReportPreviewTest : public ::testing::Test {
protected:
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride useDialogs{dialogs};
    QTemporaryDir dir;
    ReportPreview preview{threePages()};

    // findChild gives nullptr for an unknown name or type, and the tests use the result at once,
    // so these names must follow the object names set in the preview.
    template <typename T> T* child(const char* name)
    {
        return preview.findChild<T*>(QString::fromLatin1(name));
    }
    QString pageText() { return child<QLabel>("lblPage")->text(); }
};

// currentPage counts from zero while the label counts from one, so index 1 goes with "2 / 3".
TEST_F(ReportPreviewTest, OpensOnFirstPageAndNavigates)
{
    preview.show();
    ASSERT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.windowTitle(), "Próba/lista");
    EXPECT_EQ(pageText(), "1 / 3");
    EXPECT_FALSE(child<QToolButton>("btnPrevious")->isEnabled());
    child<QToolButton>("btnNext")->click();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(pageText(), "2 / 3");
    child<QToolButton>("btnLast")->click();
    EXPECT_EQ(pageText(), "3 / 3");
    EXPECT_FALSE(child<QToolButton>("btnNext")->isEnabled());
    child<QToolButton>("btnNext")->click(); // disabled: stays
    EXPECT_EQ(preview.currentPage(), 2);
    child<QToolButton>("btnPrevious")->click();
    EXPECT_EQ(preview.currentPage(), 1);
    child<QToolButton>("btnFirst")->click();
    EXPECT_EQ(preview.currentPage(), 0);
}

TEST_F(ReportPreviewTest, ZoomChangesThePageSize)
{
    preview.show();
    auto* view = preview.findChild<platform::ReportPageView*>();
    ASSERT_NE(view, nullptr);
    const QSize before = view->size();
    const double start = preview.zoom();
    child<QToolButton>("btnZoomIn")->click();
    // One step in multiplies the zoom by 1.11 and one step out by 0.9. From 1.0 that is 1.11 after
    // one step in, then 0.8991 after two steps out, which is the 1.11 * 0.81 expected below.
    EXPECT_NEAR(preview.zoom(), start * 1.11, 1e-9);
    EXPECT_GT(view->width(), before.width());
    // The tolerance leaves room for sizes rounded to whole pixels.
    EXPECT_NEAR(double(view->width()) / view->height(), 1.0, 0.01); // a square page stays square
    child<QToolButton>("btnZoomOut")->click();
    child<QToolButton>("btnZoomOut")->click();
    EXPECT_NEAR(preview.zoom(), start * 1.11 * 0.81, 1e-9);
    for (int i = 0; i < 100; ++i)
        preview.zoomOut();
    EXPECT_GT(preview.zoom(), 0.0); // kept at a least zoom
}

TEST_F(ReportPreviewTest, ExportAsksForTheFileAndWritesIt)
{
    // The answer must be queued before the export is triggered, because the dialog is asked for
    // its path during the trigger.
    dialogs.choosePath(dir.filePath("lista")); // no extension given: the format's is added
    QAction* pdf = preview.findChild<QAction*>(QStringLiteral("exportpdf"));
    ASSERT_NE(pdf, nullptr);
    pdf->trigger();
    ASSERT_EQ(dialogs.count(DialogKind::SaveFile), 1);
    // The name offered comes from the report name, with the slash replaced, whereas the file
    // written follows the chosen path: "lista" becomes lista.pdf.
    EXPECT_EQ(dialogs.texts(DialogKind::SaveFile).first(),
              "Próba_lista.pdf"); // offered name without separators
    QFile file(dir.filePath("lista.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// An image file holds one page, so the page number goes in before the extension: lap.bmp leads to
// three files, the last being lap_3.bmp.
TEST_F(ReportPreviewTest, ImageExportWritesEveryPage)
{
    dialogs.choosePath(dir.filePath("lap.bmp"));
    const QStringList files = preview.exportTo(ExportFormat::Bmp);
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(QImageReader(dir.filePath("lap_3.bmp")).size().isValid(), true);
}

// Cancelling also returns an empty list, but it is no error: the dialog was asked once and no
// message follows.
TEST_F(ReportPreviewTest, CancelledChoiceWritesNothing)
{
    EXPECT_TRUE(preview.exportTo(ExportFormat::Xlsx).isEmpty()); // no path queued: cancelled
    EXPECT_EQ(dialogs.count(DialogKind::SaveFile), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The folders in this path do not exist in the temporary directory, so the file cannot be created.
// The empty result equals that of a cancelled export, and only the error message, which names the
// file, tells them apart.
TEST_F(ReportPreviewTest, FailedExportIsReported)
{
    dialogs.choosePath(dir.filePath("nincs/ilyen/lista.rtf"));
    EXPECT_TRUE(preview.exportTo(ExportFormat::Rtf).isEmpty());
    ASSERT_EQ(dialogs.count(DialogKind::Error), 1);
    EXPECT_TRUE(dialogs.messages().first().contains("lista.rtf"));
}

TEST_F(ReportPreviewTest, PrintsThroughTheChosenPrinter)
{
    bool asked = false;
    // The chooser gets the printer with its last page already set to 3. Sending the output to a
    // PDF file lets the test run without a printer. The lambda refers to the local variable asked,
    // so it must not be called once this body has ended.
    preview.setPrinterChooser([&](QPrinter& printer, QWidget*) {
        asked = true;
        EXPECT_EQ(printer.toPage(), 3);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("nyomtatas.pdf"));
        return true;
    });
    child<QToolButton>("btnPrint")->click();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(QFile::exists(dir.filePath("nyomtatas.pdf")));

    // A chooser that returns false stands for a cancelled print dialog, and print reports that by
    // returning false.
    preview.setPrinterChooser([](QPrinter&, QWidget*) { return false; });
    EXPECT_FALSE(preview.print());
}

} // namespace

namespace {

// A modal list window with its buttons at the bottom, as the payment lists window is.
struct ModalCaller {
    // Must stay ahead of button, whose initializer passes this window as parent. The window then
    // owns the button and the layout, so nothing is deleted by hand.
    QDialog window;
    QPushButton* button = new QPushButton(QStringLiteral("Lista indul"), &window);

    ModalCaller()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addStretch();
        layout->addWidget(button);
        // Set before show, because a change of modality on a visible window takes effect only
        // after it is hidden and shown again.
        window.setWindowModality(Qt::ApplicationModal);
        window.setGeometry(120, 140, 420, 360);
        window.show();
    }
    QRect buttonsOnScreen() const { return QRect(button->mapToGlobal(QPoint(0, 0)), button->size()); }
};

TEST(ReportPreviewFromAModalCaller, TakesInputClosesByItsButtonAndLeavesTheCallersButtonsFree)
{
    platform::ScriptedDialogs dialogs;
    platform::DialogsOverride useDialogs{dialogs};
    // Both turns must end alike: with no parent given, or with a hidden one, the preview belongs
    // to the active modal window. Under any other parent that window would block its input.
    for (const bool withParent : {false, true}) {
        ModalCaller caller;
        QWidget hiddenPrinter; // a printer window is never shown itself
        ASSERT_EQ(QApplication::activeModalWidget(), &caller.window);
        // The QPointer turns null when the preview is deleted, which is how the test sees that
        // closing also destroys it.
        QPointer<ReportPreview> preview =
            ReportPreview::showReport(threePages(), withParent ? &hiddenPrinter : nullptr);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->parentWidget(), &caller.window) << withParent;
        // Qt hands input only to the modal window and the windows it holds.
        EXPECT_TRUE(
            caller.window.windowHandle()->isAncestorOf(preview->windowHandle(), QWindow::IncludeTransients));
        // The frame geometry includes title bar and borders, so the whole preview has to stay
        // clear of the caller's button.
        EXPECT_FALSE(preview->frameGeometry().intersects(caller.buttonsOnScreen()));

        QTest::keyClick(preview, Qt::Key_PageDown);
        EXPECT_EQ(preview->currentPage(), 1);
        preview->findChild<QToolButton*>(QStringLiteral("btnClose"))->click();
        // An object passed to deleteLater lives until its event is delivered. No event loop runs
        // at this point, so the test delivers the pending deletions itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(preview) << "closed by its own button while the list stays open";
        EXPECT_TRUE(caller.window.isVisible());
    }
}

// Escape must end in the same deletion as the close button, here with the parent argument left
// out.
TEST(ReportPreviewFromAModalCaller, EscapeClosesIt)
{
    ModalCaller caller;
    QPointer<ReportPreview> preview = ReportPreview::showReport(threePages());
    QTest::keyClick(preview, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(preview);
}

} // namespace
