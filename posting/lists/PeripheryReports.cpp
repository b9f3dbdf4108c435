/*
 * Builds the printed lists by copying rows into an in-memory data set and running a stored layout
 * over it. Each public method prepares its data set under the name and columns its layout uses,
 * then passes it to run(), which adds the company variables. An empty optional means that the
 * layout was not found.
 */
#include "posting/lists/PeripheryReports.h"

#include "core/worklist/CompanyBlock.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/report/LayoutBook.h"
#include "reports/ReportTemplates.h"

#include <memory>

namespace posting {

namespace {

// The window name selects the layout book, and the layout "L" is taken from it. The data is
// received by value, so the company variables are added to this function's own copy.
std::optional<platform::ReportDocument> run(const QString& window, platform::Connection& db,
                                            platform::ReportData data,
                                            const platform::ReportRunOptions& options)
{
    const platform::LayoutBook book = platform::LayoutBook::load(ReportTemplatePath(window));
    std::optional<platform::ReportTemplate> layout = book.layout(QStringLiteral("L"));
    if (!layout)
        return std::nullopt;
    const CompanyBlock company = CompanyBlock::read(db);
    data.setVariable(QStringLiteral("company"), company.name);
    // Trimming the joined text removes the blank left over when town or street is empty. The comma
    // appears only when both sides exist: code 1234, town A and street B give "1234, A B", the
    // code alone gives "1234".
    const QString place = (company.town.trimmed() + QLatin1Char(' ') + company.street.trimmed()).trimmed();
    const QString code = company.postalCode.trimmed();
    data.setVariable(QStringLiteral("address"),
                     code.isEmpty() ? place : (place.isEmpty() ? code : code + QStringLiteral(", ") + place));
    data.setVariable(QStringLiteral("taxNumber"), company.taxNumber);
    // The caller's options are constant, so a copy receives the current time when none was given.
    // A caller that sets the time itself gets that time in the report.
    platform::ReportRunOptions runOptions = options;
    if (!runOptions.now.isValid())
        runOptions.now = platform::Clock::now();
    return platform::ReportEngine::run(*layout, data, runOptions);
}

} // namespace

std::optional<platform::ReportDocument> PeripheryReports::chartList(platform::Connection& db,
                                                                    const QList<ChartRow>& rows,
                                                                    const platform::ReportRunOptions& options)
{
    // The data set is held by a shared pointer because the report data takes it over for the run.
    auto accounts = std::make_shared<platform::MemoryDataSet>(
        QStringList{QStringLiteral("szlaszam"), QStringLiteral("szoveg")});
    for (const ChartRow& row : rows)
        accounts->addRow({row.number, row.name});
    platform::ReportData data;
    data.addDataSet(QStringLiteral("accounts"), accounts);
    return run(QStringLiteral("TfFkSzlalist"), db, std::move(data), options);
}

std::optional<platform::ReportDocument>
PeripheryReports::allocationAnalytics(platform::Connection& db, int year, int month,
                                      const platform::ReportRunOptions& options)
{
    // The order matters below: the first column is the number, the last is the amount, and
    // everything between is treated as text. The same list builds the SELECT and the data set, so
    // the two cannot drift apart.
    const QStringList columns{QStringLiteral("sorszam"), QStringLiteral("szoveg"),  QStringLiteral("szla"),
                              QStringLiteral("eszla"),   QStringLiteral("szla2"),   QStringLiteral("eszla2"),
                              QStringLiteral("szla3"),   QStringLiteral("eszla3"),  QStringLiteral("szla4"),
                              QStringLiteral("eszla4"),  QStringLiteral("tartozik")};
    platform::Query q(
        db, QStringLiteral("SELECT %1 FROM zrk_pftet_felo WHERE ev = :ev AND ho = :ho ORDER BY sorszam")
                .arg(columns.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    auto items = std::make_shared<platform::MemoryDataSet>(columns);
    for (; !q.eof(); q.next()) {
        QList<QVariant> values;
        // A number of 0, or a null that reads as 0, is printed as an empty cell.
        values << (q.field(0).asInt() == 0 ? QString() : QString::number(q.field(0).asInt()));
        // With eleven columns this covers indexes 1 to 9; index 10, the amount, is formatted
        // separately after the loop.
        for (int i = 1; i < columns.size() - 1; ++i)
            values << q.field(i).asString().trimmed();
        values << platform::PlainNumberText(q.field(columns.size() - 1).value());
        items->addRow(values);
    }
    platform::ReportData data;
    data.addDataSet(QStringLiteral("items"), items);
    return run(QStringLiteral("TfBerfelo"), db, std::move(data), options);
}

std::optional<platform::ReportDocument>
PeripheryReports::ledgerItems(platform::Connection& db, int listId, const platform::ReportRunOptions& options)
{
    // The fields are read by position below, so the SELECT's order must match the data set's
    // columns.
    platform::Query q(
        db, QStringLiteral("SELECT ssz, ch0, ch1, ch2, n0, dat1 FROM zrk_wlist WHERE id = :id ORDER BY ssz"));
    q.bind(QStringLiteral("id"), listId).open();
    auto rows = std::make_shared<platform::MemoryDataSet>(
        QStringList{QStringLiteral("sorszam"), QStringLiteral("szoveg"), QStringLiteral("szla"),
                    QStringLiteral("eszla"), QStringLiteral("osszeg"), QStringLiteral("telj")});
    // The number is padded on the left to seven places so that the text after it lines up: 12
    // becomes five blanks, "12", then a full stop and three blanks. A longer number is not cut.
    for (; !q.eof(); q.next())
        rows->addRow({QString::number(q.field(0).asInt()).rightJustified(7) + QStringLiteral(".   "),
                      q.field(1).asString(), q.field(2).asString(), q.field(3).asString(),
                      platform::PlainNumberText(q.field(4).value()),
                      q.field(5).asDate().toString(QStringLiteral("yyyy.MM.dd"))});
    platform::ReportData data;
    data.addDataSet(QStringLiteral("rows"), rows);
    return run(QStringLiteral("TfFeladIsm"), db, std::move(data), options);
}

} // namespace posting
