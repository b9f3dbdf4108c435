/*
 * Builds the payment reports from work lists and checks the finished documents: page counts,
 * texts, and the position of what is printed. Lists come from the procedures through run(), or row
 * by row through addListRow() where a test needs an exact shape. The report class then turns a
 * list id into a document of pages and items, which pageText(), layoutFaults() and crowdedTexts()
 * examine without a printer or a screen. The last two return their findings as texts, so a failed
 * comparison names the page and the items. The 300-person tests also cover the size of the RTF and
 * the PDF written page by page.
 */
#include "closing/payment/PaymentReports.h"
#include "closing/payment/TfAlairolista_rep.h"
#include "platform/data/Query.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportWriters.h"
#include "platform/report/TextMeasurer.h"
#include "platform/report_ui/ReportPreview.h"
#include "tests/closing_payment/PaymentFixture.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using payment::PayslipReport;

// Items outside the printable area and texts lying over each other.
QStringList layoutFaults(const platform::ReportDocument& document)
{
    // In millimetres, like the page measures; it absorbs rounding in computed positions.
    constexpr double Tolerance = 0.01;
    const platform::PageSetup& setup = document.page;
    const QRectF area(setup.marginsMm.left(), setup.marginsMm.top(), setup.bodyWidth(),
                      setup.sizeMm.height() - setup.marginsMm.top() - setup.marginsMm.bottom());
    QStringList faults;
    for (int p = 0; p < document.pageCount(); ++p) {
        const std::vector<platform::ReportItem>& items = document.pages[static_cast<size_t>(p)].items;
        for (size_t i = 0; i < items.size(); ++i) {
            // A line drawn to the left or upwards has a negative width or height. Normalizing puts
            // its edges in order, without which the comparisons with the area would be wrong.
            const QRectF r = items[i].rect.normalized();
            if (r.left() < area.left() - Tolerance || r.right() > area.right() + Tolerance ||
                r.top() < area.top() - Tolerance || r.bottom() > area.bottom() + Tolerance)
                faults << QStringLiteral("page %1: \"%2\" lies outside (%3, %4, %5, %6)")
                              .arg(p + 1)
                              .arg(items[i].text)
                              .arg(r.left())
                              .arg(r.top())
                              .arg(r.right())
                              .arg(r.bottom());
            // Lines and frames may cross texts, so the overlap check is for printed text alone.
            // The check against the printable area above applies to them as well.
            if (items[i].kind != platform::ReportItemKind::Text || items[i].text.isEmpty())
                continue;
            // Starting after i compares a pair once and keeps an item from being compared with
            // itself.
            for (size_t j = i + 1; j < items.size(); ++j) {
                // The box is shrunk on its four sides, so neighbours that merely touch do not
                // count. A box ending at 20 is taken to 19.99, and a neighbour that starts at
                // 19.995 through rounding still passes.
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

// With ZRK_REPORT_SAMPLES set, the document goes to that folder as PDF, RTF and XLSX.
void saveSamples(const platform::ReportDocument& document, const QString& stem)
{
    const QString folder = qEnvironmentVariable("ZRK_REPORT_SAMPLES");
    // An unset variable reads as an empty text, so an ordinary test run writes nothing.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    for (const auto& [format, extension] :
         {std::pair{platform::ExportFormat::Pdf, "pdf"}, std::pair{platform::ExportFormat::Rtf, "rtf"},
          std::pair{platform::ExportFormat::Xlsx, "xlsx"}})
        platform::ReportExporter::exportToFile(document, format,
                                               QDir(folder).filePath(stem + u'.' + QLatin1String(extension)));
}

// Joins the texts of a page, counted from 0, in the order of its items. An expected text with a
// line break in it therefore checks two neighbouring items at once. The page must exist, as the
// index is not checked here.
QString pageText(const platform::ReportDocument& document, int page)
{
    return document.pages[static_cast<size_t>(page)].texts().join(QLatin1Char('\n'));
}

TEST(PayslipLayoutTest, FollowsTheClientSettingOrTheLongestPayslip)
{
    struct Case {
        const char* setting;
        int lines;
        const char* layout;
    };
    // Up to 23 lines give frxReport2, 24 to 29 give frxReport3 and from 30 on frxReport4, so the
    // cases sit on both sides of each limit. The setting VELTRA overrides the count. It must match
    // in case, and an unknown setting falls back to the count.
    const Case cases[] = {{"NORMAL", 0, "frxReport2"},  {"NORMAL", 23, "frxReport2"},
                          {"NORMAL", 24, "frxReport3"}, {"akármi", 29, "frxReport3"},
                          {"NORMAL", 30, "frxReport4"}, {"VELTRA", 5, "frxVeltra"},
                          {"veltra", 5, "frxReport2"}};
    for (const Case& c : cases)
        EXPECT_EQ(PayslipReport::layoutCode(QString::fromUtf8(c.setting), c.lines),
                  QString::fromLatin1(c.layout))
            << c.setting << " " << c.lines;
}

class PaymentReportsTest : public testsupport::PaymentFixture {
protected:
    platform::ReportRunOptions options()
    {
        platform::ReportRunOptions o;
        // A fixed time keeps the printing date out of the result.
        o.now = QDateTime(QDate(2024, 4, 12), QTime(9, 30));
        return o;
    }
};

TEST_F(PaymentReportsTest, TheLongestPayslipCountsOnlyTheSectionsBelowSix)
{
    // Person 1 gets 23 lines that count; person 2 gets 29 + 1 = 30 in the next loop. The expected
    // value is the larger of the two, not the sum of 53.
    for (int i = 1; i <= 23; ++i)
        addListRow(50, i, {{QStringLiteral("szem_id"), 1}, {QStringLiteral("nt0"), QStringLiteral("2")}});
    for (int i = 1; i <= 30; ++i)
        addListRow(50, 100 + i,
                   {{QStringLiteral("szem_id"), 2},
                    {QStringLiteral("nt0"), i <= 29 ? QStringLiteral("5") : QStringLiteral("1")}});
    // Settlement lines and the hidden percentages row do not count.
    for (int i = 1; i <= 40; ++i)
        addListRow(50, 200 + i,
                   {{QStringLiteral("szem_id"), 1},
                    {QStringLiteral("nt0"), i % 2 ? QStringLiteral("6") : QStringLiteral("101")}});
    // Person 1 also has 20 rows of section 6 and 20 of section 101. Counting either kind would
    // give 43 instead of 30. As a text "101" sorts before "6", so the sections have to be compared
    // as numbers or named one by one.
    EXPECT_EQ(PayslipReport::lineCount(dm().adoPeldany, 50), 30);
    EXPECT_EQ(PayslipReport::lineCount(dm().adoPeldany, 51), 0);
}

// The settlement's title row of a person is the first of the person's section 60 rows; a row without
// a person belongs to no payslip.
TEST_F(PaymentReportsTest, EachPayslipTakesTheFirstSettlementTitleOfItsPerson)
{
    struct Row {
        int ssz;
        QVariant person;
        const char* title;
    };
    // Person 1's later title is inserted before the earlier one, so insertion order would pick the
    // wrong row: ssz has to decide. Person 2 checks that ssz starts again for each person.
    for (const Row& r : {Row{3, 1, "Későbbi"}, Row{1, 1, "Alap"}, Row{0, 2, "Első"}, Row{2, 2, "Második"},
                         Row{0, QVariant(), "Senkié"}}) {
        QList<std::pair<QString, QVariant>> values{{QStringLiteral("nt0"), QStringLiteral("60")},
                                                   {QStringLiteral("ch0"), QString::fromUtf8(r.title)}};
        // An invalid variant stands for no person. The column is then left out of the row.
        if (r.person.isValid())
            values << std::pair{QStringLiteral("szem_id"), r.person};
        addListRow(52, r.ssz, values);
    }
    const platform::ReportData data = PayslipReport::openData(dm().adoPeldany, 52);
    const platform::ReportDataSet* titles = data.dataSet(QStringLiteral("s60"));
    // The data set is reached through a pointer, so a missing one must stop the test before it is
    // used.
    ASSERT_NE(titles, nullptr);
    QStringList rows;
    for (int i = 0; i < titles->rowCount(); ++i)
        rows << QStringLiteral("%1 %2")
                    .arg(titles->value(i, titles->fieldIndex(QStringLiteral("szem_id"))).toInt())
                    .arg(titles->value(i, titles->fieldIndex(QStringLiteral("ch0"))).toString());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 Alap"), QStringLiteral("2 Első")}));
}

TEST_F(PaymentReportsTest, PayslipsPrintOnePagePerPersonWithLongNamesAndBigAmountsInsideTheirBoxes)
{
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = 'Szőlőhegyi-Kecskeméthy Árvácska Györgyné' "
                               "WHERE szem_id = 1"));
    instanceSql(QStringLiteral("UPDATE zrk_jt SET nev = 'Árvíztűrő tükörfúrógép-pótlék' WHERE jogcim = 100"));
    // The amount joins the 300 000 already paid under element 100 in payout 3: 987 654 321 098 +
    // 300 000 = 987 654 621 098, the number looked for on the page.
    addItem(1, 100, 987654321098.0);
    run(QStringLiteral("ZRK_hkegy"),
        {60, 2024, 3, 0, 999, 0, 99, 0, 99, 0, QDateTime(QDate(2024, 4, 10), QTime(0, 0))});
    const platform::ReportDocument document = PayslipReport::build(dm().adoPeldany, 60, options());
    ASSERT_EQ(document.pageCount(), 3);
    // The list was made in order 0, by person number, so page 0 is Kovács with the changed name
    // and page 1 is Ábel.
    const QString first = pageText(document, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("Szőlőhegyi-Kecskeméthy Árvácska Györgyné")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("987 654 621 098"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Dátum : 2024.04.10"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Jövedelmek és juttatások"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Adószám: 12345678242"))) << first.toStdString();
    EXPECT_TRUE(pageText(document, 1).contains(QStringLiteral("Ábel Ödön")));
    // Checked last, with the longest name and amount on the page, since these are what would leave
    // a box or run into a neighbour.
    EXPECT_EQ(layoutFaults(document), QStringList());
}

// The RTF of a payout of 300 persons: a page is a few dozen paragraphs, not a frame per text, so a
// word processor opens it at once.
TEST_F(PaymentReportsTest, ThePayslipsOfThreeHundredPersonsMakeAnRtfOfLinesNotFrames)
{
    // 297 persons and the fixture's three make 300. Their ids start at 100 and their numbers at
    // 1000, clear of the existing ones.
    for (int i = 0; i < 297; ++i) {
        addPerson(100 + i, 1000 + i, QStringLiteral("Hosszúnevű-Szentgyörgyváry Ödönné %1").arg(i), 1, 1);
        addItem(100 + i, 100, 123456789.0 + i);
        addItem(100 + i, 400, 12345678.0);
    }
    // The person range goes up to 9999 because the added numbers run from 1000 to 1296; the 999
    // used elsewhere would leave them out.
    run(QStringLiteral("ZRK_hkegy"),
        {61, 2024, 3, 0, 9999, 0, 99, 0, 99, 0, QDateTime(QDate(2024, 4, 10), QTime(0, 0))});
    const platform::ReportDocument document = PayslipReport::build(dm().adoPeldany, 61, options());
    ASSERT_EQ(document.pageCount(), 300);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    platform::ReportRtfWriter::write(document, buffer);
    const QByteArray rtf = buffer.data();
    size_t texts = 0;
    for (const platform::ReportPage& page : document.pages)
        texts += page.texts().size();
    // In RTF this control word positions a frame against the page, so its count is the number of
    // frames. The limit allows fewer than one frame per page on average.
    const qsizetype frames = rtf.count("\\pvpg");
    EXPECT_LT(frames, 300) << frames << " frames for " << texts << " texts";
    // On average a page may take less than 6000 bytes.
    EXPECT_LT(rtf.size() / 300, 6000) << rtf.size();
    // A section break stands between two pages, so 300 pages need 299.
    EXPECT_EQ(rtf.count("\\sect\\sectd"), 299);
    saveSamples(document, QStringLiteral("berjegyzek_300"));

    // Written straight into a PDF, page by page as they are laid out: the same 300 pages.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    EXPECT_EQ(PayslipReport::writePdf(dm().adoPeldany, 61, pdf, options()), 300);
    EXPECT_TRUE(pdf.data().startsWith("%PDF-"));
    // Counts the page objects in the raw file. The pattern excludes /Pages, the nodes of the page
    // tree, which would raise the count. Latin-1 maps each byte to one character, so binary
    // streams do not upset the conversion.
    EXPECT_EQ(
        QString::fromLatin1(pdf.data()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))),
        300);
}

TEST_F(PaymentReportsTest, SummaryNamesTheMonthUnlessItLiesAfterTheCurrentPeriod)
{
    // Both months get a name in the table, so an empty name for May below comes from the period
    // check and not from a missing row.
    instanceSql(
        QStringLiteral("INSERT INTO zrk_pszak (azonosito, ev, ho, honev) VALUES (0, 2024, 3, 'március'), "
                       "(0, 2024, 5, 'május')"));
    run(QStringLiteral("ZRK_kifossz"), {70, 2024, 3, 3, 0, 99, 0, 99, 0, 999, QStringLiteral("A")});
    const platform::ReportData data = payment::SummaryReport::openData(dm().adoPeldany, 70);
    EXPECT_EQ(data.variable(QStringLiteral("monthName")).toString(), QStringLiteral("március"));
    // The month is filled up to two digits, while the list holds the plain number 3.
    EXPECT_EQ(data.variable(QStringLiteral("month")).toString(), QStringLiteral("03"));
    const platform::ReportDocument document = payment::SummaryReport::build(dm().adoPeldany, 70, options());
    // The closing mark belongs on the last page, whatever number of pages the summary takes.
    const QString text = pageText(document, document.pageCount() - 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Személyi jövedelemadó"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("---------- Vége ----------"))) << text.toStdString();
    EXPECT_EQ(layoutFaults(document), QStringList());

    // A trial list for May, one month after the open period of April: the report gives no month
    // name.
    run(QStringLiteral("ZRK_kifossz"), {71, 2024, 0, 5, 0, 99, 0, 99, 0, 999, QStringLiteral("A")});
    EXPECT_EQ(payment::SummaryReport::openData(dm().adoPeldany, 71)
                  .variable(QStringLiteral("monthName"))
                  .toString(),
              QString());
}

TEST_F(PaymentReportsTest, SignatureAndDenominationListsFitTheirPages)
{
    // Sixty more persons push the signature list past one page, so the heading can be checked on
    // the first page and the total on the last.
    for (int i = 0; i < 60; ++i) {
        addPerson(100 + i, 1000 + i, QStringLiteral("Hosszúnevű-Szentgyörgyváry Ödönné %1").arg(i), 1, 1);
        addItem(100 + i, 100, 123456789.0 + i);
    }
    run(QStringLiteral("ZRK_alairo"), {80, 2024, 3, 0, 9999, 0, 99, 0, 99, 1});
    const std::optional<platform::ReportDocument> signatures =
        payment::SignatureListReport::build(dm().adoPeldany, 80, u'A', options());
    // build() returns an optional, which must hold a document before it is dereferenced.
    ASSERT_TRUE(signatures.has_value());
    EXPECT_GT(signatures->pageCount(), 1);
    EXPECT_TRUE(pageText(*signatures, 0).contains(QStringLiteral("Aláírás (átvettem)")));
    EXPECT_TRUE(pageText(*signatures, signatures->pageCount() - 1).contains(QStringLiteral("Összesen:")));
    EXPECT_EQ(layoutFaults(*signatures), QStringList());

    // Break point 2 groups by unit, so the first page names the unit Központ rather than a pay
    // place.
    run(QStringLiteral("ZRK_hkciml"),
        {81, 2024, 3, 0, 9999, 0, 99, 0, 99, 1, QDateTime(QDate(2024, 4, 10), QTime()), 2});
    const std::optional<platform::ReportDocument> cash =
        payment::SignatureListReport::build(dm().adoPeldany, 81, u'C', options());
    ASSERT_TRUE(cash.has_value());
    EXPECT_TRUE(pageText(*cash, 0).contains(QStringLiteral("Központ")));
    EXPECT_EQ(layoutFaults(*cash), QStringList());

    // List 80 is filled and was printed with the letter A, so it is the unknown letter that yields
    // no document.
    EXPECT_FALSE(payment::SignatureListReport::build(dm().adoPeldany, 80, u'X', options()).has_value());
}

TEST_F(PaymentReportsTest, PayCardLeavesAnOpenExitDateEmptyAndSkipsPersonsWithoutTheirCodes)
{
    // Gives Szabó an employment code without a matching text. His card must then be left out,
    // although the list holds a row for him.
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET jogvi = 7 WHERE szem_id = 3"));
    // The report is started with list 90, whose single row points to the list with the cards in n1
    // and gives the year in n2.
    addListRow(90, 0, {{QStringLiteral("n1"), 91}, {QStringLiteral("n2"), 2024}});
    for (int person : {1, 3})
        addListRow(91, 0, {{QStringLiteral("szem_id"), person}, {QStringLiteral("k1"), person}});
    QList<std::pair<QString, QVariant>> element{{QStringLiteral("szem_id"), 1},
                                                {QStringLiteral("nt0"), QStringLiteral("0")},
                                                {QStringLiteral("jogcim"), 100},
                                                {QStringLiteral("n99"), 3600000}};
    // The columns n1 to n12 hold the months, and n99 the year's total of 12 x 300 000 = 3 600 000.
    // The total is written here, as the report receives finished rows.
    for (int m = 1; m <= 12; ++m)
        element.append({QStringLiteral("n%1").arg(m), 300000});
    addListRow(91, 1, element);
    addListRow(91, 2,
               {{QStringLiteral("szem_id"), 1},
                {QStringLiteral("nt0"), QStringLiteral("0")},
                {QStringLiteral("jogcim"), 150},
                {QStringLiteral("n99"), 10000}});
    const platform::ReportDocument document = payment::PayCardReport::build(dm().adoPeldany, 90, options());
    // Two persons are in the list but one page is expected, because Szabó's card is skipped.
    ASSERT_EQ(document.pageCount(), 1);
    const QString text = pageText(document, 0);
    // The line break right after the dash shows that the text ends there: an open exit date prints
    // as nothing rather than as some placeholder date.
    EXPECT_TRUE(text.contains(QStringLiteral("Jogviszony : 2020.01.01 - \n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(".Tárgyév : 2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("nincs szöveg"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3 600 000"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Szabó Ádám"))) << text.toStdString();
    EXPECT_EQ(layoutFaults(document), QStringList());
}

// Texts on one line closer than the width of a digit: two amounts that read as one number.
QStringList crowdedTexts(const platform::ReportDocument& document)
{
    const platform::FontTextMeasurer measurer;
    QStringList faults;
    for (int p = 0; p < document.pageCount(); ++p) {
        // The extent of a text as printed, which can be much narrower than its box. layoutFaults()
        // compares boxes and would not notice two amounts in separate boxes that come close to
        // each other.
        struct Ink {
            double left, right, top;
            double digit;
            QString text;
        };
        std::vector<Ink> inks;
        for (const platform::ReportItem& item : document.pages[static_cast<size_t>(p)].items) {
            // A text of several lines has no single left and right edge, so it is left out.
            if (item.kind != platform::ReportItemKind::Text || item.lineCount() != 1 || item.text.isEmpty())
                continue;
            // Items refer to their font by its index in the document.
            const auto measure = measurer.measure(document.fonts[static_cast<size_t>(item.font)]);
            const QString line = item.lines().first();
            const double width = measure->width(line);
            // The start of the line follows from the alignment. With a box from 10 to 40 and a
            // text 12 wide, right alignment starts at 28, centring at 19 and left alignment at 10.
            const double start = (item.alignment & Qt::AlignRight)     ? item.rect.right() - width
                                 : (item.alignment & Qt::AlignHCenter) ? item.rect.center().x() - width / 2
                                                                       : item.rect.left();
            // The ink: without the blanks at either end.
            qsizetype lead = 0;
            // Blanks take up width but leave no mark. A heading that ends in a blank would
            // otherwise seem closer to its neighbour than it looks on paper.
            while (lead < line.size() && line.at(lead) == u' ')
                ++lead;
            qsizetype end = line.size();
            while (end > lead && line.at(end - 1) == u' ')
                --end;
            // A text of blanks has no ink and would only disturb the neighbours' comparison.
            if (end == lead)
                continue;
            // Both edges are measured from the start of the line: the width up to the first
            // visible character, and the width up to the end of the last one.
            inks.push_back({start + measure->width(QStringView(line).left(lead)),
                            start + measure->width(QStringView(line).left(end)), item.rect.top(),
                            measure->width(u"0"), item.text});
        }
        // Sorting by height and then from left to right makes neighbours on a line adjacent. The
        // heights are compared exactly, since a tolerance here would break the strict ordering
        // std::sort requires.
        std::sort(inks.begin(), inks.end(), [](const Ink& a, const Ink& b) {
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        });
        for (size_t i = 1; i < inks.size(); ++i) {
            // The smaller of the two digit widths is the least gap allowed. With digits of 1.8 and
            // 1.5 the limit is 1.49, so a gap of 1.48 is reported and one of 1.5 passes.
            // Overlapping texts have a negative gap and are reported too.
            if (std::abs(inks[i].top - inks[i - 1].top) < 0.01 &&
                inks[i].left - inks[i - 1].right < std::min(inks[i].digit, inks[i - 1].digit) - 0.01)
                faults << QStringLiteral("page %1: \"%2\" \"%3\"")
                              .arg(p + 1)
                              .arg(inks[i - 1].text, inks[i].text);
        }
    }
    return faults;
}

// A card longer than a page: every page the card continues on names the person and repeats the
// month headings, and nine-digit negative amounts of neighbouring months keep a digit's gap.
TEST_F(PaymentReportsTest, PayCardContinuationPagesNameThePersonAndAmountsKeepTheirGap)
{
    const QString name = QStringLiteral("Szőlőhegyi-Kecskeméthy Árvácska Györgyné");
    instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = '%1' WHERE szem_id = 1").arg(name));
    addListRow(90, 0, {{QStringLiteral("n1"), 91}, {QStringLiteral("n2"), 2024}});
    addListRow(91, 0, {{QStringLiteral("szem_id"), 1}, {QStringLiteral("k1"), 1}});
    // Seventy rows for one person make the card run over the end of the page.
    for (int i = 1; i <= 70; ++i) {
        QList<std::pair<QString, QVariant>> element{{QStringLiteral("szem_id"), 1},
                                                    {QStringLiteral("nt0"), QStringLiteral("0")},
                                                    {QStringLiteral("jogcim"), 100},
                                                    {QStringLiteral("n99"), -999999999}};
        // The months differ by 1000, so neighbouring amounts can be told apart: January is -123
        // 451 786 and February -123 450 786. The page is checked for exactly this pair, one
        // directly after the other.
        for (int m = 1; m <= 12; ++m)
            element.append({QStringLiteral("n%1").arg(m), -123452786 + 1000 * m});
        addListRow(91, i, element);
    }
    const platform::ReportDocument document = payment::PayCardReport::build(dm().adoPeldany, 90, options());
    ASSERT_GE(document.pageCount(), 2);
    // Starts at the second page, since the concern is what a continuation page repeats.
    for (int p = 1; p < document.pageCount(); ++p) {
        const QString text = pageText(document, p);
        EXPECT_TRUE(text.contains(QStringLiteral("101  ") + name)) << p << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Adóazonosító jel : 8400000001"))) << p;
        // The headings end in a blank, which the text of the page keeps.
        EXPECT_TRUE(text.contains(QStringLiteral("Január \nFebruár "))) << p;
    }
    EXPECT_TRUE(pageText(document, 0).contains(QStringLiteral("-123 451 786\n-123 450 786")));
    EXPECT_EQ(layoutFaults(document), QStringList());
    // The boxes may be in order while the amounts in them still read as one number, so the gaps
    // are checked separately.
    EXPECT_EQ(crowdedTexts(document), QStringList());
    saveSamples(document, QStringLiteral("berkarton"));
}

// The pay cards of a company of 300 persons: each card names its person on every page it takes. With
// ZRK_REPORT_SAMPLES set to a folder they are written there as PDF, RTF and XLSX.
TEST_F(PaymentReportsTest, ThePayCardsOfThreeHundredPersonsNameTheirPersonOnEveryPage)
{
    addListRow(92, 0, {{QStringLiteral("n1"), 93}, {QStringLiteral("n2"), 2024}});
    // Runs on across the persons, 5 x 300 = 1500 rows, so that no two element rows of the list
    // share a number. The persons' own rows stay at 0.
    int ssz = 0;
    for (int i = 0; i < 300; ++i) {
        // The list carries the id of the person but not the name, so the persons have to exist in
        // the database for the cards to show one.
        addPerson(100 + i, 1000 + i, QStringLiteral("Hosszúnevű-Szentgyörgyváry Ödönné %1").arg(i), 1, 1);
        addListRow(93, 0, {{QStringLiteral("szem_id"), 100 + i}, {QStringLiteral("k1"), i}});
        for (const int element : {100, 150, 400, 410, 600}) {
            QList<std::pair<QString, QVariant>> line{{QStringLiteral("szem_id"), 100 + i},
                                                     {QStringLiteral("nt0"), QStringLiteral("0")},
                                                     {QStringLiteral("jogcim"), element},
                                                     {QStringLiteral("n99"), -999999999}};
            for (int m = 1; m <= 12; ++m)
                line.append({QStringLiteral("n%1").arg(m), -123452786 + 1000 * m});
            addListRow(93, ++ssz, line);
        }
    }
    const platform::ReportDocument document = payment::PayCardReport::build(dm().adoPeldany, 92, options());
    // At least a page per card; the exact number depends on how many rows fit.
    ASSERT_GE(document.pageCount(), 300);
    // Looks for the part of the name the added persons share, so it proves that a page names a
    // person, not which one.
    for (int p = 0; p < document.pageCount(); ++p)
        EXPECT_TRUE(pageText(document, p).contains(QStringLiteral("Hosszúnevű-Szentgyörgyváry Ödönné"))) << p;
    EXPECT_EQ(layoutFaults(document), QStringList());
    saveSamples(document, QStringLiteral("berkarton_300"));
}

TEST_F(PaymentReportsTest, TheListPrinterOpensAPreviewOnlyForItsThreeLetters)
{
    run(QStringLiteral("ZRK_alairo"), {95, 2024, 3, 0, 999, 0, 99, 0, 99, 0});
    TfAlairolista_rep printer(windowContext());
    // Counts visible windows, so a preview that is closed but not yet deleted does not count. The
    // expected numbers hold as long as no other preview is open when the test starts.
    const auto previews = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<platform::ReportPreview*>(w) && w->isVisible())
                ++n;
        return n;
    };
    // The unknown letter goes first, while the count is still 0, so a preview opened by mistake
    // shows up at once.
    printer.PrintList(95, u'X');
    EXPECT_EQ(previews(), 0);
    printer.PrintList(95, u'A');
    EXPECT_EQ(previews(), 1);
    // Closes the preview so that it does not stay open for later tests. topLevelWidgets() returns
    // its own list, which closing a window does not change during the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<platform::ReportPreview*>(w))
            w->close();
}

} // namespace
