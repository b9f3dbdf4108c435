/*
 * Builds work-list reports from rows written to the test database and compares the texts of the
 * finished pages with fixed strings. The fixture seeds one list and a neighbour that must stay out
 * of the result, build() runs the report on it, and headerText, bodyText and footerText turn a
 * page into one string joined with "|". A parameterised test takes one case per layout code; the
 * tests after it cover unknown codes, empty lists, page breaks, null order numbers and database
 * errors. Seeding has to come before build(), since the pages are computed from what the tables
 * hold then.
 */
#include "WorkListTestBed.h"

#include "core/worklist/WorkListReport.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

constexpr int ListId = 500;

const QString Company = QStringLiteral("Demo Kft.|1111, Budapest Fő utca 1.|Adószám: 12345678-2-41");
// These texts come from the run and not from the rows: a one-page document gives 1/1, and
// options() fixes the day.
const QString PageAndDate = QStringLiteral("|Oldalszám:|1/1|Dátum :|2024.05.06");
const QString Signature = QStringLiteral("_ _ _ _ _ _ _ _ _ _ _ _ ");
const QString FooterDb =
    QStringLiteral("A program verziószáma: DB 120.08|Az adatbázis verziószáma: DB 120.08|Kalinor Quvex");
// Differs from FooterDb in the program version alone: here it matches ch1 of the list's row -111,
// there ch0, which is the database version in both.
const QString FooterProgram =
    QStringLiteral("A program verziószáma: PRG 20.08|Az adatbázis verziószáma: DB 120.08|Kalinor Quvex");

class WorkListPrinter : public WorkListTestBed {
protected:
    // A list with a version row, header texts inside and outside the printed range, three body rows
    // (two with equal n1, written out of order) and layout rows of two titles; another list beside it.
    void seedList()
    {
        wlist(ListId, -111, {{"ch0", "DB 120.08"}, {"ch1", "PRG 20.08"}});
        // Rows -150 and -100 lie outside the header range, so their texts may not appear, while
        // -99 and 0 lie inside it. Row 0 is written before -99 but expected after it, so ssz and
        // not insertion decides the order.
        wlist(ListId, -150, {{"ch0", "rejtett -150"}});
        wlist(ListId, -100, {{"ch0", "rejtett -100"}});
        wlist(ListId, 0, {{"ch0", "Fejléc 0"}});
        wlist(ListId, -99, {{"ch0", "Fejléc -99"}});
        // The rows are written as 3, 1, 2 and expected as 2, 1, 3: n1 = 10 leads, then the two
        // rows with n1 = 20, ssz 1 before ssz 3. Layout 'I' is expected to show ch3 as its first
        // nine characters without trailing blanks, so this one prints as "Beteg" and that of row 1
        // as "Szabadság".
        wlist(ListId, 3,
              {{"n1", 20},
               {"n0", 103},
               {"szemely", 13},
               {"nev", "Szabó Cecil"},
               {"ch0", "c0"},
               {"ch1", "c1"},
               {"ch2", "c2"},
               {"ch3", "Beteg    szabadság"}});
        wlist(ListId, 1,
              {{"n1", 20},
               {"n0", 101},
               {"szemely", 11},
               {"nev", "Kiss Anna"},
               {"ch0", "a0"},
               {"ch1", "a1"},
               {"ch2", "a2"},
               {"ch3", "Szabadság napjai"}});
        wlist(ListId, 2,
              {{"n1", 10},
               {"n0", 102},
               {"szemely", 12},
               {"nev", "Nagy Béla"},
               {"ch0", "b0"},
               {"ch1", "b1"},
               {"ch2", "b2"},
               {"ch3", "9 nap"}});
        // The neighbour has a version, a header and a body row of its own, so a query that forgets
        // to filter by list id changes the header, body or footer.
        wlist(ListId + 1, -111, {{"ch0", "idegen verzió"}});
        wlist(ListId + 1, 0, {{"ch0", "idegen fejléc"}});
        wlist(ListId + 1, 1, {{"n0", 999}, {"nev", "Idegen"}, {"ch0", "idegen"}});

        // In these rows blokk1 tells the role of the text: 0 a title, 1 a heading under it, 10 a
        // line and 2 a footer line. apa_id ties headings and lines to title 1 or 2, and is 0 for
        // the footer lines.
        layoutRow(ListId, 1, 1, 0, QStringLiteral("Első cím"));
        layoutRow(ListId, 1, 2, 1, QStringLiteral("Első fejléc"));
        layoutRow(ListId, 1, 3, 1, QStringLiteral("Első második fejléc"));
        layoutRow(ListId, 1, 5, 10, QStringLiteral("sor 2"), QStringLiteral("A2"), QStringLiteral("B2"));
        layoutRow(ListId, 1, 4, 10, QStringLiteral("sor 1"), QStringLiteral("A1"), QStringLiteral("B1"));
        // No expected text contains this line with ssz 0, neither its title nor its two columns.
        layoutRow(ListId, 1, 0, 10, QStringLiteral("nulladik sor"), QStringLiteral("A0"),
                  QStringLiteral("B0"));
        layoutRow(ListId, 2, 6, 0, QStringLiteral("Második cím"));
        layoutRow(ListId, 2, 7, 1, QStringLiteral("Második fejléc"));
        layoutRow(ListId, 2, 8, 10, QStringLiteral("sor 3"), QStringLiteral("A3"), QStringLiteral("B3"));
        layoutRow(ListId, 0, 2, 2, QStringLiteral("Lábléc 2"));
        layoutRow(ListId, 0, 1, 2, QStringLiteral("Lábléc 1"));
        layoutRow(ListId + 1, 1, 1, 0, QStringLiteral("Idegen cím"));

        // Gives the object versions a known value for the footer of layout '8'. As an UPDATE it
        // relies on the session's database already having rows in zrk_obj_ver.
        platform::Query(dm().adoPeldany, QStringLiteral("UPDATE zrk_obj_ver SET exever = '20.08.1'"))
            .execSql();
    }

