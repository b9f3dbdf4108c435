/*
 * Runs the database check of a month under a freshly drawn list id and reads its lines back, as
 * plain findings or as the data of a printed error list. run comes first, because the id it
 * returns is the key the reading methods take. Both readers use the same statement, so the screen
 * list and the print hold the same lines in the same order.
 */
#include "efiling/collection/ReturnCheck.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/report/LayoutBook.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report_query/QueryDataSet.h"
#include "reports/ReportTemplates.h"

namespace efiling {

namespace {

const platform::LayoutBook& layouts()
{
    // Loaded at the first report and kept for the rest of the process, so later reports do not
    // load the book again.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("Tf08ossz_csik")));
    return book;
}

const QString linesSql = QStringLiteral("SELECT ch0, ch1 FROM zrk_wlist WHERE id = :id ORDER BY ssz");

} // namespace

int ReturnCheck::run(const ReturnMonth& month)
{
    // The id is drawn before the call because the procedure takes it as @xbid; the caller needs
    // the same id to find the lines.
    const int listId = nextId_();
    platform::StoredProc proc(db_, QStringLiteral("ZRK_08_ellenor"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbid")).setValue(listId);
    proc.param(QStringLiteral("@xbev")).setValue(month.year);
    proc.param(QStringLiteral("@xbho")).setValue(month.month);
    proc.execProc();
    return listId;
}

QList<ReturnCheck::Finding> ReturnCheck::findings(int listId) const
{
    platform::Query q(db_, linesSql);
    q.bind(QStringLiteral("id"), listId).open();
    QList<Finding> list;
    // An id without lines gives an empty list.
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(0).asString(), q.field(1).asString()});
    return list;
}

platform::ReportData ReturnCheck::reportData(int listId) const
{
    platform::ReportData data;
    platform::Query q(db_, linesSql);
    q.bind(QStringLiteral("id"), listId).open();
    data.addDataSet(QStringLiteral("frxWlist08"), std::make_shared<platform::QueryDataSet>(q));
    const InstanceSettings settings(db_);
    const auto get = [&settings](const char* key) {
        return settings.read(QString::fromLatin1(key)).trimmed();
    };
    data.setVariable(QStringLiteral("company"), get("PWHN"));
    // The separators are fixed text and stay even where a setting is empty.
    data.setVariable(QStringLiteral("address"),
                     get("PWCIMI") + QStringLiteral(", ") + get("PWCIMV") + QLatin1Char(' ') + get("PWCIMU"));
    data.setVariable(QStringLiteral("taxNumber"), get("PWADO"));
    return data;
}

platform::ReportDocument ReturnCheck::report(int listId, const platform::ReportRunOptions& options) const
{
    const std::optional<platform::ReportTemplate> layout = layouts().layout(QStringLiteral("frx08Hibalista"));
    return platform::ReportEngine::run(*layout, reportData(listId), options);
}

} // namespace efiling
