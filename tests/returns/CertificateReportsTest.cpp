/*
 * Checks the printed certificates from the database to the page. A stored procedure run by print()
 * puts a person's lines into a numbered print list, a build() call turns that list into a report
 * document, and the tests search its pages for texts. The list number is the link between the two
 * steps, so print() has to run for every wanted person before build() reads the same number. Each
 * built document also goes through layoutFaults(), because a text can be present and still be cut
 * off or printed over another. The lookup of the M30 years is tested separately, without a
 * database.
 */
#include "returns/certificate/CertificateReports.h"
#include "core/settings/InstanceSettings.h"
#include "platform/clock/Clock.h"
#include "platform/data/StoredProc.h"
#include "platform/report/ReportExporter.h"
#include "tests/returns/CertificateFixture.h"

#include <gtest/gtest.h>

namespace {

// Items outside the printable area and texts lying over each other.
QStringList layoutFaults(const platform::ReportDocument& document)
{
    // In the page's unit, millimetres. It absorbs rounding in the positions, so an item that ends
    // exactly on a margin is not reported.
    constexpr double Tolerance = 0.01;
    const platform::PageSetup& setup = document.page;
    const QRectF area(setup.marginsMm.left(), setup.marginsMm.top(), setup.bodyWidth(),
                      setup.sizeMm.height() - setup.marginsMm.top() - setup.marginsMm.bottom());
    QStringList faults;
    for (int p = 0; p < document.pageCount(); ++p) {
        const std::vector<platform::ReportItem>& items = document.pages[static_cast<size_t>(p)].items;
        for (size_t i = 0; i < items.size(); ++i) {
            // Normalized because an item may be stored with a negative width or height, and then
            // left and right, or top and bottom, would be swapped in the comparisons below.
            const QRectF r = items[i].rect.normalized();
            if (r.left() < area.left() - Tolerance || r.right() > area.right() + Tolerance ||
                r.top() < area.top() - Tolerance || r.bottom() > area.bottom() + Tolerance)
                faults << QStringLiteral("page %1: \"%2\" lies outside").arg(p + 1).arg(items[i].text);
            // The margin check above covers every kind of item. The overlap check is for visible
            // texts only, since lines and frames may well touch or enclose a text.
            if (items[i].kind != platform::ReportItemKind::Text || items[i].text.isEmpty())
                continue;
            // Starting at i + 1 looks at each pair once, so an overlap is reported once and an
            // item is not compared with itself.
            for (size_t j = i + 1; j < items.size(); ++j) {
                // The first rectangle is shrunk by the tolerance on all sides, so neighbouring
                // cells that share an edge do not count as overlapping.
                if (items[j].kind == platform::ReportItemKind::Text && !items[j].text.isEmpty() &&
                    r.adjusted(Tolerance, Tolerance, -Tolerance, -Tolerance).intersects(items[j].rect))
                    faults << QStringLiteral("page %1: \"%2\" overlaps \"%3\"")
                                  .arg(p + 1)
                                  .arg(items[i].text, items[j].text);
            }
        }
    }
    return faults;
}

// Writes the document as a PDF into the folder that ZRK_WINDOW_SAMPLES names (nothing when unset), to look
// at the pages.
void saveReportSample(const platform::ReportDocument& document, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZRK_WINDOW_SAMPLES");
    if (!folder.isEmpty())
        platform::ReportExporter::exportToFile(document, platform::ExportFormat::Pdf,
                                               folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
}

// The page number counts from 0 and is not checked, so callers first assert the page count.
// Joining with a line break lets a test look for "label\nvalue" and so prove that the two texts
// follow each other directly in the page's item order.
QString pageText(const platform::ReportDocument& document, int page)
{
    return document.pages[static_cast<size_t>(page)].texts().join(QLatin1Char('\n'));
}

TEST(CertificateYearsTest, EachM30YearHasItsCodeLineTitleAndSections)
{
    // 2006 and 2024 have no entry and give an empty result, which callers must test before they
    // use it.
    EXPECT_FALSE(returns::M30YearFor(2006));
    EXPECT_FALSE(returns::M30YearFor(2024));
    const auto y2009 = returns::M30YearFor(2009);
    ASSERT_TRUE(y2009);
    EXPECT_EQ(y2009->codeLine, QStringLiteral("09M30 "));
    EXPECT_EQ(
        y2009->title,
        QStringLiteral(
            "A munkáltató (társas vállalkozás, pjt) által kiadott igazolás a 2009 évi szja bevalláshoz"));
    // The list depends on the year: 2 and 3 are in it for 2014 but no longer for 2015, and by 2023
    // it has 6, 7 and 86 as well.
    EXPECT_EQ(returns::M30YearFor(2014)->kinds, (QList<int>{0, 1, 2, 3, 4, 8, 11}));
    EXPECT_EQ(returns::M30YearFor(2015)->kinds, (QList<int>{0, 1, 4, 8, 11}));
    // The years 2016 to 2020 carry their own year.
    EXPECT_EQ(returns::M30YearFor(2018)->codeLine, QStringLiteral("18M30 "));
    EXPECT_EQ(returns::M30YearFor(2018)->title,
              QStringLiteral("A munkáltató, kifizető összesített igazolása a 2018. évi "));
    EXPECT_EQ(returns::M30YearFor(2023)->kinds, (QList<int>{0, 1, 6, 7, 8, 11, 86}));
    // Eleven digits are split 8-1-2. A value of another length, here four digits, comes back
    // unchanged instead of being cut up.
    EXPECT_EQ(returns::SplitTaxNumber(QStringLiteral("12345678242")), QStringLiteral("12345678-2-42"));
    EXPECT_EQ(returns::SplitTaxNumber(QStringLiteral("1234")), QStringLiteral("1234"));
}

class CertificateReportsTest : public testsupport::CertificateFixture {
protected:
    // Fills the print list for one person. Calls with the same list number add up, which is how
    // the tests get two persons into one document.
    void print(const QString& procedure, int listId, int person)
    {
        platform::StoredProc proc(dm().adoPeldany, procedure);
        // The parameters have to be declared before they can be set by position below.
        proc.declareParameters();
        proc.param(1).setValue(listId);
        proc.param(2).setValue(person);
        proc.execProc();
    }
    platform::ReportRunOptions options()
    {
        // A fixed moment, so that the printed date can be compared literally: it appears as
        // "2024.02.15" on the M30.
        platform::ReportRunOptions o;
        o.now = QDateTime(QDate(2024, 2, 15), QTime(10, 0));
        return o;
    }
    // The same moment as in options(), held for as long as the test object lives, so the real date
    // cannot enter the result.
    platform::ScopedClock clock{QDateTime(QDate(2024, 2, 15), QTime(10, 0))};
};

TEST_F(CertificateReportsTest, TheM30Of2023GivesEachPersonItsOwnPagesWithItsSections)
{
    setting(QStringLiteral("PWM30_KELTEZES"), QStringLiteral("I"));
    instanceSql(QStringLiteral("INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, ho, o1, o2, o3, o4) VALUES "
                               "(1, 1, 1, 12, 3600000, 0, 0, 3600000), (2, 4, 1, 0, 0, -1500, 0, 0), "
                               "(3, 5, 1, 0, 1, 0, 0, 0), (4, 1, 2, 12, 4800000, 0, 0, 4800000), "
                               "(5, 6, 2, 0, 777, 0, 0, 0)"));
    // Only person 1 gets an annual result. Its adoelo of 540000 is what the page shows beside
    // "Levont adó".
    instanceSql(
        QStringLiteral("INSERT INTO zrk_havih (id, szem_id, ev, rend, adoelo) VALUES (1, 1, 2023, 3600000, "
                       "540000)"));
    for (int person : {1, 2})
        print(QStringLiteral("ZRK_lista_ado_23M30_nyomtat"), 500, person);

    const auto document =
        returns::CertificateReport::build(dm().adoPeldany, 500, QStringLiteral("M30"), 2023, options());
    ASSERT_TRUE(document);
    // Asserted rather than expected: with fewer pages the pageText() calls below would index past
    // the end.
    ASSERT_EQ(document->pageCount(), 2);
    const QString first = pageText(*document, 0);
    const QString second = pageText(*document, 1);
    for (const QString& page : {first, second}) {
        EXPECT_TRUE(page.contains(QStringLiteral("23M30 "))) << page.toStdString();
        EXPECT_TRUE(
            page.contains(QStringLiteral("A munkáltató, kifizető összesített igazolása a 2023. évi ")));
        EXPECT_TRUE(page.contains(QStringLiteral("Adószám  : 12345678-2-42")));
        EXPECT_TRUE(page.contains(QStringLiteral("Minta & Társa Kft.")));
        EXPECT_TRUE(page.contains(QStringLiteral("1111, Budapest Fő utca 1.")));
    }
    // The first person's sections stand on its page only.
    EXPECT_TRUE(first.contains(QStringLiteral("Név: Kovács Anna"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("I. AZ ÖSSZEVONT ADÓALAPBA TARTOZÓ JÖVEDELMEK (BEVÉTELEK)")));
    EXPECT_TRUE(first.contains(QStringLiteral("1. Bérjövedelem")));
    EXPECT_TRUE(first.contains(QStringLiteral("3 600 000")));
    EXPECT_TRUE(first.contains(QStringLiteral("653. Adókülönbözet")));
    EXPECT_TRUE(first.contains(QStringLiteral("655. Munkáltatói adómegállapítás\nigen")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Levont adó\n540 000"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Kelt: Budapest, 2024.02.15")));
    EXPECT_TRUE(first.contains(QStringLiteral("Hónapok")));
    EXPECT_FALSE(first.contains(QStringLiteral("Ödönnéné")));
    EXPECT_TRUE(second.contains(QStringLiteral("Név: Árvíztűrő Tükörfúrógép Őrzője Ödönnéné")))
        << second.toStdString();
    // The amount of person 2's own row, grouped by thousands. Together with the two negative
    // checks it shows that no line slips over to the other person's page.
    EXPECT_TRUE(second.contains(QStringLiteral("4 800 000")));
    EXPECT_FALSE(second.contains(QStringLiteral("Kovács Anna")));
    EXPECT_FALSE(second.contains(QStringLiteral("Csak az M29-en"))); // not a line of the certificate
    EXPECT_EQ(layoutFaults(*document), QStringList());
    saveReportSample(*document, QStringLiteral("M30_2023"));

    // A year without a template gives nothing.
    EXPECT_FALSE(
        returns::CertificateReport::build(dm().adoPeldany, 500, QStringLiteral("M30"), 2024, options()));
}

TEST_F(CertificateReportsTest, TheArrearsNoticeOf2011GivesEachPersonAPageByName)
{
    // The fixture's catalogue has no lines of 2011, so the one that the items below refer to as
    // gyf_id 20 is added here.
    instanceSql(QStringLiteral(
        "INSERT INTO zrk_ado_gyf (id, ev, tipus, sor, sorrend, megjelen_sor, szoveg, m2_kell, hh) "
        "VALUES (20, 2011, 'M30', 653, 1, '653.', 'Adókülönbözet', 'I', '1')"));
    // The sign decides: -12500 is an arrears and gets printed, while the 3000 of person 2 is none
    // and leaves that page without the line.
    instanceSql(QStringLiteral("INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, ho, o1, o2, o3, o4) VALUES "
                               "(1, 20, 1, 0, 0, -12500, 0, 0), (2, 20, 2, 0, 0, 3000, 0, 0)"));
    for (int person : {1, 2})
        print(QStringLiteral("ZRK_lista_ado_11T29_nyomtat"), 600, person);
    const auto document =
        returns::CertificateReport::build(dm().adoPeldany, 600, QStringLiteral("T29"), 2011, options());
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pageCount(), 2);
    const QString first = pageText(*document, 0);
    const QString second = pageText(*document, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("11T29")));
    EXPECT_TRUE(first.contains(QStringLiteral("Tájékoztatás az adóhátralékról")));
    EXPECT_TRUE(first.contains(QStringLiteral("A magánszemély adatai : ")));
    // This form prints the tax number unsplit, unlike the M30 with its 12345678-2-42.
    EXPECT_TRUE(first.contains(QStringLiteral("Adószám: 12345678242")));
    // By name: the accented name first; only the arrears of the second one's line are printed.
    EXPECT_TRUE(first.contains(QStringLiteral("Árvíztűrő Tükörfúrógép Őrzője Ödönnéné")))
        << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("653.")));
    EXPECT_TRUE(second.contains(QStringLiteral("Kovács Anna")));
    // The stored -12500 is printed without its sign, and without a thousands separator.
    EXPECT_TRUE(second.contains(QStringLiteral("653. Adókülönbözet\n12500 Ft"))) << second.toStdString();
    // The year is the one after the form's 2011 and does not come from the 2024 of options(). The
    // day is left as dots to be filled in by hand.
    EXPECT_TRUE(second.contains(QStringLiteral("Kelt: .................., 2012.")));
    EXPECT_EQ(layoutFaults(*document), QStringList());
    saveReportSample(*document, QStringLiteral("T29_2011"));
}

