// Texts fitted to their boxes: growing bands move what lies below, page bands keep the height of the
// first page, lines too wide are cut or shrunk, nothing taller than the body; rows repeated on
// continuation pages; fonts from the rows. The test measurer: 0.2 mm per character and point, lines
// 0.4 mm per point (10 pt: 2 mm per character, 4 mm per line).
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace reporttest;
using platform::ReportData;
using platform::ReportDocument;
using platform::ReportItem;

namespace {

const QChar Ellipsis(0x2026);

const ReportItem& itemWithText(const platform::ReportPage& page, const QString& start)
{
    for (const ReportItem& item : page.items) {
        if (item.text.startsWith(start))
            return item;
    }
    static const ReportItem none;
    ADD_FAILURE() << "no item starts with " << start.toStdString();
    return none;
}

TEST(FittingTest, GrownTextMovesTheItemsBelowItAndPageBandsKeepTheFirstPagesHeight)
{
    ReportData data;
    // 20 characters per line in 40 mm: the second person's name needs three lines.
    data.addDataSet(QStringLiteral("persons"),
                    dataSet({"nev", "cim"},
                            {"Kiss Anna|Fő utca 1.", "Szőlőhegyi-Kovácsné Dr. Nagy Erzsébet Mária|Út 2."}));
    data.setVariable(QStringLiteral("company"), QStringLiteral("Árvíztűrő Tükörfúrógép Kft."));
    const ReportDocument doc = layOut(QStringLiteral(R"(<report name="t">
      <page width="100" height="100" margins="10"/>
      <pageHeader height="12">
        <text width="40" height="5">[$company]</text>
        <text y="5" width="40" height="5">[persons.cim]</text>
        <text x="50" width="30" height="5">Oldal [Page#]</text>
        <text x="50" y="5" width="30" height="5" wrap="false">[persons.nev]</text>
        <line x1="0" y1="11" x2="80" y2="11"/>
      </pageHeader>
      <data dataset="persons"><row height="5" newPage="true"><text>[nev]</text></row></data>
    </report>)"),
                                      data);
    ASSERT_EQ(doc.pageCount(), 2);
    for (const platform::ReportPage& page : doc.pages) {
        // The company name wraps to two lines (8 mm, 3 mm more than its box): the address and the
        // line under the block move down 3 mm, the page number beside it stays, the band is 14 mm.
        const ReportItem& company = itemWithText(page, QStringLiteral("Árvíztűrő"));
        EXPECT_EQ(company.lineCount(), 2);
        EXPECT_DOUBLE_EQ(company.rect.height(), 8.0);
        EXPECT_DOUBLE_EQ(page.items[1].rect.top(), 18.0);
        EXPECT_DOUBLE_EQ(itemWithText(page, QStringLiteral("Oldal")).rect.top(), 10.0);
        EXPECT_DOUBLE_EQ(page.items[4].rect.top(), 24.0);
        EXPECT_DOUBLE_EQ(page.bands[0].rect.height(), 14.0);
        EXPECT_DOUBLE_EQ(page.bands[1].rect.top(), 24.0);
    }
    // A one-line text too wide for its box is cut with an ellipsis; the item keeps the whole text.
    const ReportItem& name = doc.pages[1].items[3];
    EXPECT_EQ(name.text, "Szőlőhegyi-Kovácsné Dr. Nagy Erzsébet Mária");
    EXPECT_EQ(name.lines(), QStringList{QStringLiteral("Szőlőhegyi-Kov") + Ellipsis});
}

TEST(FittingTest, PageBandTextLongerOnALaterPageIsCutToItsBox)
{
    ReportData data;
    data.addDataSet(QStringLiteral("persons"),
                    dataSet({"nev"}, {"Kiss Anna", "Szőlőhegyi-Kovácsné Dr. Nagy Erzsébet Mária"}));
    const ReportDocument doc = layOut(QStringLiteral(R"(<report name="t">
      <page width="100" height="100" margins="10"/>
      <pageHeader height="10">
        <text width="40" height="5">[persons.nev]</text>
        <text y="5" width="40" height="5">Alatta</text>
      </pageHeader>
      <data dataset="persons"><row height="5" newPage="true"><text>[nev]</text></row></data>
    </report>)"),
                                      data);
    ASSERT_EQ(doc.pageCount(), 2);
    const platform::ReportPage& second = doc.pages[1];
    EXPECT_DOUBLE_EQ(second.bands[0].rect.height(), 10.0);
    EXPECT_EQ(second.items[0].lines(), QStringList{QStringLiteral("Szőlőhegyi-Kovácsné") + Ellipsis});
    EXPECT_DOUBLE_EQ(second.items[0].rect.height(), 5.0);
    EXPECT_DOUBLE_EQ(second.items[1].rect.top(), 15.0);
}

TEST(FittingTest, LinesWiderThanTheirBoxAreShrunkWhereAllowedAndCut)
{
    ReportData data;
    data.addDataSet(QStringLiteral("body"), dataSet({"ch0"}, {"Tizennégy betű", QString(60, u'x')}));
    const ReportDocument doc = layOut(QStringLiteral(R"(<report name="t">
      <page width="100" height="100" margins="10"/>
      <data dataset="body"><row height="5">
        <text width="20" wrap="false" fit="shrink">[ch0]</text>
        <text x="30" width="20" wrap="false">[ch0]</text>
      </row></data>
    </report>)"),
                                      data);
    const platform::ReportPage& page = doc.pages[0];
    // 14 characters need 28 mm at 10 pt: 7 pt makes them 19.6 mm.
    EXPECT_DOUBLE_EQ(doc.fonts[static_cast<size_t>(page.items[0].font)].pointSize, 7.0);
    EXPECT_EQ(page.items[0].lines(), QStringList{"Tizennégy betű"});
    EXPECT_EQ(page.items[1].lines(), QStringList{QStringLiteral("Tizennégy") + Ellipsis});
    // Shrinking stops at half the size (5 pt, 1 mm per character); the rest is cut.
    EXPECT_DOUBLE_EQ(doc.fonts[static_cast<size_t>(page.items[2].font)].pointSize, 5.0);
    EXPECT_EQ(page.items[2].lines(), QStringList{QString(19, u'x') + Ellipsis});
}

TEST(FittingTest, BandTallerThanTheBodyKeepsItsTextsInTheirBoxes)
{
    ReportData data;
    data.addDataSet(QStringLiteral("body"), dataSet({"ch0"}, {QStringLiteral("szó ").repeated(400), "vége"}));
    const ReportDocument doc = layOut(QStringLiteral(R"(<report name="t">
      <page width="100" height="100" margins="10"/>
      <data dataset="body"><row height="9"><text width="80" height="9">[ch0]</text></row></data>
    </report>)"),
                                      data);
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportItem& cut = doc.pages[0].items[0];
    EXPECT_EQ(cut.lineCount(), 2); // two lines of 4 mm fit the 9 mm box
    EXPECT_TRUE(cut.lines().back().endsWith(Ellipsis));
    EXPECT_DOUBLE_EQ(doc.pages[0].bands[0].rect.height(), 9.0);
    EXPECT_DOUBLE_EQ(doc.pages[0].items[1].rect.top(), 19.0);
}

TEST(FittingTest, RowsAndDetailRowsRepeatOnTheirContinuationPages)
{
    ReportData data;
    data.addDataSet(QStringLiteral("persons"), dataSet({"id", "nev"}, {"1|Anna", "2|Béla"}));
    data.addDataSet(QStringLiteral("headings"), dataSet({"id", "ch0"}, {"1|Fej A", "1|Fej B", "2|Fej C"}));
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines.append(QStringLiteral("1|sor %1").arg(i));
    lines.append(QStringLiteral("2|utolsó"));
    data.addDataSet(QStringLiteral("lines"), dataSet({"id", "ch0"}, lines));
    const ReportDocument doc = layOut(QStringLiteral(R"(<report name="t">
      <page width="100" height="100" margins="10"/>
      <pageHeader height="10"><text width="80" height="5">Oldal [Page#]/[TotalPages#]</text></pageHeader>
      <pageFooter height="10"><text width="80" height="5">Láb</text></pageFooter>
      <data dataset="persons">
        <row height="5" newPage="true" keepWithNext="true" repeat="true"><text>[nev]</text></row>
        <data dataset="headings" link="id" repeat="true"><row height="5" keepWithNext="true"><text>[ch0]</text></row></data>
        <data dataset="lines" link="id"><row height="5"><text>[ch0]</text></row></data>
      </data>
    </report>)"),
                                      data);
    // 60 mm of body: Anna, two headings and 9 lines; then Anna and the headings again with 9 lines,
    // again with the last 2; Béla starts a page of his own without Anna's headings.
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(doc.pages[1].texts().mid(0, 5), QStringList({"Oldal 2/4", "Anna", "Fej A", "Fej B", "sor 10"}));
    EXPECT_TRUE(doc.pages[1].bands[1].repeated);
    EXPECT_TRUE(doc.pages[1].bands[3].repeated);
    EXPECT_FALSE(doc.pages[1].bands[4].repeated);
    EXPECT_EQ(doc.pages[2].texts(),
              QStringList({"Oldal 3/4", "Anna", "Fej A", "Fej B", "sor 19", "sor 20", "Láb"}));
    EXPECT_EQ(doc.pages[3].texts(), QStringList({"Oldal 4/4", "Béla", "Fej C", "utolsó", "Láb"}));
}

TEST(FittingTest, FontsFromTheRowAndFixedPitch)
{
    ReportData data;
    data.addDataSet(QStringLiteral("rows"), dataSet({"ch0", "size", "style"}, {"a|14|3", "b||", "c|0|4"}));
    const ReportDocument doc = layOut(QStringLiteral(R"(<report name="t">
      <page width="100" height="100" margins="10"/>
      <data dataset="rows"><row height="6">
        <text font="Courier New" pitch="fixed" sizeFrom="size" styleFrom="style">[ch0]</text>
      </row></data>
    </report>)"),
                                      data);
    const std::vector<ReportItem>& items = doc.pages[0].items;
    auto fontOf = [&](size_t i) { return doc.fonts[static_cast<size_t>(items[i].font)]; };
    EXPECT_TRUE(fontOf(0).fixedPitch);
    EXPECT_EQ(fontOf(0).family, "Courier New");
    EXPECT_DOUBLE_EQ(fontOf(0).pointSize, 14.0);
    EXPECT_TRUE(fontOf(0).bold && fontOf(0).italic && !fontOf(0).underline);
    EXPECT_DOUBLE_EQ(fontOf(1).pointSize, 10.0); // blank: the item's own
    EXPECT_FALSE(fontOf(1).bold || fontOf(1).italic);
    EXPECT_DOUBLE_EQ(fontOf(2).pointSize, 10.0);
    EXPECT_TRUE(fontOf(2).underline && !fontOf(2).bold);
}

TEST(FittingTest, ColumnsOfABlankAlignedText)
{
    const struct {
        const char* text;
        const char* first;
        const char* second;
    } cases[] = {
        {"Megnevezés            Összeg (Ft)", "Megnevezés", "Összeg (Ft)"},
        {"Név  Időszak   Összeg", "Név  Időszak", "Összeg"}, // surplus pieces join the first column
        {"Egyetlen cím", "Egyetlen cím", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ReportData data;
        auto rows = std::make_shared<platform::MemoryDataSet>(QStringList{"lista"});
        rows->addRow({QString::fromUtf8(c.text)});
        data.addDataSet(QStringLiteral("rows"), rows);
        const ReportDocument doc = layOut(QStringLiteral(R"(<report name="t">
          <page width="100" height="100" margins="10"/>
          <data dataset="rows"><row height="5">
            <text width="40">[column(lista, 1, 2)]</text><text x="40" width="40">[column(lista, 2, 2)]</text>
          </row></data></report>)"),
                                          data);
        EXPECT_EQ(doc.pages[0].texts(),
                  QStringList({QString::fromUtf8(c.first), QString::fromUtf8(c.second)}));
    }
}

} // namespace
