// The list-report shell on computed pages: the layout of the code run over the report's data, the
// program's clock as the run's time, and nothing to print for an unknown code or an empty list.
#include "core/listreport/ListReport.h"

#include "platform/clock/Clock.h"
#include "platform/report/TextMeasurer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both layouts sit in one book and share the "persons" data set. Layout A leaves 60 - 2*10 = 40 mm
// between the margins; its 10 mm header and 5 mm footer take 15, so 25 mm remain, which is five
// rows of 5 mm. Changing any of these heights moves the page break the first test expects.
const QByteArray twoLayouts = R"(<reports>
  <layout code="A"><report name="a">
    <page width="100" height="60" margins="10"/>
    <pageHeader height="10"><text width="80" height="5">[$company1] [Date] [Time]</text></pageHeader>
    <data dataset="persons"><row height="5"><text width="80">[szemely] [nev]</text></row></data>
    <pageFooter height="5"><text width="80" height="5">[Page#]/[TotalPages#]</text></pageFooter>
  </report></layout>
  <layout code="B"><report name="b">
    <page width="100" height="60" margins="10"/>
    <title height="5"><text width="80" height="5">Névsor</text></title>
    <data dataset="persons"><row height="5"><text width="80">[nev]</text></row></data>
  </report></layout>
</reports>)";

// A count of 0 still registers "persons", only without rows. That differs from data that has no
// such data set at all, and the tests below use both.
platform::ReportData persons(int count)
{
    auto rows = std::make_shared<platform::MemoryDataSet>(
        QStringList{QStringLiteral("szemely"), QStringLiteral("nev")});
    // The number and the name differ on purpose, so a swapped column shows: i = 3 gives 30 and
    // "Dolgozó 3".
    for (int i = 1; i <= count; ++i)
        rows->addRow({i * 10, QStringLiteral("Dolgozó %1").arg(i)});
    platform::ReportData data;
    data.addDataSet(QStringLiteral("persons"), rows);
    data.setVariable(QStringLiteral("company1"), QStringLiteral("Árvíztűrő Kft."));
    return data;
}

// Joins the texts of all pages in page order. The page boundaries are lost, so a test that cares
// where a page ends has to look at the pages themselves.
QStringList texts(const platform::ReportDocument& document)
{
    QStringList all;
    for (const platform::ReportPage& page : document.pages)
        all << page.texts();
    return all;
}

class ListReportTest : public ::testing::Test {
protected:
    // The options carry a pointer to the fixture's measurer, so they must not outlive the test.
    // The moment is left unset here, which makes the run take its time from the clock.
    platform::ReportRunOptions fixedPitch() const
    {
        platform::ReportRunOptions options;
        options.measurer = &measurer;
        return options;
    }

    platform::FixedPitchMeasurer measurer;
    // Holds the program's time still for as long as the test object lives; the heading "2024.03.05
    // 10:30:00" depends on it.
    platform::ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 30))};
    // The second argument names the data set that must have rows before anything is printed.
    ListReport report{platform::LayoutBook::fromXml(twoLayouts), QStringLiteral("persons")};
};

TEST_F(ListReportTest, TheCodesLayoutRunsOverTheDataAtTheProgramsTime)
{
    // 25 mm of body per page: five persons, then the other two on a second page.
    const std::optional<platform::ReportDocument> document =
        report.build(QStringLiteral("A"), persons(7), fixedPitch());
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pageCount(), 2);
    // The header is repeated on each page with the same time, and the footer's "1/2" shows that
    // the total is already known on the first page.
    const QString heading = QStringLiteral("Árvíztűrő Kft. 2024.03.05 10:30:00");
    EXPECT_EQ(document->pages[0].texts(),
              (QStringList{heading, QStringLiteral("10 Dolgozó 1"), QStringLiteral("20 Dolgozó 2"),
                           QStringLiteral("30 Dolgozó 3"), QStringLiteral("40 Dolgozó 4"),
                           QStringLiteral("50 Dolgozó 5"), QStringLiteral("1/2")}));
    EXPECT_EQ(document->pages[1].texts(),
              (QStringList{heading, QStringLiteral("60 Dolgozó 6"), QStringLiteral("70 Dolgozó 7"),
                           QStringLiteral("2/2")}));

    // The same report object serves another code. Layout B has no header or footer, so only the
    // title and the names come out.
    const std::optional<platform::ReportDocument> names =
        report.build(QStringLiteral("B"), persons(2), fixedPitch());
    ASSERT_TRUE(names);
    EXPECT_EQ(texts(*names), (QStringList{QStringLiteral("Névsor"), QStringLiteral("Dolgozó 1"),
                                          QStringLiteral("Dolgozó 2")}));
}

TEST_F(ListReportTest, AGivenMomentStandsBeforeTheClock)
{
    platform::ReportRunOptions options = fixedPitch();
    // The seconds are not zero, so the heading also proves that they are taken from the given
    // moment.
    options.now = QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58));
    const std::optional<platform::ReportDocument> document =
        report.build(QStringLiteral("A"), persons(1), options);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pages[0].texts().first(), QStringLiteral("Árvíztűrő Kft. 2023.12.31 23:59:58"));
}

TEST_F(ListReportTest, AnUnknownCodeOrAnEmptyListPrintsNothing)
{
    // Codes are matched with their case: "a" finds no layout although the book has "A" and there
    // are rows to print.
    EXPECT_FALSE(report.build(QStringLiteral("a"), persons(3), fixedPitch()));
    EXPECT_FALSE(report.build(QStringLiteral("A"), persons(0), fixedPitch()));
    // Data without the required data set counts as an empty list, not as an error.
    platform::ReportData without;
    without.setVariable(QStringLiteral("company1"), QString());
    EXPECT_FALSE(report.build(QStringLiteral("A"), without, fixedPitch()));

    // A shell that requires no data set prints an empty list: the page header and footer alone.
    const ListReport always(platform::LayoutBook::fromXml(twoLayouts), QString());
    const std::optional<platform::ReportDocument> empty =
        always.build(QStringLiteral("A"), persons(0), fixedPitch());
    ASSERT_TRUE(empty);
    EXPECT_EQ(texts(*empty),
              (QStringList{QStringLiteral("Árvíztűrő Kft. 2024.03.05 10:30:00"), QStringLiteral("1/1")}));
}

// This constructor takes a template name instead of a parsed book, so the test needs the program's
// own report files to be reachable when it runs.
TEST(ListReportFiles, ThePrintersTemplateFileIsReadFromTheProgramsReports)
{
    const ListReport report(QStringLiteral("TfJtlista_rep"));
    EXPECT_EQ(report.layouts().codes(), QStringList{QStringLiteral("J")});
}

} // namespace
