/*
 * Turns a filled work list into a printable document. build() takes the layout from layouts() and
 * the data from openData() and runs the report engine on both. The work-list rows must already
 * stand under the list id, since nothing here fills them.
 */
#include "queries/reconciliation/ReconciliationReport.h"

#include "core/worklist/CompanyBlock.h"
#include "core/worklist/WorkListDataSets.h"
#include "platform/data/Connection.h"
#include "reports/ReportTemplates.h"

namespace queries {

const platform::LayoutBook& ReconciliationReport::layouts()
{
    // The function-local static loads the template at the first call and keeps it until the
    // program ends, so the returned reference stays valid.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfEgyezteto_lista")));
    return book;
}

platform::ReportData ReconciliationReport::openData(platform::Connection& db, int listId)
{
    platform::ReportData data;
    data.addDataSet(
        QStringLiteral("rows"),
        worklist::openListQuery(db,
                                QStringLiteral("SELECT ssz, nev, ch0, ch1, ch2, ch3 FROM zrk_wlist "
                                               "WHERE id = :id ORDER BY ssz"),
                                listId));
    const CompanyBlock company = CompanyBlock::read(db);
    data.setVariable(QStringLiteral("company"), company.name);
    // Postal code 6720, town Szeged and street Fő utca 1 give "6720, Szeged Fő utca 1".
    data.setVariable(QStringLiteral("address"), company.postalCode + QStringLiteral(", ") + company.town +
                                                    QLatin1Char(' ') + company.street);
    data.setVariable(QStringLiteral("taxNumber"), company.taxNumber);
    return data;
}

platform::ReportDocument ReconciliationReport::build(platform::Connection& db, int listId,
                                                     const platform::ReportRunOptions& options)
{
    // The result of layout() is dereferenced directly, so the template must hold a layout named
    // "list".
    return platform::ReportEngine::run(*layouts().layout(QStringLiteral("list")), openData(db, listId),
                                       options);
}

} // namespace queries
