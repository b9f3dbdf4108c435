// The analytics lists and the reconciliation list as printed pages, with a long accented name: every
// row on the page, nothing cut off the printable area. ZRK_WINDOW_SAMPLES names a folder that gets
// the pages as PDF to look at.
#include "core/worklist/WorkListReport.h"
#include "platform/data/StoredProc.h"
#include "platform/report/ReportExporter.h"
#include "queries/reconciliation/ReconciliationData.h"
#include "queries/reconciliation/ReconciliationReport.h"
#include "tests/queries_analytics/AnalyticsFixture.h"

#include <QDir>

namespace {

const QString longName = QStringLiteral("Árvíztűrő Tükörfúrógépné Kiss-Szőke Éva"); // 39 of 40

// Does nothing when the variable is unset or empty, so an ordinary run writes no files. Otherwise
// the folder is created if needed and the document lands there as name plus ".pdf".
void saveSample(const platform::ReportDocument& document, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZRK_WINDOW_SAMPLES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    platform::ReportExporter::exportToFile(document, platform::ExportFormat::Pdf,
                                           QDir(folder).filePath(name + QStringLiteral(".pdf")));
}

class Printouts : public AnalyticsFixture {
protected:
    void SetUp() override
    {
        AnalyticsFixture::SetUp();
        // Has to follow the base SetUp, which inserts person 2 as Ábel Ádám; before it the UPDATE
        // would find no row. The name is pasted into the statement, so it must not hold an
        // apostrophe.
        instanceSql(QStringLiteral("UPDATE zrk_kszt SET nev = '%1' WHERE szem_id = 2").arg(longName));
    }
    int run(const QString& procedure, const QString& kind, int period, const QString& codes)
    {
        const int listId = dm().NextId();
        platform::StoredProc proc(dm().adoPeldany, procedure);
        proc.declareParameters();
        // Parameters are filled by position from 1, so the order of this list is the order of the
        // procedure's declaration. The period is a closing number for kind "K" and a month for
        // kind "H".
        const QVariantList values{listId, 2024, period, 101, 104, 1, 9, 1, 1, codes, 0, kind};
        for (int i = 0; i < values.size(); ++i)
            proc.param(i + 1).setValue(values.at(i));
        // ZRK_jcanal is called without this parameter; the two contribution procedures get "I",
        // which leaves out rows with a zero contribution.
        if (procedure != QLatin1String("ZRK_jcanal"))
            proc.param(QStringLiteral("@HideZeros")).setValue(QStringLiteral("I"));
        proc.execProc();
        return listId;
    }
    // Checks the left and right edges only, with 0.1 of play around 10 and 200. EXPECT lets the
    // loop go on after a failure, so one run names the text of every item that sticks out.
    static void expectWithinThePage(const platform::ReportDocument& document)
    {
        for (const platform::ReportPage& page : document.pages) {
            for (const platform::ReportItem& item : page.items) {
                EXPECT_GE(item.rect.left(), 9.9) << item.text.toStdString();
                EXPECT_LE(item.rect.right(), 200.1) << item.text.toStdString();
            }
        }
    }
};

// One printed layout: the procedure that fills the list, its kind and period, and the letter that
// WorkListReport::build takes to choose the layout. The name ends up in the test name and in the
// sample's file name.
struct LayoutCase {
    const char* name;
    const char* procedure;
    const char* kind;
    int period;
    char layout;
};

class AnalyticsLayouts : public Printouts, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AnalyticsLayouts, PrintEveryRowOnThePage)
{
    const LayoutCase& c = GetParam();
    const int listId =
        run(QString::fromLatin1(c.procedure), QString::fromLatin1(c.kind), c.period, QStringLiteral(",##,"));
    const std::optional<platform::ReportDocument> document =
        WorkListReport::build(dm().adoPeldany, listId, QChar::fromLatin1(c.layout));
    // Both assertions stop the test, because the lines below dereference the optional and take the
    // first page.
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(document->pageCount(), 1);
    // The texts are joined so that a name is also found inside a longer line, as in the check
    // list, where number, name and amounts form one text.
    const QString texts = document->pages.front().texts().join(QLatin1Char('\n'));
    EXPECT_TRUE(texts.contains(QStringLiteral("Kovács Éva"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Árvíztűrő"))) << texts.toStdString();
    expectWithinThePage(*document);
    saveSample(*document, QStringLiteral("TfJcAnal_rep_") + QString::fromLatin1(c.name));
}

// The same March data is reached in two ways: kind "K" with closing 2 and kind "H" with month 3.
INSTANTIATE_TEST_SUITE_P(Layouts, AnalyticsLayouts,
                         ::testing::Values(LayoutCase{"J", "ZRK_jcanal", "K", 2, 'J'},
                                           LayoutCase{"A", "ZRK_jcanal", "K", 2, 'A'},
                                           LayoutCase{"OneColumn", "ZRK_jcanal", "K", 2, '1'},
                                           LayoutCase{"N", "ZRK_jarulekanal", "H", 3, 'N'},
                                           LayoutCase{"E", "ZRK_jarulekEll", "H", 3, 'E'}),
                         [](const ::testing::TestParamInfo<LayoutCase>& p) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ within the suite.
                             return std::string(p.param.name);
                         });

TEST_F(Printouts, TheReconciliationListPrintsItsRowsUnderTheCompanyBlock)
{
    // Elements 100 and 150 together give 400 000 + 1 300 500 + 300 000 + 999 000 = 2 999 500, the
    // total looked for below. Kívül Károly of unit 9 is part of it.
    instanceSql(QStringLiteral("UPDATE zrk_puy SET kod = '100,150' WHERE nev = 'PWEGYEZLIS1'"));
    const int listId = dm().NextId();
    queries::ReconciliationData(dm().adoPeldany).fill(listId, {2024, 3, 2, QString()});
    const platform::ReportDocument document = queries::ReconciliationReport::build(dm().adoPeldany, listId);
    ASSERT_EQ(document.pageCount(), 1);
    // Kept as a list here, so contains asks for a whole printed item and not for a part of one.
    const QStringList texts = document.pages.front().texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Egyeztető lista")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Összesen:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 999 500")));
    expectWithinThePage(document);
    saveSample(document, QStringLiteral("TfEgyezteto_lista"));
}

} // namespace