    platform::ReportDocument build(int listId, QChar code)
    {
        std::optional<platform::ReportDocument> document =
            WorkListReport::build(dm().adoPeldany, listId, code, options());
        // An unknown code yields no document; throwing here fails the test at once instead of
        // reading an empty optional.
        if (!document)
            throw std::runtime_error("no layout for the code");
        return std::move(*document);
    }
};

// ---- every layout code -------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    char code;
    QString header;
    QString body;
    QString footer;
};

// The list number is fixed at 500, so this header fits documents built for ListId and no other
// list.
QString titled(const QString& title)
{
    return Company + PageAndDate + u'|' + title + QStringLiteral("|Listaazonosító: 500");
}

const QString TitleBlocks =
    QStringLiteral("Első cím|Első fejléc|Első második fejléc|sor 1|sor 2|Második cím|Második fejléc|sor 3");

// Built during static initialisation, which runs from top to bottom within a source file, so the
// strings and titled() values used here depend on constants that must stay above the table.
// Signature replaces each %1 of layout 'A', once per person.
const LayoutCase layoutCases[] = {
    {"Titles", '1', Company + PageAndDate, TitleBlocks, FooterDb},
    {"FirstTitleInTwoColumns", '2', Company + PageAndDate + QStringLiteral("|Első cím"),
     QStringLiteral("Első fejléc||A1|B1|A2|B2"), QStringLiteral("Lábléc 1|Lábléc 2|Kalinor Quvex")},
    {"TitlesWithObjectVersions", '8', Company + QStringLiteral("|Oldalszám:|1/1"), TitleBlocks,
     QStringLiteral("A program verziószáma: 20.08.1|Az adatbázis verziószáma: 120.08|2024.05.06 14:30:00|"
                    "Kalinor Quvex")},
    {"PayElementsToSign", 'A', titled(QStringLiteral("Jogcím analitika")),
     QStringLiteral("Fejléc -99|Fejléc 0|Jogcím|Dolgozó|Összeg|átvettem|"
                    "102|12|Nagy Béla|b0|b1|%1|101|11|Kiss Anna|a0|a1|%1|103|13|Szabó Cecil|c0|c1|%1")
         .arg(Signature),
     FooterDb},
    {"CheckList", 'E', titled(QStringLiteral("Ellenörző lista")), QStringLiteral("Fejléc -99|b0|a0|c0"),
     FooterProgram},
    {"TimeData", 'I', titled(QStringLiteral("Időadat analitika")),
     QStringLiteral("Fejléc -99|Fejléc 0|Időadat|Dolgozó|Naptári nap|munkanap|óra|"
                    "102|12|Nagy Béla|b0|b1|b2|9 nap|101|11|Kiss Anna|a0|a1|a2|Szabadság|"
                    "103|13|Szabó Cecil|c0|c1|c2|Beteg"),
     FooterProgram},
    {"PayElements", 'J', titled(QStringLiteral("Jogcím analitika")),
     QStringLiteral("Fejléc -99|Fejléc 0|Jogcím|Dolgozó|Összeg|"
                    "102|12|Nagy Béla|b0|b1|b2|101|11|Kiss Anna|a0|a1|a2|103|13|Szabó Cecil|c0|c1|c2"),
     FooterDb},
    {"Contributions", 'N', titled(QStringLiteral("Járulék analitika")),
     QStringLiteral("Fejléc -99|Fejléc 0|Jogcím|Alap|Járulék|Dolgozó|"
                    "102|12|Nagy Béla|b0|b1|b2|101|11|Kiss Anna|a0|a1|a2|103|13|Szabó Cecil|c0|c1|c2"),
     FooterProgram},
    {"ContributionBases2009", 'v', titled(QStringLiteral("Járulék alap bontás 2009")),
     QStringLiteral("TB EB járulék|Munkaadói járulék|Dolgozó|Alap|Járulék|"
                    "102|12|Nagy Béla|b0|b1|101|11|Kiss Anna|a0|a1|103|13|Szabó Cecil|c0|c1"),
     FooterProgram},
};

