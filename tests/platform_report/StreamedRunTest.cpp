/*
 * Compares the two ways of running a report: run in one piece, which keeps the whole document, and
 * streamed, which hands each page to a sink. Both results are turned into lines of text by
 * pagesOf(), so breaks, bands, places, fonts and page numbers are compared at once. Fonts need
 * care on the way, because an index has meaning only with the font list that came with it. A
 * separate test covers page footers that show a total.
 */
#include "TestSupport.h"
#include "platform/report/ReportEngine.h"

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

using namespace reporttest;
using platform::ReportData;
using platform::ReportDocument;
using platform::ReportItem;
using platform::ReportPage;

namespace {

// Collects the pages of a streamed run, each item's font resolved to its value (the indices of a
// streamed run may be given in another order).
class CollectingSink : public platform::ReportPageSink {
public:
    void page(const ReportPage& page, const std::vector<platform::ReportFont>& fonts) override
    {
        // The page is copied, because it has to be there for the comparison after the run.
        pages.push_back(page);
        std::vector<platform::ReportFont> used;
        // Indices are resolved at once, against the list passed with this very page. at() throws
        // on an index outside the list instead of reading past it.
        for (const ReportItem& item : page.items)
            used.push_back(fonts.at(static_cast<size_t>(item.font)));
        pageFonts.push_back(used);
    }

