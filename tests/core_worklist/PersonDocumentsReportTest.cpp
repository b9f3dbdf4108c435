/*
 * Builds person documents from small seeded work lists and compares what each page shows in its
 * header, body and footer, as texts joined with a bar. PersonPrinter is the shared fixture: its
 * seed methods store the rows, which has to happen before build reads them from the database. Two
 * parameter tables cover the texts printed for a layout code and the order of the pages under the
 * order flag. The plain tests cover persons whose rows run over a page and a list without rows.
 */
#include "WorkListTestBed.h"

#include "core/worklist/PersonDocumentsReport.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace testsupport;

constexpr int ListId = 700;

// The three texts of the company block, which open the header of every expected page.
const QString Company = QStringLiteral("Demo Kft.|1111,Budapest Fő utca 1.|Adószám : 12345678-2-41");

class PersonPrinter : public WorkListTestBed {
protected:
    // The rows of one person: a heading row, a body row and a table row, under the document mark.
    void personRows(int listId, int ssz, int szemId, int szemely, const QString& nev, int document)
    {
        const QString d = QString::number(document);
        const QVariantMap person{{"szem_id", szemId}, {"szemely", szemely}, {"nev", nev}};
        const auto with = [&](QVariantMap columns) {
            columns.insert(person);
            return columns;
        };
        // n0 tells the kinds of row apart: 1 heading, 0 body, 2 table. Their first texts start
        // with Fej, Sor and T, so an expected page text shows at once which kinds a layout picks.
        wlist(listId, ssz,
              with({{"n0", 1},
                    {"n13", document},
                    {"ch0", "Fej " + d},
                    {"ch1", "Fej " + d + "b"},
                    {"ch2", "Fej " + d + "c"}}));
        wlist(listId, ssz + 1,
              with({{"n0", 0},
                    {"n13", document},
                    {"ch0", "Sor " + d},
                    {"ch1", "x" + d},
                    {"ch2", "y" + d},
                    {"ch3", "z" + d}}));
        // The table row has no document mark, yet X and U are expected to print it with its
        // person.
        wlist(listId, ssz + 2,
              with({{"n0", 2}, {"ch0", "T" + d}, {"ch1", "U" + d}, {"ch2", "V" + d}, {"ch3", "W" + d}}));
    }

    // Two persons with a document each, the common header and the documents' header rows; a heading
    // row of another list under the same document mark.
    void seedDocuments()
    {
        wlist(ListId, 0, {{"n0", ListId}, {"ch0", "Közös fejléc"}});
        // n12 2 keeps this row out: its text is in no expected page, while the header rows with
        // n12 0 or without n12 are printed by G and m.
        wlist(ListId, 1, {{"n0", ListId}, {"n13", 1}, {"n12", 2}, {"ch0", "Kihagyott fej"}});
        wlist(ListId, 2, {{"n0", ListId}, {"n13", 1}, {"ch0", "Igazolás 1"}, {"ch1", "2024/1"}});
        wlist(ListId, 3, {{"n0", ListId}, {"n13", 2}, {"n12", 0}, {"ch0", "Igazolás 2"}, {"ch1", "2024/2"}});
        personRows(ListId, 20, 1, 30, QStringLiteral("Zoltán Éva"), 2);
        personRows(ListId, 10, 2, 10, QStringLiteral("Czakó Béla"), 1);
        // Same document mark and same person as Czakó Béla but another list, so a lookup that
        // forgets the list number would print it.
        wlist(ListId + 1, 1, {{"n0", 1}, {"n13", 1}, {"szem_id", 2}, {"ch0", "Idegen fej"}});
    }

    platform::ReportDocument build(int listId, int orderFlag, char code)
    {
        return PersonDocumentsReport::build(dm().adoPeldany, listId, orderFlag, QChar::fromLatin1(code),
                                            options());
    }
};

// ---- every layout code -------------------------------------------------------------------------

struct PageTexts {
    // An empty cell leaves nothing between two bars: N prints "Fej 1c||Sor 1" because the heading
    // row has no ch3.
    QString header;
    QString body;
    QString footer;
};

