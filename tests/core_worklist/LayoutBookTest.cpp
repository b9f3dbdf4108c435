/*
 * Checks the code lists of the two report books, the lookup of a layout by its code, and the
 * refusal of faulty books. A table pairs each faulty XML text with a piece of the message its
 * ReportError must carry, and one parameterised test runs through that table.
 */
#include "platform/report/LayoutBook.h"
#include "core/worklist/PersonDocumentsReport.h"
#include "core/worklist/WorkListReport.h"
#include "platform/report/ReportError.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using platform::LayoutBook;

TEST(LayoutBook, WindowsHaveEveryLayoutCode)
{
    // Whole lists are compared, so a code added, dropped or moved within the book fails the test.
    EXPECT_EQ(WorkListReport::layouts().codes(), QString::fromUtf8("1 2 8 A E I J N v").split(u' '));
    EXPECT_EQ(PersonDocumentsReport::layouts().codes(), QString::fromUtf8("e N U M G J R m").split(u' '));
    ASSERT_TRUE(PersonDocumentsReport::layouts().defaultLayout().has_value());
    EXPECT_FALSE(WorkListReport::layouts().defaultLayout().has_value());
}

TEST(LayoutBook, CodesAreMatchedWithTheirLetterCase)
{
    const LayoutBook book = LayoutBook::fromXml(R"(<reports>
  <layout code="M"><report name="upper"/></layout>
  <layout code="m"><report name="lower"/></layout>
</reports>)");
    EXPECT_EQ(book.layout(QStringLiteral("M"))->name, QStringLiteral("upper"));
    EXPECT_EQ(book.layout(QStringLiteral("m"))->name, QStringLiteral("lower"));
    EXPECT_FALSE(book.layout(QStringLiteral("x")).has_value());
}

struct BadBook {
    const char* name;
    const char* xml;
    // A fragment and not the full message, so rewording around it does not break the case.
    const char* message;
};

const BadBook badBooks[] = {
    {"TemplateErrorNamesTheLineOfTheFile",
     "<reports>\n<layout code=\"A\">\n<report name=\"a\">\n<page size=\"A4\"/>\n</report>\n</layout>\n"
     "<layout code=\"B\">\n<report name=\"b\">\n<pageHeader "
     "height=\"5\">\n<bogus/>\n</pageHeader>\n</report>\n"
     "</layout>\n</reports>",
     "line 10"},
    {"SameCodeTwice",
     "<reports><layout code=\"A\"><report name=\"a\"/></layout><layout code=\"A\"><report "
     "name=\"b\"/></layout></reports>",
     "given twice"},
    {"LayoutWithoutCode", "<reports><layout><report name=\"a\"/></layout></reports>", "needs a code"},
    {"TwoReportsInALayout",
     "<reports><layout code=\"A\"><report name=\"a\"/><report name=\"b\"/></layout></reports>",
     "one <report>"},
    {"OtherRoot", "<report name=\"a\"/>", "<reports>"},
    {"BrokenXml", "<reports><layout code=\"A\"><report name=\"a\"></layout></reports>", "line 1"},
};

class BadLayoutBook : public ::testing::TestWithParam<BadBook> {};

TEST_P(BadLayoutBook, IsRefusedWithTheReason)
{
    try {
        LayoutBook::fromXml(GetParam().xml);
        // FAIL records the failure and returns without throwing, so the handler below does not
        // swallow it.
        FAIL() << "accepted";
    } catch (const platform::ReportError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().message))) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Books, BadLayoutBook, ::testing::ValuesIn(badBooks), CaseName());

} // namespace
