/*
 * Gathers the finished lines of one render id and hands them, with a page layout, to the report
 * engine. Queries on zrk_lista_tmp split the lines by their kind codes into three datasets. The
 * title and header lines also go in as plain text variables, next to the list's own header and
 * footer line and the company block. The data is read anew on each call, while the layouts are
 * shared by all calls.
 */
#include "queries/listgen/ListReport.h"

#include "core/worklist/CompanyBlock.h"
#include "platform/data/Query.h"
#include "platform/report_query/QueryDataSet.h"
#include "reports/ReportTemplates.h"

#include <QStringList>

#include <memory>

namespace listgen {

namespace {

// The rows of the kinds, without the blanks after their last column (a subtotal line is laid out over
// the whole width of the work table).
std::shared_ptr<const platform::ReportDataSet> rowsOf(platform::Connection& db, int renderId,
                                                      const QString& kinds)
{
    // The condition in kinds is spliced in as SQL text, so it must be a fixed text from this code;
    // the render id is bound.
    platform::Query q(db,
                      QStringLiteral("SELECT RTRIM(ch400) AS ch400 FROM zrk_lista_tmp WHERE id = :id AND %1 "
                                     "ORDER BY sor, seged_id")
                          .arg(kinds));
    q.bind(QStringLiteral("id"), renderId);
    q.open();
    return std::make_shared<platform::QueryDataSet>(q);
}

QString lines(const platform::ReportDataSet& rows)
{
    QStringList result;
    // Column 0 is ch400, the single column that rowsOf selects.
    for (int i = 0; i < rows.rowCount(); ++i)
        result << rows.value(i, 0).toString();
    return result.join(u'\n');
}

QString listLine(platform::Connection& db, int listId, const char* kind)
{
    platform::Query q(
        db, QStringLiteral("SELECT szoveg FROM zrk_lista_lec WHERE fej_id = :list AND tipus = :kind "
                           "ORDER BY sor, id"));
    q.bind(QStringLiteral("list"), listId).bind(QStringLiteral("kind"), QString::fromLatin1(kind));
    q.open();
    // The first line by sor and id is used when there are several of a kind; a list without one
    // gives an empty text.
    return q.isEmpty() ? QString() : q.field(QStringLiteral("szoveg")).asString().trimmed();
}

} // namespace

const platform::LayoutBook& ListReport::layouts()
{
    // Loaded on the first call and kept until the program ends.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfLista_rep")));
    return book;
}

platform::ReportData ListReport::openData(platform::Connection& db, int listId, int renderId)
{
    platform::ReportData data;
    const auto title = rowsOf(db, renderId, QStringLiteral("seged_kod = 'A' AND seged_kod2 = 'A'"));
    const auto header = rowsOf(db, renderId, QStringLiteral("seged_kod = 'A' AND seged_kod2 = 'C'"));
    data.addDataSet(QStringLiteral("title"), title);
    data.addDataSet(QStringLiteral("header"), header);
    // The range leaves out kind A, so title and header lines do not appear again in the body.
    data.addDataSet(QStringLiteral("body"),
                    rowsOf(db, renderId, QStringLiteral("seged_kod BETWEEN 'B' AND 'L'")));
    data.setVariable(QStringLiteral("title"), lines(*title));
    data.setVariable(QStringLiteral("header"), lines(*header));

    data.setVariable(QStringLiteral("listHeader"), listLine(db, listId, "F"));
    data.setVariable(QStringLiteral("listFooter"), listLine(db, listId, "L"));
    CompanyBlock::read(db).setRangeListVariables(data);
    return data;
}

platform::ReportDocument ListReport::build(platform::Connection& db, int listId, int renderId,
                                           const QString& orientation,
                                           const platform::ReportRunOptions& options)
{
    // Blanks around the stored orientation are ignored, and an empty one becomes "A".
    const QString code =
        orientation.trimmed() == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("A");
    const std::optional<platform::ReportTemplate> layout = layouts().layout(code);
    return platform::ReportEngine::run(*layout, openData(db, listId, renderId), options);
}

} // namespace listgen