struct PersonCase {
    const char* name;
    char code;
    std::vector<PageTexts> pages;
};

const QString Common = Company + QStringLiteral("|Közös fejléc");

// X and E expect the same pages because neither is in the book, although e is. U is the only case
// with both persons on one page and with a footer text; its header takes the heading of the first
// person.
const PersonCase personCases[] = {
    {"OtherCodeUsesTheDefault",
     'X',
     {{Common, QStringLiteral("Czakó Béla|10|Fej 1|Fej 1b|Sor 1|x1|T1|U1"), {}},
      {Common, QStringLiteral("Zoltán Éva|30|Fej 2|Fej 2b|Sor 2|x2|T2|U2"), {}}}},
    {"UpperCaseEIsNoCode",
     'E',
     {{Common, QStringLiteral("Czakó Béla|10|Fej 1|Fej 1b|Sor 1|x1|T1|U1"), {}},
      {Common, QStringLiteral("Zoltán Éva|30|Fej 2|Fej 2b|Sor 2|x2|T2|U2"), {}}}},
    {"PersonInThePageHeader",
     'e',
     {{Common + QStringLiteral("|Czakó Béla|10"), QStringLiteral("Fej 1|Fej 1b|Sor 1|x1|T1|U1"), {}},
      {Common + QStringLiteral("|Zoltán Éva|30"), QStringLiteral("Fej 2|Fej 2b|Sor 2|x2|T2|U2"), {}}}},
    {"HeadingsThenBodyPerPerson",
     'N',
     {{Company + QStringLiteral("|Oldalszám:|1/2"),
       QStringLiteral("10|Czakó Béla|Fej 1|Fej 1b|Fej 1c||Sor 1|x1|y1|z1"),
       {}},
      {Company + QStringLiteral("|Oldalszám:|2/2"),
       QStringLiteral("30|Zoltán Éva|Fej 2|Fej 2b|Fej 2c||Sor 2|x2|y2|z2"),
       {}}}},
    {"OneTable",
     'U',
     {{Company + QStringLiteral("|Fej 1"),
       QStringLiteral("10|Czakó Béla|T1|U1|V1|W1|30|Zoltán Éva|T2|U2|V2|W2"), QStringLiteral("2024.05.06")}}},
    {"PagePerDocument",
     'M',
     {{Company, QStringLiteral("10|Czakó Béla|Fej 1|Fej 1b|Sor 1|x1|y1|z1"), {}},
      {Company, QStringLiteral("30|Zoltán Éva|Fej 2|Fej 2b|Sor 2|x2|y2|z2"), {}}}},
    {"DocumentHeaderRowInThePageHeader",
     'G',
     {{Company + QStringLiteral("|Igazolás 1|2024/1"), QStringLiteral("Czakó Béla|10|Fej 1"), {}},
      {Company + QStringLiteral("|Igazolás 2|2024/2"), QStringLiteral("Zoltán Éva|30|Fej 2"), {}}}},
    {"DocumentHeaderTextAndThreeColumns",
     'm',
     {{Company + QStringLiteral("|Igazolás 1"), QStringLiteral("Czakó Béla|10|Fej 1|Fej 1b|Fej 1c"), {}},
      {Company + QStringLiteral("|Igazolás 2"), QStringLiteral("Zoltán Éva|30|Fej 2|Fej 2b|Fej 2c"), {}}}},
};

// PersonPrinter already is a googletest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PersonLayouts : public PersonPrinter, public ::testing::WithParamInterface<PersonCase> {};

