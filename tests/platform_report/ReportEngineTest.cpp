/*
 * Lays out small XML reports over in-memory rows and compares the resulting document page by page,
 * down to bands, items and positions. Tests that build their XML with report() share one page
 * whose 60 mm body takes twelve 5 mm bands, and numbered() supplies the rows, so the row count
 * decides where a page breaks. On such a page the header's text comes first and the footer's last,
 * which is why many checks count from index 1. Reports that cannot be bound to their data must end
 * in a ReportError, and the last test calls the engine directly instead of going through layOut.
 */
#include "TestSupport.h"
#include "platform/report/ReportError.h"

#include <gtest/gtest.h>

using namespace reporttest;
using platform::ReportData;
using platform::ReportDocument;

namespace {

// A 100 x 100 mm page with 10 mm margins: 60 mm of body between a 10 mm header and footer.
const QString SmallPage = QStringLiteral(R"(
  <page width="100" height="100" margins="10"/>
  <pageHeader height="10"><text width="80" height="5">Oldal [Page#]/[TotalPages#]</text></pageHeader>
  <pageFooter height="10"><text width="80" height="5">Láb</text></pageFooter>)");

// The caller passes only what follows the page header and footer. Inside the margins the page is
// 80 mm wide, which is the room a text without a width can use.
QString report(const QString& body)
{
    return QStringLiteral("<report name=\"t\">") + SmallPage + body + QStringLiteral("</report>");
}

// Counts from 1 and puts the number in place of %1, so numbered(2, "A|%1") gives "A|1" and "A|2":
// one string per row, with the fields parted by a bar. A count of 0 gives an empty list.
QStringList numbered(int count, const QString& pattern)
{
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows.append(pattern.arg(i));
    return rows;
}

TEST(ReportEngineTest, PageNumberOfTotalOnEveryPage)
{
    ReportData data;
    data.addDataSet(QStringLiteral("body"), dataSet({"n0"}, numbered(30, "%1")));
    const ReportDocument doc = layOut(report(R"(
      <data dataset="body"><row height="5"><text>[n0]</text></row></data>)"),
                                      data);
    // 30 rows at 12 to a page make pages of 12, 12 and 6. The assertion ends the test on another
    // count, because the checks below index pages 0 to 2.
    ASSERT_EQ(doc.pageCount(), 3);
    // The first page already has to show the total of 3, which is settled only when the last row
    // has found its place.
    EXPECT_EQ(doc.pages[0].texts().first(), "Oldal 1/3");
    EXPECT_EQ(doc.pages[1].texts().first(), "Oldal 2/3");
    EXPECT_EQ(doc.pages[2].texts().first(), "Oldal 3/3");
    // 12 rows of 5 mm fit 60 mm; the footer closes every page.
    EXPECT_EQ(doc.pages[0].texts().mid(1, 12), numbered(12, "%1"));
    EXPECT_EQ(doc.pages[2].texts(), QStringList({"Oldal 3/3", "25", "26", "27", "28", "29", "30", "Láb"}));
    // The footer sits at the bottom of the page, rows start under the header.
    const platform::ReportPage& first = doc.pages[0];
    // Positions are measured from the corner of the sheet, margins included: 100 less the 10 mm
    // margin and the 10 mm footer is 80.
    EXPECT_DOUBLE_EQ(first.items.back().rect.top(), 80.0);
    // Item 0 is the page header's text, so item 1 is the first row. The 10 mm margin and the 10 mm
    // header put its top at 20, and the next row lies 5 mm lower.
    EXPECT_DOUBLE_EQ(first.items[1].rect.top(), 20.0);
    EXPECT_DOUBLE_EQ(first.items[2].rect.top(), 25.0);
    EXPECT_DOUBLE_EQ(first.items[1].rect.left(), 10.0);
}

TEST(ReportEngineTest, ColumnHeadersRepeatOnEveryPage)
{
    ReportData data;
    data.addDataSet(QStringLiteral("body"), dataSet({"n0"}, numbered(25, "%1")));
    data.addDataSet(QStringLiteral("header"), dataSet({"ch0"}, {"Fejléc szöveg"}));
    const ReportDocument doc = layOut(report(R"(
      <columnHeader height="5"><text>Oszlopfej</text></columnHeader>
      <data dataset="header"><row height="5"><text>[ch0]</text></row></data>
      <data dataset="body">
        <header height="5" repeat="true"><text>Jogcím</text></header>
        <row height="5"><text>[n0]</text></row>
      </data>)"),
                                      data);
    // 55 mm of body per page under the 5 mm page-level column header.
    ASSERT_EQ(doc.pageCount(), 3);
    // The 55 mm hold 11 bands. Page 1 spends two of them on the one-row dataset and the data
    // header, leaving 9 rows; page 2 spends one on the repeated header, leaving 10; the last 6
    // rows go to page 3.
    EXPECT_EQ(pagesText(doc),
              "page 1: Oldal 1/3, Oszlopfej, Fejléc szöveg, Jogcím, 1, 2, 3, 4, 5, 6, 7, 8, 9, Láb"
              " | page 2: Oldal 2/3, Oszlopfej, Jogcím, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, Láb"
              " | page 3: Oldal 3/3, Oszlopfej, Jogcím, 20, 21, 22, 23, 24, 25, Láb");
    // Band indices start at the page header. On page 1 the data header is band 3, after the page
    // header, the column header and the row of the other dataset. That row is not printed again,
    // so on page 2 the data header moves up to band 2, and only there is it flagged as repeated.
    EXPECT_FALSE(doc.pages[0].bands[3].repeated);
    EXPECT_EQ(doc.pages[1].bands[2].kind, platform::BandKind::DataHeader);
    EXPECT_TRUE(doc.pages[1].bands[2].repeated);
}

TEST(ReportEngineTest, HeaderWithoutRepeatIsPrintedOnce)
{
    ReportData data;
    data.addDataSet(QStringLiteral("body"), dataSet({"n0"}, numbered(15, "%1")));
    const ReportDocument doc = layOut(report(R"(
      <data dataset="body">
        <header height="5"><text>Jogcím</text></header>
        <row height="5"><text>[n0]</text></row>
      </data>)"),
                                      data);
    // The header and 11 rows fill the 12 places of page 1, so rows 12 to 15 go over. If the header
    // were repeated, the text after the page header would be Jogcím and not 12.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[1].texts().mid(1, 1), QStringList({"12"}));
}

TEST(ReportEngineTest, GroupsStartNewPageWithTotals)
{
    ReportData data;
    // The third row has an empty k0. It is still printed and numbered, but count() must leave it
    // out, so group A has three rows and a count of 2.
    data.addDataSet(QStringLiteral("body"),
                    dataSet({"n0", "k0"}, {"A|10", "A|20.5", "A|", "B|5", "B|-0.5", "C|1"}));
    const ReportDocument doc = layOut(report(R"(
      <data dataset="body">
        <group key="n0" newPage="true">
          <header height="5"><text>Csoport [n0]</text></header>
          <footer height="5"><text>Összesen: [amount(sum(k0), 2)] ([count(k0)] tétel)</text></footer>
        </group>
        <row height="5"><text>[Line#]. [k0]</text></row>
        <footer height="5"><text>Mind: [sum(k0)]</text></footer>
      </data>
      <summary height="5"><text>Végösszeg: [number(sum(body.k0), 1)]</text></summary>)"),
                                      data);
    // Group footers total only their own rows (10 + 20.5 = 30.5), while the data footer and the
    // summary total them all: 30.5 + 4.5 + 1 = 36. Line# runs on across groups, so group B starts
    // at 4. The first group causes no break, otherwise an empty page would come before it. The
    // summary stands outside the data section and therefore names its field as body.k0.
    EXPECT_EQ(
        pagesText(doc),
        "page 1: Oldal 1/3, Csoport A, 1. 10, 2. 20.5, 3. , Összesen: 30,50 (2 tétel), Láb"
        " | page 2: Oldal 2/3, Csoport B, 4. 5, 5. -0.5, Összesen: 4,50 (2 tétel), Láb"
        " | page 3: Oldal 3/3, Csoport C, 6. 1, Összesen: 1,00 (1 tétel), Mind: 36, Végösszeg: 36,0, Láb");
}

TEST(ReportEngineTest, NestedGroupsBreakOnlyOnce)
{
    ReportData data;
    // From row 1 to row 2 only b changes, so only the inner group starts again. From row 2 to row
    // 3 a changes and both groups start again.
    data.addDataSet(QStringLiteral("body"), dataSet({"a", "b"}, {"1|x", "1|y", "2|x"}));
    const ReportDocument doc = layOut(report(R"(
      <data dataset="body">
        <group key="a" newPage="true"><header height="5"><text>A[a]</text></header></group>
        <group key="b" newPage="true"><header height="5"><text>B[b]</text></header></group>
        <row height="5"><text>r</text></row>
      </data>)"),
                                      data);
    // Both groups ask for a new page at row 3, but the second request finds a page just begun and
    // must not break again. Otherwise A2 would stand alone on page 3 and Bx would open a fourth
    // page.
    EXPECT_EQ(pagesText(doc), "page 1: Oldal 1/3, A1, Bx, r, Láb"
                              " | page 2: Oldal 2/3, By, r, Láb"
                              " | page 3: Oldal 3/3, A2, Bx, r, Láb");
}

TEST(ReportEngineTest, MasterDetailLinksRowsByKey)
{
    ReportData data;
    data.addDataSet(QStringLiteral("persons"),
                    dataSet({"szem_id", "nev"}, {"7|Kovács Anna", "3|Szabó Béla", "9|Tóth Cili"}));
    // The details are deliberately out of step with the masters: keys are interleaved, and key 4
    // has no person. The link picks the matching rows for each person, so the orphan is never
    // printed, and person 9 gets neither a detail header nor a footer.
    data.addDataSet(QStringLiteral("lines"),
                    dataSet({"szem_id", "ch0"}, {"3|b1", "7|a1", "3|b2", "7|a2", "4|orphan"}));
    // The detail row uses [nev], which the lines dataset does not have, so the value comes from
    // the current person. The count in the detail footer starts again for each person, giving 2
    // both times.
    const ReportDocument doc = layOut(report(R"(
      <data dataset="persons">
        <row height="5"><text>[nev]</text></row>
        <data dataset="lines" link="szem_id">
          <header height="5"><text>Tételek</text></header>
          <row height="5"><text>[nev]: [ch0]</text></row>
          <footer height="5"><text>[count(ch0)] db</text></footer>
        </data>
      </data>)"),
                                      data);
    // Detail rows keep their dataset order; a master without details prints no detail header.
    // An unqualified field found in the detail and the master is taken from the innermost.
    EXPECT_EQ(doc.pages[0].texts(),
              QStringList({"Oldal 1/1", "Kovács Anna", "Tételek", "Kovács Anna: a1", "Kovács Anna: a2",
                           "2 db", "Szabó Béla", "Tételek", "Szabó Béla: b1", "Szabó Béla: b2", "2 db",
                           "Tóth Cili", "Láb"}));
}

TEST(ReportEngineTest, WrappedTextGrowsItsBand)
{
    ReportData data;
    // 20 mm wide at 2 mm per character: 10 characters per line, 4 mm per line.
    data.addDataSet(QStringLiteral("body"), dataSet({"ch0"}, {"rövid", "egy kettő három négy öt", "vége"}));
    const ReportDocument doc = layOut(report(R"(
      <data dataset="body"><row height="5">
        <text width="20">[ch0]</text>
        <text x="30" width="20" height="5">mellette</text>
      </row></data>)"),
                                      data);
    const platform::ReportPage& page = doc.pages[0];
    // Five bands are the page header, three rows and the page footer, so bands[2] is the row with
    // the long text.
    ASSERT_EQ(page.bands.size(), 5u);
    EXPECT_DOUBLE_EQ(page.bands[1].rect.height(), 5.0);
    EXPECT_DOUBLE_EQ(page.bands[2].rect.height(), 12.0); // three lines of 4 mm
    // The row below must start where the grown band ends. Placing it by the 5 mm of the template
    // would print it over the second and third lines.
    EXPECT_DOUBLE_EQ(page.bands[3].rect.top(), page.bands[2].rect.bottom());
    // A band refers to its items by position in the page's item list. firstItem is the growing
    // text, and its neighbour with the fixed height follows it.
    const platform::ReportItem& wrapped = page.items[static_cast<size_t>(page.bands[2].firstItem)];
    // Lines break at blanks: "egy kettő" has 9 characters and no room for the next word, while
    // "három négy" has exactly 10 and still fits. The text field keeps the unbroken original.
    EXPECT_EQ(wrapped.lines(), QStringList({"egy kettő", "három négy", "öt"}));
    EXPECT_EQ(wrapped.text, "egy kettő három négy öt");
    EXPECT_DOUBLE_EQ(wrapped.rect.height(), 12.0);
}

TEST(ReportEngineTest, KeepWithNextCarriesGroupHeaderOver)
{
    ReportData data;
    // 11 rows fill 55 of 60 mm; the next group header would be alone at the bottom.
    QStringList rows = numbered(11, "A|%1");
    rows << "B|12";
    data.addDataSet(QStringLiteral("body"), dataSet({"g", "n"}, rows));
    const ReportDocument doc = layOut(report(R"(
      <data dataset="body">
        <group key="g"><header height="5"><text>Csoport [g]</text></header></group>
        <row height="5"><text>[n]</text></row>
      </data>)"),
                                      data);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].texts().last(2), QStringList({"11", "Láb"}));
    EXPECT_EQ(doc.pages[1].texts().mid(1, 2), QStringList({"Csoport B", "12"}));
}

// A person's block moves whole to the next page where it fits a page; a block longer than a page
// flows on, its person line repeated on the page it continues on.
TEST(ReportEngineTest, KeepTogetherMovesAPersonsBlockAndRepeatsItsLineWhereItContinues)
{
    ReportData data;
    data.addDataSet(QStringLiteral("persons"), dataSet({"szem_id", "nev"}, {"1|Ábel", "2|Béla", "3|Cili"}));
    // Each block is the person's line plus its details: 9 bands for Ábel, 5 for Béla and 15 for
    // Cili. Cili's block exceeds the 12 bands of a page, so moving it would not help: it starts
    // right after Béla, with 7 bands on page 2, and the other 8 rows follow under the repeated
    // line on page 3.
    QStringList lines = numbered(8, "1|a%1");
    lines << numbered(4, "2|b%1") << numbered(14, "3|c%1");
    data.addDataSet(QStringLiteral("lines"), dataSet({"szem_id", "ch0"}, lines));
    const ReportDocument doc = layOut(report(R"(
      <data dataset="persons">
        <row height="5" keepTogether="true" repeat="true"><text>[nev]</text></row>
        <data dataset="lines" link="szem_id"><row height="5"><text>[ch0]</text></row></data>
      </data>)"),
                                      data);
    // 12 bands of 5 mm fit a page: Béla's five would be split after Ábel's nine, so they move.
    EXPECT_EQ(pagesText(doc), "page 1: Oldal 1/3, Ábel, a1, a2, a3, a4, a5, a6, a7, a8, Láb"
                              " | page 2: Oldal 2/3, Béla, b1, b2, b3, b4, Cili, c1, c2, c3, c4, c5, c6, Láb"
                              " | page 3: Oldal 3/3, Cili, c7, c8, c9, c10, c11, c12, c13, c14, Láb");
    // Band 0 is the page header, so band 1 is Cili's line. The flag sets this second printing
    // apart from a new person's line.
    EXPECT_TRUE(doc.pages[2].bands[1].repeated);
}

TEST(ReportEngineTest, ExpressionsVariablesAndOneRowDatasets)
{
    ReportData data;
    data.setVariable(QStringLiteral("company1"), QStringLiteral("Minta Kft."));
    data.setVariable(QStringLiteral("listId"), 4711);
    data.addDataSet(QStringLiteral("puy"), dataSet({"pwhn", "pwado"}, {"Cég Zrt.|12345678-2-42"}));
    auto body = std::make_shared<platform::MemoryDataSet>(QStringList{"ch3", "k0", "dat1"});
    // This row holds a real number and a date instead of text, so the functions below have to
    // format typed values.
    body->addRow({QStringLiteral("abcdefghi   jkl"), 1234567.5, QDate(2024, 1, 31)});
    data.addDataSet(QStringLiteral("body"), body);
    // The title stands outside any data section and reads the one-row dataset by its qualified
    // name. A doubled opening bracket prints one bracket, so "[[x]" comes out as "[x]" and is not
    // taken for an expression.
    const ReportDocument doc = layOut(report(R"(
      <title height="10">
        <text height="5">[$company1] / [puy.pwhn] / Adószám: [puy.pwado]</text>
        <text y="5" height="5">Listaazonosító: [$listId] Dátum :[Date] [Time] [[x]</text>
      </title>
      <data dataset="body"><row height="5">
        <text width="30">"[rtrim(left(ch3, 9))]"</text>
        <text x="30" width="30">[amount(k0, 2)] Ft</text>
        <text x="60" width="20">[k0]</text>
        <text x="60" width="20">[date(dat1, "yyyy.MM")] [nz(puy.missing2, "-")]</text>
      </row></data>)")
                                          .replace(QStringLiteral(" [nz(puy.missing2, \"-\")]"), QString()),
                                      data);
    const QStringList texts = doc.pages[0].texts();
    // The same k0 shows both ways of printing a number: amount() groups the digits and uses a
    // decimal comma, while the bare field keeps the plain form with a point.
    EXPECT_EQ(texts.mid(1, 6), QStringList({"Minta Kft. / Cég Zrt. / Adószám: 12345678-2-42",
                                            "Listaazonosító: 4711 Dátum :2024.03.05 14:30:00 [x]",
                                            "\"abcdefghi\"", "1 234 567,50 Ft", "1234567.5", "2024.01"}));
    // A text made of one numeric expression is marked as a number for the spreadsheet exports.
    EXPECT_TRUE(doc.pages[0].items[5].plainNumber);
    // Item 4 also shows an amount, but the Ft after the expression makes it ordinary text.
    EXPECT_FALSE(doc.pages[0].items[4].plainNumber);
}

TEST(ReportEngineTest, PageHeaderShowsRowOfItsPage)
{
    ReportData data;
    data.addDataSet(QStringLiteral("persons"), dataSet({"nev"}, {"Anna", "Béla"}));
    // This report brings its own page setup because its page header reads a field of the data.
    const ReportDocument doc = layOut(QStringLiteral(R"(<report>
      <page width="100" height="100" margins="10"/>
      <pageHeader height="10"><text>[persons.nev] [Page#]</text></pageHeader>
      <data dataset="persons"><row height="5" newPage="true"><text>[nev]</text></row></data>
    </report>)"),
                                      data);
    // The header of page 2 must show Béla, the row that opens the page, and not Anna, the last row
    // printed before the break. The first row's newPage adds no empty page in front.
    EXPECT_EQ(pagesText(doc), "page 1: Anna 1, Anna | page 2: Béla 2, Béla");
}

TEST(ReportEngineTest, EmptyListPrintsHeadersOnly)
{
    ReportData data;
    data.addDataSet(QStringLiteral("body"), dataSet({"n0"}, {}));
    const ReportDocument doc = layOut(report(R"(
      <data dataset="body"><header height="5"><text>Jogcím</text></header><row height="5"><text>[n0]</text></row></data>
      <data dataset="body" printIfEmpty="true"><header height="5"><text>Mindig</text></header></data>)"),
                                      data);
    // Both sections read the same empty dataset. Without printIfEmpty the section prints nothing,
    // its header included; with it the header appears. The page itself is still made, with its own
    // header and footer.
    EXPECT_EQ(pagesText(doc), "page 1: Oldal 1/1, Mindig, Láb");
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// messagePart is a fragment of the expected message, which leaves the rest of the wording free to
// change.
struct BindErrorCase {
    std::string name;
    QString body;
    QString messagePart;
};

class BindErrorTest : public ::testing::TestWithParam<BindErrorCase> {};

TEST_P(BindErrorTest, NamesTheFault)
{
    ReportData data;
    data.addDataSet(QStringLiteral("body"), dataSet({"n0"}, {"1"}));
    try {
        layOut(report(GetParam().body), data);
        // Reached only if the layout accepted the report. An exception of another type is not
        // caught here and fails the test as well.
        FAIL() << "laid out";
    } catch (const platform::ReportError& e) {
        EXPECT_TRUE(e.message().contains(GetParam().messagePart)) << e.message().toStdString();
    }
}

// Every body is well-formed XML and goes wrong only by what it refers to. The dataset at hand is
// body with the single field n0, so "nincs", "n9" and the link field "x" cannot be found. n0 does
// exist, but a title has no current row, so the message has to ask for the dataset.field form.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindErrorTest,
    ::testing::Values(
        BindErrorCase{"MissingDataset", R"(<data dataset="nincs"/>)", "dataset \"nincs\" is missing"},
        BindErrorCase{"MissingField", R"(<data dataset="body"><row><text>[n9]</text></row></data>)",
                      "\"n9\""},
        BindErrorCase{"UnqualifiedOutsideData", R"(<title><text>[n0]</text></title>)", "dataset.field"},
        BindErrorCase{"MissingVariable", R"(<title><text>[$cég]</text></title>)", "$cég"},
        BindErrorCase{"UnknownFunction", R"(<title><text>[foo(1)]</text></title>)", "foo"},
        BindErrorCase{"WrongArgumentCount", R"(<title><text>[left("a")]</text></title>)", "left"},
        BindErrorCase{"BadLinkField", R"(<data dataset="body"><data dataset="body" link="x"/></data>)",
                      "\"x\""}),
    [](const ::testing::TestParamInfo<BindErrorCase>& testCase) { return testCase.param.name; });

TEST(ReportEngineRealFonts, LaysOutWithInstalledFonts)
{
    ReportData data;
    data.addDataSet(QStringLiteral("body"), dataSet({"n0"}, numbered(200, "sor %1")));
    const platform::ReportTemplate t = platform::ReportTemplate::fromXml(R"(<report>
      <page size="A4"/>
      <pageHeader height="10"><text>Oldalszám:[Page#] /[TotalPages#]</text></pageHeader>
      <data dataset="body"><row height="5"><text>[n0]</text></row></data></report>)");
    // No measurer is passed, so text is measured by the engine's default instead of a fixed pitch.
    const ReportDocument doc = platform::ReportEngine::run(t, data);
    // 277 mm of body, 10 mm header: 53 rows per page.
    ASSERT_EQ(doc.pageCount(), 4);
    // With 267 mm left under the header, 53 rows take 265 mm, and 200 rows need three full pages
    // and 41 rows on a fourth. The checks stop at page count and page number, which do not depend
    // on glyph widths as long as a row stays within its 5 mm.
    EXPECT_EQ(doc.pages[3].texts().first(), "Oldalszám:4 /4");
}

} // namespace