class WorkListLayouts : public WorkListPrinter, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(WorkListLayouts, PrintsTheTextsOfTheCodeInOrder)
{
    seedList();
    const platform::ReportDocument document = build(ListId, QChar::fromLatin1(GetParam().code));
    // Checked with ASSERT because front() on a document without pages would be undefined.
    ASSERT_EQ(document.pageCount(), 1);
    const platform::ReportPage& page = document.pages.front();
    EXPECT_EQ(headerText(page), GetParam().header);
    EXPECT_EQ(bodyText(page), GetParam().body);
    EXPECT_EQ(footerText(page), GetParam().footer);
}

INSTANTIATE_TEST_SUITE_P(Codes, WorkListLayouts, ::testing::ValuesIn(layoutCases), CaseName());

// ---- rules of the list -------------------------------------------------------------------------

TEST_F(WorkListPrinter, UnknownCodesPrintNothing)
{
    seedList();
    // 'j', 'e' and 'V' are known codes in the other letter case, so the lookup has to be
    // case-sensitive. The result is an empty optional, not a document without texts.
    for (const char code : {'X', 'j', 'e', 'V', '0', ' '}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(
            WorkListReport::build(dm().adoPeldany, ListId, QChar::fromLatin1(code), options()).has_value());
    }
}

TEST_F(WorkListPrinter, ListWithoutRowsPrintsTheHeadersOnly)
{
    // List 500 is filled although list 999 is printed: the empty result must come from the filter
    // and not from empty tables.
    seedList();
    const QString emptyFooter =
        QStringLiteral("A program verziószáma: |Az adatbázis verziószáma: |Kalinor Quvex");
    // Labels and column headings stay when their values are missing. For code '2' the body "|" is
    // two empty texts side by side, and "||" in the footer is two empty lines before the last
    // text.
    const struct {
        char code;
        QString body;
        QString footer;
    } cases[] = {
        {'1', {}, emptyFooter},
        {'2', QStringLiteral("|"), QStringLiteral("||Kalinor Quvex")},
        {'E', QString(), emptyFooter},
        {'J', QStringLiteral("Jogcím|Dolgozó|Összeg"), emptyFooter},
        {'v', QStringLiteral("TB EB járulék|Munkaadói járulék|Dolgozó|Alap|Járulék"), emptyFooter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const platform::ReportDocument document = build(999, QChar::fromLatin1(c.code));
        ASSERT_EQ(document.pageCount(), 1);
        EXPECT_TRUE(headerText(document.pages[0]).startsWith(Company + QStringLiteral("|Oldalszám:|1/1")));
        EXPECT_EQ(bodyText(document.pages[0]), c.body);
        EXPECT_EQ(footerText(document.pages[0]), c.footer);
    }
    // With no row to take it from, the list number in the header can come only from the argument.
    EXPECT_TRUE(headerText(build(999, u'J').pages[0]).endsWith(QStringLiteral("|Listaazonosító: 999")));
}

TEST_F(WorkListPrinter, LongListNumbersItsPagesAndRepeatsTitleAndHeadingsOnEach)
{
    constexpr int rows = 120;
    QStringList expectedNames;
    for (int i = 1; i <= rows; ++i) {
        // The zero-padded number, as in "Dolgozó 007", makes the alphabetical order of the names
        // equal to the order of ssz.
        const QString name = QStringLiteral("Dolgozó %1").arg(i, 3, 10, QLatin1Char('0'));
        wlist(700, i, {{"n1", 1}, {"n0", 100}, {"szemely", i}, {"nev", name}});
        expectedNames << name;
    }
    const platform::ReportDocument document = build(700, u'J');
    // Three pages or more give a first, a middle and a last page to check.
    ASSERT_GE(document.pageCount(), 3);

    QStringList printedNames;
    for (int p = 0; p < document.pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const platform::ReportPage& page = document.pages[static_cast<size_t>(p)];
        EXPECT_EQ(headerText(page),
                  Company + QStringLiteral("|Oldalszám:|%1/%2|Dátum :|2024.05.06|Jogcím analitika|"
                                           "Listaazonosító: 700")
                                .arg(p + 1)
                                .arg(document.pageCount()));
        // Splitting undoes the join of bodyText, which works as long as no printed text contains
        // "|" itself.
        const QStringList body = bodyText(page).split(u'|');
        ASSERT_GE(body.size(), 3);
        EXPECT_EQ(body.mid(0, 3), (QStringList{QStringLiteral("Jogcím"), QStringLiteral("Dolgozó"),
                                               QStringLiteral("Összeg")}));
        // Three headings come first, then six texts per row: n0, szemely, nev, ch0, ch1, ch2. The
        // names are therefore at 5, 11, 17 and so on. The empty ch columns must still produce
        // texts, or the step of six would drift.
        for (qsizetype i = 3 + 2; i < body.size(); i += 6)
            printedNames << body[i];
        EXPECT_TRUE(footerText(page).endsWith(QStringLiteral("Kalinor Quvex")));
    }
    // Comparing whole lists shows that no row is lost, repeated or moved at a page break.
    EXPECT_EQ(printedNames, expectedNames);
}

TEST_F(WorkListPrinter, RowsWithoutOrderNumberComeFirstOnEveryEngine)
{
    wlist(ListId, 1, {{"n1", 5}, {"ch0", "öt"}});
    wlist(ListId, 2, {{"ch0", "üres"}});
    wlist(ListId, 3, {{"n1", -5}, {"ch0", "mínusz öt"}});
    // By default SQLite sorts nulls first and PostgreSQL sorts them last, so the report has to
    // settle the order itself: null, -5, 5. The leading "|" follows the empty header text, as the
    // list has no row -99.
    EXPECT_EQ(bodyText(build(ListId, u'E').pages[0]), QStringLiteral("|üres|mínusz öt|öt"));
}

TEST_F(WorkListPrinter, DatabaseErrorsReachTheCaller)
{
    // A closed connection must surface as an exception; an empty optional would look like an
    // unknown code.
    dm().adoPeldany.close();
    EXPECT_THROW(WorkListReport::build(dm().adoPeldany, ListId, u'J', options()), platform::DbError);
}

} // namespace