TEST_F(CertificateReportsTest, TheSpecialTaxCertificateNeedsAPersonRowAndTheDeclarationPrintsEachGroup)
{
    // List 700 has no rows yet, and an empty list gives no document.
    EXPECT_FALSE(returns::DeclarationReport::build(dm().adoPeldany, 700, 2, options()));
    // Now the list has a row, but not one of a person, so there must still be no document. This
    // tells "no person" apart from "no rows".
    instanceSql(QStringLiteral("INSERT INTO zrk_wlist (id, ssz, n0, ch0) VALUES (700, 1, 0, 'csak sor')"));
    EXPECT_FALSE(returns::DeclarationReport::build(dm().adoPeldany, 700, 2, options()));

    // Two lists are filled side by side for the same persons. The separate numbers, 710 and 720,
    // keep the rows of the two forms apart.
    for (int person : {1, 2}) {
        print(QStringLiteral("ZRK_lista_kulonado_igazolas"), 710, person);
        print(QStringLiteral("ZRK_lista_ado_2008_ny1"), 720, person);
    }
    const auto special = returns::DeclarationReport::build(dm().adoPeldany, 710, 2, options());
    ASSERT_TRUE(special);
    // Two persons in the list, two pages; the second page is checked by the tax identifier printed
    // on it.
    EXPECT_EQ(special->pageCount(), 2);
    EXPECT_TRUE(
        pageText(*special, 0).contains(QStringLiteral("a 2008. adóévben levont különadó-alőlag összegéről")));
    EXPECT_TRUE(pageText(*special, 1).contains(QStringLiteral("Adóazonosító jel: 8234567890")));
    const auto declaration = returns::DeclarationReport::build(dm().adoPeldany, 720, 1, options());
    ASSERT_TRUE(declaration);
    EXPECT_EQ(declaration->pageCount(), 2);
    EXPECT_TRUE(pageText(*declaration, 0).contains(QStringLiteral("Név: Kovács Anna")));
    EXPECT_TRUE(pageText(*declaration, 1).contains(QStringLiteral("Az adózó aláírása")));
    EXPECT_EQ(layoutFaults(*special), QStringList());
    EXPECT_EQ(layoutFaults(*declaration), QStringList());
}

} // namespace
