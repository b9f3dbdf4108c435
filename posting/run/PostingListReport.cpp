/*
 * Feeds the rows of a posting run into a stored report layout and lets the report engine compute
 * the pages. build() picks the layout by grouping, then openData() splits the rows into items and
 * a one-row total and adds the company data. The total is taken from the row marked as such and
 * not summed here, so callers must pass rows read with the total.
 */
#include "posting/run/PostingListReport.h"

#include "core/worklist/CompanyBlock.h"
#include "platform/clock/Clock.h"
#include "platform/data/NumberText.h"
#include "platform/report/LayoutBook.h"
#include "reports/ReportTemplates.h"

namespace posting {

namespace {

const platform::LayoutBook& layouts()
{
    // Loaded on the first call and kept for the rest of the program, so later reports reuse it.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfKonyvfelad1")));
    return book;
}

QString layoutCode(Grouping grouping)
{
    switch (grouping) {
    case Grouping::Merged:
        return QStringLiteral("O");
    case Grouping::ByElement:
        return QStringLiteral("J");
    case Grouping::Itemised:
        break;
    }
    return QStringLiteral("T");
}

} // namespace

platform::ReportData PostingListReport::openData(platform::Connection& db, const QDate& period,
                                                 const QList<PostingRow>& rows)
{
    auto items = std::make_shared<platform::MemoryDataSet>(
        QStringList{QStringLiteral("szoveg"), QStringLiteral("jogcim"), QStringLiteral("szla"),
                    QStringLiteral("eszla"), QStringLiteral("szla2"), QStringLiteral("eszla2"),
                    QStringLiteral("szla3"), QStringLiteral("szla4"), QStringLiteral("tartozik")});
    auto total = std::make_shared<platform::MemoryDataSet>(QStringList{QStringLiteral("osszesen")});
    // Stays 0 when no row is marked as total; the total dataset has its one row either way.
    QVariant sum = 0;
    for (const PostingRow& row : rows) {
        if (row.total) {
            sum = row.amount;
            continue;
        }
        // Values go by position and must follow the column names above; accounts 5 and 7, the
        // credit side of the third and fourth dimensions, are left out.
        items->addRow({row.text, row.element, row.accounts[0], row.accounts[1], row.accounts[2],
                       row.accounts[3], row.accounts[4], row.accounts[6], row.amount});
    }
    total->addRow({sum});
    platform::ReportData data;
    data.addDataSet(QStringLiteral("items"), items);
    data.addDataSet(QStringLiteral("total"), total);
    const CompanyBlock company = CompanyBlock::read(db);
    data.setVariable(QStringLiteral("company"), company.name);
    data.setVariable(QStringLiteral("taxNumber"), company.taxNumber);
    data.setVariable(QStringLiteral("period"), period.toString(QStringLiteral("yyyy.MM.dd")));
    return data;
}

std::optional<platform::ReportDocument> PostingListReport::build(platform::Connection& db,
                                                                 const QDate& period, Grouping grouping,
                                                                 const QList<PostingRow>& rows,
                                                                 const platform::ReportRunOptions& options)
{
    std::optional<platform::ReportTemplate> layout = layouts().layout(layoutCode(grouping));
    if (!layout)
        return std::nullopt;
    platform::ReportRunOptions run = options;
    // A time given by the caller is kept; only an unset one is replaced by the current time.
    if (!run.now.isValid())
        run.now = platform::Clock::now();
    return platform::ReportEngine::run(*layout, openData(db, period, rows), run);
}

} // namespace posting
