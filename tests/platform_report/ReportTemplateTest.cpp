/*
 * Reads report templates from XML and checks the resulting object tree: units converted, defaults
 * filled in, sizes left out worked out from the space around them. A second group feeds faulty
 * templates, each of which must be refused while it is read, with a ReportError that names the
 * trouble.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/report/ReportError.h"

#include <gtest/gtest.h>

#include <string>

using platform::ReportError;
using platform::ReportTemplate;

namespace {

TEST(ReportTemplateTest, ReadsPageBandsAndItems)
{
    const ReportTemplate t = ReportTemplate::fromXml(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Jogcím analitika">
  <page size="A4" orientation="landscape" margins="5 10 15 20"/>
  <font family="Courier" size="13px"/>
  <pageHeader height="20">
    <text x="150" y="2" width="40" align="right" valign="bottom" style="bold italic" frame="top bottom">Oldalszám:[Page#] /[TotalPages#]  </text>
    <line x1="0" y1="19" x2="190" y2="19" width="0.5"/>
  </pageHeader>
  <data dataset="body" newPage="true">
    <header height="6" repeat="true"><text>Jogcím</text></header>
    <group key="n0" newPage="true"><header height="5"/><footer height="5"/></group>
    <row height="5" newPage="true"><text x="10" size="8">[n0]</text></row>
    <data dataset="lines" link="szem_id, n13=id"><row height="4"/></data>
  </data>
</report>)");
    EXPECT_EQ(t.name, "Jogcím analitika");
    // Landscape swaps the sides of A4, which is 210 x 297 mm upright.
    EXPECT_EQ(t.page.sizeMm, QSizeF(297, 210));
    // The four margins are read in the order left, top, right, bottom, which is also the order of
    // QMarginsF.
    EXPECT_EQ(t.page.marginsMm, QMarginsF(5, 10, 15, 20));
    EXPECT_EQ(t.font.family, "Courier");
    // Pixels are converted at 96 to the inch: 13 * 72 / 96 = 9.75 points.
    EXPECT_DOUBLE_EQ(t.font.pointSize, 9.75);
    // The header is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(t.pageHeader);
    ASSERT_EQ(t.pageHeader->items.size(), 2u);
    const platform::TemplateItem& text = t.pageHeader->items[0];
    // The two blanks at the end belong to the text and must survive the parsing.
    EXPECT_EQ(text.text, "Oldalszám:[Page#] /[TotalPages#]  ");
    EXPECT_EQ(text.alignment, Qt::AlignRight | Qt::AlignBottom);
    EXPECT_TRUE(text.font.bold && text.font.italic && !text.font.underline);
    EXPECT_EQ(text.frameSides, platform::FrameTop | platform::FrameBottom);
    // The band is 20 mm high and the text starts at y = 2.
    EXPECT_DOUBLE_EQ(text.height, 18); // the rest of the band
    EXPECT_EQ(t.pageHeader->items[1].kind, platform::TemplateItem::Kind::Line);
    // A line is stored by its extent, so the width is x2 - x1 = 190 - 0. The width attribute of
    // the XML is the thickness of the stroke.
    EXPECT_DOUBLE_EQ(t.pageHeader->items[1].width, 190);

    ASSERT_EQ(t.sections.size(), 1u);
    const platform::TemplateSection& s = t.sections[0];
    EXPECT_TRUE(s.newPage);
    EXPECT_TRUE(s.header->repeat);
    EXPECT_TRUE(s.header->keepWithNext); // headers keep with the next band by default
    ASSERT_EQ(s.groups.size(), 1u);
    EXPECT_TRUE(s.groups[0].newPage);
    EXPECT_TRUE(s.row->newPage);
    EXPECT_DOUBLE_EQ(s.row->items[0].width, 297 - 5 - 15 - 10); // the rest of the band width
    // The item's own size replaces the report font's 9.75, and a size without a unit is taken as
    // points.
    EXPECT_DOUBLE_EQ(s.row->items[0].font.pointSize, 8);
    ASSERT_EQ(s.details.size(), 1u);
    const auto links = s.details[0].links;
    ASSERT_EQ(links.size(), 2u);
    // A link with a single name uses that name on both sides, while "n13=id" gives the two names
    // in the order written. The blank after the comma is not part of the name.
    EXPECT_EQ(links[0], std::make_pair(QString("szem_id"), QString("szem_id")));
    EXPECT_EQ(links[1], std::make_pair(QString("n13"), QString("id")));
}

TEST(ReportTemplateTest, CustomPageSize)
{
    // Margins of 0 are valid: the whole sheet is then printable.
    const ReportTemplate t =
        ReportTemplate::fromXml(R"(<report><page width="210" height="397" margins="0"/></report>)");
    EXPECT_EQ(t.page.sizeMm, QSizeF(210, 397));
}

struct BadTemplateCase {
    std::string name;
    QByteArray xml;
    QString messagePart;
};

class BadTemplateTest : public ::testing::TestWithParam<BadTemplateCase> {};

// Only the reading is tried, without any data, so a fault has to be found before a report is run.
TEST_P(BadTemplateTest, IsRefusedWithReason)
{
    const BadTemplateCase& c = GetParam();
    try {
        ReportTemplate::fromXml(c.xml);
        FAIL() << "accepted";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(c.messagePart)) << e.message().toStdString();
    }
}

// Misspelt elements and attributes are refused instead of ignored, so a typing error cannot
// silently drop a band or its height. The unclosed bracket is reported with its line in the XML.
// Margins of 25 mm leave 50 mm of the width but nothing of the 50 mm height, and one side without
// room is enough to refuse the page.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadTemplateCase{"WrongRoot", "<raport/>", "root element"},
        BadTemplateCase{"NotXml", "<report><title></report>", "line"},
        BadTemplateCase{"UnknownElement", "<report><titel/></report>", "unknown element <titel>"},
        BadTemplateCase{"UnknownAttribute", "<report><title heigth=\"5\"/></report>", "heigth"},
        BadTemplateCase{"BadNumber", "<report><title height=\"five\"/></report>", "height"},
        BadTemplateCase{"DataWithoutDataset", "<report><data/></report>", "needs a dataset"},
        BadTemplateCase{"UnclosedExpression", "<report><title><text>[n0</text></title></report>", "line 1"},
        BadTemplateCase{"MarginsFillPage",
                        "<report><page width=\"100\" height=\"50\" margins=\"25\"/></report>", "no room"},
        BadTemplateCase{"BandTwice", "<report><title/><title/></report>", "twice"}),
    [](const ::testing::TestParamInfo<BadTemplateCase>& testCase) { return testCase.param.name; });

} // namespace
