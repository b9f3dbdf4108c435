/*
 * Turns one collected run of tax payments in zrk_wotpugiro into report pages. The build step first
 * has the data opened: header rows copied into memory, item and total rows left as queries, and
 * the company block placed in variables. It then checks that there is something to pay, fetches
 * the layout and hands both to the report engine. All three queries select by the same run id, so
 * the pages show a single collection even when a month was collected twice.
 */
#include "closing/transfer/TaxPaymentReport.h"

#include "core/worklist/CompanyBlock.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/report_query/QueryDataSet.h"
#include "reports/ReportTemplates.h"

namespace transfer {

namespace {

// Hands back an already opened query, so callers can read rows or wrap it in a data set at once.
// The SQL must contain :id, the only parameter bound here.
platform::Query runQuery(platform::Connection& db, const QString& sql, int runId)
{
    platform::Query q(db, sql);
    q.bind(QStringLiteral("id"), runId).open();
    return q;
}

} // namespace

const platform::LayoutBook& TaxPaymentReport::layouts()
{
    // Loaded on the first call and kept for the life of the program; later calls return the same
    // book.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfAdonemutalas")));
    return book;
}

platform::ReportData TaxPaymentReport::openData(platform::Connection& db, int runId)
{
    // Shared tail of the three queries, so header, items and total select from the same rows. Each
    // caller appends its own osszeg condition.
    const QString period = QStringLiteral(" FROM zrk_wotpugiro WHERE id = :id AND fttip IS NOT NULL");
    platform::Query headerRows = runQuery(
        db, QStringLiteral("SELECT ev, ho") + period + QStringLiteral(" AND osszeg = 0 ORDER BY partner"),
        runId);
    // The header is rebuilt in memory because the month must be text of two digits: ho 3 becomes
    // "03", while 12 stays "12".
    auto header =
        std::make_shared<platform::MemoryDataSet>(QStringList{QStringLiteral("ev"), QStringLiteral("ho")});
    for (headerRows.first(); !headerRows.eof(); headerRows.next())
        header->addRow({headerRows.field(0).asInt(),
                        QStringLiteral("%1").arg(headerRows.field(1).asInt(), 2, 10, QLatin1Char('0'))});
    platform::Query items = runQuery(db,
                                     QStringLiteral("SELECT ev, osszeg, partner, bszam, nev, bszam2, ho") +
                                         period + QStringLiteral(" AND osszeg > 0 ORDER BY partner"),
                                     runId);
    // The total repeats the items' osszeg > 0 condition so that it matches the printed lines.
    platform::Query total = runQuery(db,
                                     QStringLiteral("SELECT COALESCE(SUM(osszeg), 0) AS osszesen") + period +
                                         QStringLiteral(" AND osszeg > 0"),
                                     runId);

    platform::ReportData data;
    data.addDataSet(QStringLiteral("header"), header);
    data.addDataSet(QStringLiteral("items"), std::make_shared<platform::QueryDataSet>(items));
    data.addDataSet(QStringLiteral("total"), std::make_shared<platform::QueryDataSet>(total));
    const CompanyBlock company = CompanyBlock::read(db);
    data.setVariable(QStringLiteral("company1"), company.name);
    data.setVariable(QStringLiteral("company2"), company.postalCode + QLatin1Char(',') + company.town +
                                                     QStringLiteral("  ") + company.street +
                                                     QLatin1Char(','));
    data.setVariable(QStringLiteral("company3"), company.taxNumber);
    return data;
}

std::optional<platform::ReportDocument> TaxPaymentReport::build(platform::Connection& db, int runId,
                                                                const platform::ReportRunOptions& options)
{
    const platform::ReportData data = openData(db, runId);
    // The test uses the items because the total query is an aggregate and yields one row even for
    // an empty run.
    if (data.dataSet(QStringLiteral("items"))->rowCount() == 0)
        return std::nullopt;
    std::optional<platform::ReportTemplate> layout = layouts().layout(QStringLiteral("A"));
    if (!layout)
        return std::nullopt;
    // The caller's options are const, so a copy takes the current time when no valid one was
    // given.
    platform::ReportRunOptions run = options;
    if (!run.now.isValid())
        run.now = platform::Clock::now();
    return platform::ReportEngine::run(*layout, data, run);
}

} // namespace transfer