TEST_P(PersonLayouts, PrintsTheTextsOfTheCodeOnTheirPages)
{
    seedDocuments();
    const platform::ReportDocument document = build(ListId, 0, GetParam().code);
    // Has to stop on a mismatch, or the loop could read past the last page.
    ASSERT_EQ(document.pageCount(), static_cast<int>(GetParam().pages.size()));
    for (size_t p = 0; p < GetParam().pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(headerText(document.pages[p]), GetParam().pages[p].header);
        EXPECT_EQ(bodyText(document.pages[p]), GetParam().pages[p].body);
        EXPECT_EQ(footerText(document.pages[p]), GetParam().pages[p].footer);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, PersonLayouts, ::testing::ValuesIn(personCases), CaseName());

// ---- ordering ----------------------------------------------------------------------------------

struct OrderCase {
    const char* name;
    char code;
    int flag;
    int nameIndex; // where the name stands among the texts of a page's body
    QStringList names;
};

// By number the persons stand 10, 20, 30, 40. By name Ábel comes first and Czakó before Csizmadia,
// because Hungarian treats Cs as a letter of its own after C. Comparing plain character codes
// would put Csizmadia before Czakó and Ábel last.
const OrderCase orderCases[] = {
    {"PersonsByNumber",
     'X',
     0,
     0,
     {QStringLiteral("Czakó Béla"), QStringLiteral("Csizmadia Ádám"), QStringLiteral("Zoltán Éva"),
      QStringLiteral("Ábel Kata")}},
    {"PersonsByHungarianName",
     'X',
     1,
     0,
     {QStringLiteral("Ábel Kata"), QStringLiteral("Czakó Béla"), QStringLiteral("Csizmadia Ádám"),
      QStringLiteral("Zoltán Éva")}},
    {"DocumentsByNumber",
     'M',
     0,
     1,
     {QStringLiteral("Czakó Béla"), QStringLiteral("Csizmadia Ádám"), QStringLiteral("Zoltán Éva"),
      QStringLiteral("Ábel Kata")}},
    {"DocumentsByHungarianName",
     'M',
     1,
     1,
     {QStringLiteral("Ábel Kata"), QStringLiteral("Czakó Béla"), QStringLiteral("Csizmadia Ádám"),
      QStringLiteral("Zoltán Éva")}},
};

class PersonOrder : public PersonPrinter, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PersonOrder, OrdersThePagesByTheFlag)
{
    // Stored as Zoltán, Czakó, Csizmadia, Ábel, an order that neither flag expects. Each person
    // has a document mark of their own, so that M gives each a page too.
    personRows(ListId, 10, 1, 30, QStringLiteral("Zoltán Éva"), 1);
    personRows(ListId, 20, 2, 10, QStringLiteral("Czakó Béla"), 2);
    personRows(ListId, 30, 3, 20, QStringLiteral("Csizmadia Ádám"), 3);
    personRows(ListId, 40, 4, 40, QStringLiteral("Ábel Kata"), 4);
    const platform::ReportDocument document = build(ListId, GetParam().flag, GetParam().code);
    QStringList names;
    // Each page gives one name; value returns an empty string when a page has too few texts, so
    // the comparison fails without a crash.
    for (const platform::ReportPage& page : document.pages)
        names << bodyText(page).split(u'|').value(GetParam().nameIndex);
    EXPECT_EQ(names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Flags, PersonOrder, ::testing::ValuesIn(orderCases), CaseName());

// ---- pages -------------------------------------------------------------------------------------

TEST_F(PersonPrinter, PersonWhoseLinesFillAPageKeepsTheNameOnTheNextAndTheNextPersonStartsAPage)
{
    // One person with 70 rows needs a second page, and the gap up to row 100 keeps the second
    // person's row after them.
    for (int i = 1; i <= 70; ++i)
        wlist(
            ListId, i,
            {{"szem_id", 1}, {"szemely", 1}, {"nev", "Első Ede"}, {"ch0", QStringLiteral("sor %1").arg(i)}});
    wlist(ListId, 100, {{"szem_id", 2}, {"szemely", 2}, {"nev", "Második Mária"}, {"ch0", "utolsó"}});

    const platform::ReportDocument document = build(ListId, 0, 'e');
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_TRUE(headerText(document.pages[0]).endsWith(QStringLiteral("|Első Ede|1")));
    EXPECT_TRUE(headerText(document.pages[1]).endsWith(QStringLiteral("|Első Ede|1")));
    EXPECT_TRUE(bodyText(document.pages[1]).endsWith(QStringLiteral("|sor 70|")));
    EXPECT_TRUE(headerText(document.pages[2]).endsWith(QStringLiteral("|Második Mária|2")));
    EXPECT_EQ(bodyText(document.pages[2]), QStringLiteral("utolsó|"));
}

TEST_F(PersonPrinter, ContinuationPageOfAPersonRepeatsNameHeadingsAndPageNumber)
{
    const QVariantMap first{{"szem_id", 1}, {"szemely", 1}, {"nev", "Első Ede"}};
    auto with = [](QVariantMap row, const QVariantMap& more) {
        row.insert(more);
        return row;
    };
    wlist(ListId, 1,
          with(first,
               {{"n0", 1}, {"ch0", "Megnevezés"}, {"ch1", "Időszak"}, {"ch2", "Alap"}, {"ch3", "Összeg"}}));
    // This second heading row fills only its first column, which is where the run of bars after
    // (Ft) in the expected headings comes from.
    wlist(ListId, 2, with(first, {{"n0", 1}, {"ch0", "(Ft)"}}));
    for (int i = 1; i <= 70; ++i)
        wlist(ListId, 2 + i,
              with(first, {{"n0", 0}, {"ch0", QStringLiteral("sor %1").arg(i)}, {"ch3", "1 000"}}));
    // This person has no heading row, so a heading of the first person carried over to page 3
    // would show up.
    wlist(ListId, 100,
          {{"szem_id", 2}, {"szemely", 2}, {"nev", "Második Mária"}, {"n0", 0}, {"ch0", "utolsó"}});

    const platform::ReportDocument document = build(ListId, 0, 'N');
    ASSERT_EQ(document.pageCount(), 3);
    const QString headings = QStringLiteral("1|Első Ede|Megnevezés|Időszak|Alap|Összeg|(Ft)||||");
    EXPECT_TRUE(headerText(document.pages[0]).endsWith(QStringLiteral("|Oldalszám:|1/3")));
    EXPECT_TRUE(bodyText(document.pages[0]).startsWith(headings + QStringLiteral("sor 1|")));
    EXPECT_TRUE(headerText(document.pages[1]).endsWith(QStringLiteral("|Oldalszám:|2/3")));
    // The row number is left open, as the row where the page breaks depends on the heights in the
    // layout.
    EXPECT_TRUE(bodyText(document.pages[1]).startsWith(headings + QStringLiteral("sor ")));
    EXPECT_TRUE(bodyText(document.pages[1]).endsWith(QStringLiteral("|sor 70|||1 000")));
    EXPECT_EQ(bodyText(document.pages[2]), QStringLiteral("2|Második Mária|utolsó|||"));
    // The headings stand over the columns of the body rows: the repeated first heading row and
    // the first body row of the continuation page have the same four left edges.
    auto lefts = [&](const platform::ReportPage& page, bool repeated) {
        std::vector<double> result;
        for (const platform::ReportBand& band : page.bands) {
            // Takes the first data row with exactly four items and passes over rows with another
            // number of cells; the repeated flag separates headings printed again from rows in
            // their own place.
            if (band.kind == platform::BandKind::DataRow && band.itemCount == 4 &&
                band.repeated == repeated) {
                for (int i = band.firstItem; i < band.firstItem + band.itemCount; ++i)
                    result.push_back(page.items[static_cast<size_t>(i)].rect.left());
                break;
            }
        }
        return result;
    };
    // Checked against fixed edges first, so two empty lists cannot make the test pass.
    EXPECT_EQ(lefts(document.pages[1], true), std::vector<double>({10, 82, 122, 162}));
    EXPECT_EQ(lefts(document.pages[1], false), lefts(document.pages[1], true));
}

TEST_F(PersonPrinter, ListWithoutRowsPrintsTheCompanyBlockOnly)
{
    // No rows are stored under 999. The page still appears, and the bar at the end of its header
    // stands before the empty common header text.
    const platform::ReportDocument document = build(999, 0, 'X');
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(headerText(document.pages[0]), Company + u'|');
    EXPECT_EQ(bodyText(document.pages[0]), QString());
}

} // namespace