    std::vector<ReportPage> pages;
    // Runs parallel to pages: pageFonts[p][i] is the font of pages[p].items[i].
    std::vector<std::vector<platform::ReportFont>> pageFonts;
};

// The item's text goes in first, and the later arg() calls search the string again, so a report
// text compared here must not contain a marker such as %2. Of the font only size and boldness are
// shown.
QString describe(const ReportItem& item, const platform::ReportFont& font)
{
    return QStringLiteral("%1 [%2 %3 %4 %5] %6 %7pt%8 a%9%10")
        .arg(item.text)
        .arg(item.rect.x())
        .arg(item.rect.y())
        .arg(item.rect.width())
        .arg(item.rect.height())
        .arg(item.lines().join(u'/'))
        .arg(font.pointSize)
        .arg(font.bold ? QStringLiteral(" bold") : QString())
        .arg(int(item.alignment))
        .arg(item.showsPageNumber ? QStringLiteral(" #") : QString());
}

// Every page in order: its break, bands and items as painted.
QStringList pagesOf(const std::vector<ReportPage>& pages,
                    const std::function<platform::ReportFont(size_t, const ReportItem&)>& fontOf)
{
    QStringList out;
    for (size_t p = 0; p < pages.size(); ++p) {
        const ReportPage& page = pages[p];
        out << QStringLiteral("page %1%2")
                   .arg(p + 1)
                   .arg(page.forcedBreak ? QStringLiteral(" forced") : QString());
        for (const platform::ReportBand& band : page.bands)
            out << QStringLiteral("  band %1 %2 %3+%4 %5")
                       .arg(int(band.kind))
                       .arg(band.rect.top())
                       .arg(band.firstItem)
                       .arg(band.itemCount)
                       .arg(band.repeated ? QStringLiteral("repeated") : QString());
        // fontOf is called exactly once per item, in page order and then item order. The streamed
        // comparison counts its calls to find the font, so this order must stay.
        for (const ReportItem& item : page.items)
            out << QStringLiteral("    ") + describe(item, fontOf(p, item));
        for (const auto& [item, form] : page.pageNumberForms)
            out << QStringLiteral("  form %1 %2").arg(item).arg(form);
    }
    return out;
}

struct StreamCase {
    const char* name;
    const char* body; // the report inside <report>, after the page setup
};

// Found by googletest through the parameter's namespace; it prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const StreamCase& c, std::ostream* out)
{
    *out << c.name;
}

// The 100 x 100 mm page of the engine tests, its header showing the page of the total.
const char* const Page = R"(
  <page width="100" height="100" margins="10"/>
  <pageHeader height="10"><text width="80" height="5">Oldal [Page#]/[TotalPages#] [persons.nev]</text></pageHeader>
  <pageFooter height="10"><text width="80" height="5">Láb [persons.nev]</text></pageFooter>)";

// The first case has blocks kept together, with person lines and detail headers repeated where a
// block continues. The second starts a page for each person and adds groups, a column header and a
// text that shrinks to fit, whose resulting size shows up in describe().
const StreamCase Cases[] = {
    {"PersonBlocksKeptTogetherAndRepeated", R"(
      <data dataset="persons">
        <row height="5" keepTogether="true" repeat="true"><text>[nev] [Page#]</text></row>
        <data dataset="lines" link="szem_id">
          <header height="5" repeat="true"><text>Tételek</text></header>
          <row height="5"><text width="20" wrap="true">[ch0]</text></row>
          <footer height="5"><text>Összesen: [sum(n)]</text></footer>
        </data>
      </data>
      <summary height="5"><text>Mind: [sum(lines.n)] [count(persons.nev)]</text></summary>)"},
    {"OnePagePerPersonWithGroups", R"(
      <columnHeader height="5"><text>Oszlopfej</text></columnHeader>
      <data dataset="persons">
        <row height="9" keepWithNext="true" newPage="true"><text size="11" style="bold" fit="shrink" wrap="false" width="30">[nev] nagyon hosszú név</text></row>
        <data dataset="lines" link="szem_id">
          <group key="g"><header height="5"><text>Csoport [g]</text></header>
            <footer height="5"><text>[amount(sum(n), 2)]</text></footer></group>
          <row height="5"><text>[Line#]. [ch0]</text></row>
        </data>
      </data>)"},
};

ReportData streamData()
{
    ReportData data;
    data.addDataSet(QStringLiteral("persons"),
                    dataSet({"szem_id", "nev"}, {"1|Ábel", "2|Béla", "3|Cili", "4|Dóra", "5|Ede"}));
    QStringList lines;
    // Lines per person, 52 in all. The 25 of the last person need at least 125 mm, twice the body
    // of a page, so that block has to continue over several pages.
    const int counts[] = {8, 4, 14, 1, 25};
    for (int person = 1; person <= 5; ++person) {
        for (int l = 1; l <= counts[person - 1]; ++l)
            lines << QStringLiteral("%1|%2|sor %1-%3%4|%5")
                         .arg(person)
                         .arg(l / 4)
                         .arg(l)
                         .arg(l % 6 == 0 ? QStringLiteral(" hosszú szöveg ami több sorba törik") : QString())
                         .arg(l * 10 + person);
    }
    data.addDataSet(QStringLiteral("lines"), dataSet({"szem_id", "g", "ch0", "n"}, lines));
    return data;
}

class StreamedRunTest : public ::testing::TestWithParam<StreamCase> {};

// A streamed run sends the pages that run() keeps: same breaks, bands, texts, places and fonts,
// page numbers and totals filled in, repeated headers where a block continues.
TEST_P(StreamedRunTest, SendsThePagesOfTheKeptRun)
{
    const QString xml = QStringLiteral("<report name=\"t\">%1%2</report>").arg(Page, GetParam().body);
    const ReportData data = streamData();
    const ReportDocument kept = layOut(xml, data);
    // Guards the comparison itself: with a single page, breaks and repeated headers would not be
    // tested.
    ASSERT_GT(kept.pageCount(), 3);

    // The options hold only a pointer, so the measurer has to outlive the run. Line breaks follow
    // from the measured widths, so the streamed run must measure as the kept one does.
    static const platform::FixedPitchMeasurer measurer;
    platform::ReportRunOptions options;
    options.now = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0));
    options.measurer = &measurer;
    CollectingSink sink;
    const int sent =
        platform::ReportEngine::stream(platform::ReportTemplate::fromXml(xml.toUtf8()), data, sink, options);
    EXPECT_EQ(sent, kept.pageCount());
    const QStringList expected = pagesOf(kept.pages, [&](size_t, const ReportItem& item) {
        return kept.fonts.at(static_cast<size_t>(item.font));
    });
    // The streamed items' own font indices are not used. This counter walks through pageFonts in
    // step with pagesOf() and goes back to 0 when a new page begins.
    size_t index = 0;
    size_t page = 0;
    const QStringList streamed = pagesOf(sink.pages, [&](size_t p, const ReportItem&) {
        if (p != page) {
            page = p;
            index = 0;
        }
        return sink.pageFonts[p][index++];
    });
    // Joined into one string, so a failure shows the differing lines in their surroundings.
    EXPECT_EQ(streamed.join(u'\n'), expected.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Layouts, StreamedRunTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<StreamCase>& c) { return c.param.name; });

// A page footer that shows a total reads the whole flow's sum in run(): the stream gives the same.
TEST(StreamedRunTotalsTest, PageBandsWithTotalsGetTheTotalsOfTheWholeFlow)
{
    const QString xml = QStringLiteral(R"(<report name="t">
      <page width="100" height="100" margins="10"/>
      <pageFooter height="10"><text width="80" height="5">[Page#]/[TotalPages#] Összeg: [sum(lines.n)]</text></pageFooter>
      <data dataset="lines"><row height="5"><text>[ch0]</text></row></data></report>)");
    // Over all 52 lines n adds up to 368 + 108 + 1092 + 14 + 3375 = 4957. Already the first footer
    // depends on the last row, so a page sent with only the rows read so far would show a smaller
    // sum.
    const ReportData data = streamData();
    const ReportDocument kept = layOut(xml, data);
    static const platform::FixedPitchMeasurer measurer;
    platform::ReportRunOptions options;
    options.measurer = &measurer;
    CollectingSink sink;
    platform::ReportEngine::stream(platform::ReportTemplate::fromXml(xml.toUtf8()), data, sink, options);
    // Both page lists are indexed by p below, so their lengths must agree first.
    ASSERT_EQ(sink.pages.size(), static_cast<size_t>(kept.pageCount()));
    for (size_t p = 0; p < sink.pages.size(); ++p)
        EXPECT_EQ(sink.pages[p].texts(), kept.pages[p].texts()) << p;
    EXPECT_TRUE(sink.pages.front().texts().last().startsWith("1/"));
}

} // namespace
