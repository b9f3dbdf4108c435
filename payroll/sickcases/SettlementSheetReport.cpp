/*
 * Turns the work-list rows stored under a case id into the printable settlement sheet. build looks
 * up the layout first and only then has openData read the three row groups and the company's
 * details, so a missing layout costs no query. The rows must already have been written when build
 * is called.
 */
#include "payroll/sickcases/SettlementSheetReport.h"

#include "core/worklist/CompanyBlock.h"
#include "core/worklist/WorkListDataSets.h"
#include "platform/data/Connection.h"
#include "platform/report/ReportError.h"
#include "reports/ReportTemplates.h"

namespace sickcases {

namespace {

const QString layoutCode = QStringLiteral("Tp_lista_1");
// The first number filled in is n0 and the second k0: arg(2).arg(1) selects the rows with n0 = 2
// and k0 = 1. The id stays a bound parameter.
const QString RowsSql =
    QStringLiteral("SELECT ssz, szemely, nev, ch0, ch1 FROM zrk_wlist WHERE id = :id AND n0 = %1 "
                   "AND k0 = %2 ORDER BY ssz");

} // namespace

const platform::LayoutBook& SettlementSheetReport::layouts()
{
    // Loaded at the first call and shared by later ones.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfTappenz")));
    return book;
}

platform::ReportData SettlementSheetReport::openData(platform::Connection& db, int caseId)
{
    using worklist::openListQuery;
    platform::ReportData data;
    data.addDataSet(QStringLiteral("title"), openListQuery(db, RowsSql.arg(1).arg(1), caseId));
    data.addDataSet(QStringLiteral("persons"), openListQuery(db, RowsSql.arg(2).arg(1), caseId));
    data.addDataSet(QStringLiteral("lines"), openListQuery(db, RowsSql.arg(0).arg(0), caseId));
    const CompanyBlock company = CompanyBlock::read(db);
    QString postalCode = company.postalCode;
    // Only leading blanks go, so " 7621" with the town Pécs begins the address line as "7621,
    // Pécs".
    while (!postalCode.isEmpty() && postalCode.front().isSpace())
        postalCode.remove(0, 1);
    data.setVariable(QStringLiteral("company1"), company.name);
    data.setVariable(QStringLiteral("company2"),
                     postalCode + QStringLiteral(", ") + company.town + QLatin1Char(' ') + company.street);
    data.setVariable(QStringLiteral("company3"), QStringLiteral("Adószám : ") + company.taxNumber);
    return data;
}

platform::ReportDocument SettlementSheetReport::build(platform::Connection& db, int caseId,
                                                      const platform::ReportRunOptions& options)
{
    const std::optional<platform::ReportTemplate> layout = layouts().layout(layoutCode);
    if (!layout)
        throw platform::ReportError(QStringLiteral(
            "Az elszámoló lap nyomtatási mintája hiányzik a programból, a lap nem nyomtatható. "
            "Telepítse újra a programot."));
    return platform::ReportEngine::run(*layout, openData(db, caseId), options);
}

} // namespace sickcases
