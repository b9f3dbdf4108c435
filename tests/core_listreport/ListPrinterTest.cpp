// The printer of a kept list and "Lista indul" on a real database: the choices kept under the data
// module's next id on the instance connection, the start-up list's printer preferred to a new one, and
// no preview for a list with nothing to print.
#include "core/listreport/ListPrinter.h"

#include "platform/data/DbError.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report_ui/ReportPreview.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the printers of the test were asked for.
struct Calls {
    QList<int> listIds;
    platform::Connection* connection = nullptr;
};
Calls* calls = nullptr;

// A one-page document per list id, none for id 0.
std::optional<platform::ReportDocument> onePage(platform::Connection& db, int listId)
{
    calls->listIds << listId;
    calls->connection = &db;
    if (listId == 0)
        return std::nullopt;
    platform::ReportDocument document;
    document.pages.resize(1);
    return document;
}

} // namespace

class TestListPrinter : public ListPrinter {
    Q_OBJECT
public:
    explicit TestListPrinter(const WindowContext& context = {}, QWidget* parent = nullptr)
        : ListPrinter(QStringLiteral("TestListPrinter"), context, onePage, parent)
    {
    }
};

namespace {

class ListPrinterTest : public testsupport::SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        calls = &made;
    }
    void TearDown() override
    {
        calls = nullptr;
        SessionFixture::TearDown();
    }

    Calls made;
};

TEST_F(ListPrinterTest, TheChoicesAreKeptUnderTheNextIdOnTheInstanceConnection)
{
    platform::Connection* keptOn = nullptr;
    int keptId = 0;
    const int id = ListPrinter::keepUnderNewId(windowContext(), [&](platform::Connection& db, int listId) {
        keptOn = &db;
        keptId = listId;
    });
    EXPECT_GT(id, 0);
    EXPECT_EQ(keptId, id);
    EXPECT_EQ(keptOn, &dm().adoPeldany);
    EXPECT_GT(ListPrinter::keepUnderNewId(windowContext(), [](platform::Connection&, int) {}), id);

    try {
        ListPrinter::keepUnderNewId(
            WindowContext{}, [](platform::Connection&, int) {},
            QStringLiteral("A listához nincs adatkapcsolat."));
        FAIL() << "kept without a connection";
    } catch (const platform::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A listához nincs adatkapcsolat."));
    }
}

TEST_F(ListPrinterTest, ThePrinterPreviewsTheListsPagesAndNothingForAnEmptyList)
{
    TestListPrinter printer(windowContext());
    EXPECT_EQ(printer.objectName(), QStringLiteral("TestListPrinter"));
    std::unique_ptr<platform::ReportPreview> preview(printer.preview(41));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->pageCount(), 1);
    EXPECT_EQ(made.connection, &dm().adoPeldany);
    EXPECT_EQ(printer.preview(0), nullptr);
    EXPECT_EQ(made.listIds, (QList<int>{41, 0}));

    TestListPrinter unconnected;
    try {
        unconnected.preview(41);
        FAIL() << "printed without a connection";
    } catch (const platform::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A lista nem nyomtatható: nincs adatkapcsolat."));
    }
}

TEST_F(ListPrinterTest, TheStartUpListsPrinterIsUsedAndOtherwiseOneOfItsOwn)
{
    TestListPrinter listed(windowContext());
    int asked = 0;
    WindowContext withList = windowContext();
    withList.windows = [&](const QString& className) -> QWidget* {
        ++asked;
        return className == QStringLiteral("TestListPrinter") ? &listed : nullptr;
    };
    std::unique_ptr<platform::ReportPreview> first(ListPrinter::show<TestListPrinter>(withList, 7));
    ASSERT_TRUE(first);
    EXPECT_EQ(asked, 1);

    // Without the start-up list a printer made for the call prints the same.
    std::unique_ptr<platform::ReportPreview> second(ListPrinter::show<TestListPrinter>(windowContext(), 8));
    ASSERT_TRUE(second);
    EXPECT_EQ(made.listIds, (QList<int>{7, 8}));
}

} // namespace

#include "ListPrinterTest.moc"
