#include "closing/payment/PaymentReports.h"

#include "core/settings/InstanceSettings.h"
#include "core/worklist/CompanyBlock.h"
#include "core/worklist/WorkListDataSets.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/report/LayoutBook.h"
#include "platform/report/ReportWriters.h"
#include "reports/ReportTemplates.h"

namespace payment {

namespace {

const platform::LayoutBook& layouts()
{
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfKiflis_rep")));
    return book;
}

// The rows of one section for every person, in ssz order.
QString sectionSql(const QString& columns, const QString& condition)
{
    return QStringLiteral("SELECT szem_id, %1 FROM zrk_wlist WHERE id = :id AND %2 ORDER BY szem_id, ssz")
        .arg(columns, condition);
}

// The layout of the settings and of the list's longest payslip.
platform::ReportTemplate layoutFor(platform::Connection& db, int listId)
{
    const QString setting = InstanceSettings(db).read(QStringLiteral("PWBERLAP_FORMA"));
    const QString code = PayslipReport::layoutCode(setting.isEmpty() ? QStringLiteral("NORMAL") : setting,
                                                   PayslipReport::lineCount(db, listId));
    return *layouts().layout(code);
}

} // namespace

QString PayslipReport::layoutCode(const QString& setting, int lines)
{
    if (setting == QStringLiteral("VELTRA"))
        return QStringLiteral("frxVeltra");
    if (lines >= 30)
        return QStringLiteral("frxReport4");
    if (lines < 24)
        return QStringLiteral("frxReport2");
    return QStringLiteral("frxReport3");
}

int PayslipReport::lineCount(platform::Connection& db, int listId)
{
    platform::Query q(
        db, QStringLiteral("SELECT COUNT(*) FROM zrk_wlist WHERE id = :id AND nt0 IN ('0', '1', '2', "
                           "'3', '4', '5') GROUP BY szem_id ORDER BY COUNT(*) DESC"));
    q.bind(QStringLiteral("id"), listId);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

platform::ReportData PayslipReport::openData(platform::Connection& db, int listId)
{
    using worklist::openListQuery;
    platform::ReportData data;
    data.addDataSet(
        QStringLiteral("persons"),
        openListQuery(db,
                      QStringLiteral("SELECT szem_id, szemely, nev, dat1 FROM zrk_wlist WHERE id = :id "
                                     "AND nt0 = '0' AND nt1 = '0' ORDER BY ssz"),
                      listId));
    const QString items = QStringLiteral("jogcim, nev, n1, n2");
    const QList<std::pair<QString, QString>> sections{
        {QStringLiteral("s100"),
         sectionSql(QStringLiteral("ch0, ch1, ch2, ch3"), QStringLiteral("nt0 = '100' AND nt1 = '1'"))},
        {QStringLiteral("s0"),
         sectionSql(QStringLiteral("ch0, ch1, ch2"), QStringLiteral("nt0 = '0' AND nt1 = '1'"))},
        {QStringLiteral("s1"), sectionSql(QStringLiteral("nev, ch0"), QStringLiteral("nt0 = '1'"))},
        {QStringLiteral("s2"), sectionSql(items, QStringLiteral("nt0 = '2'"))},
        {QStringLiteral("s3"), sectionSql(items, QStringLiteral("nt0 = '3'"))},
        {QStringLiteral("s4"), sectionSql(items, QStringLiteral("nt0 = '4'"))},
        {QStringLiteral("s14"), sectionSql(QStringLiteral("nev, n1, n2"), QStringLiteral("nt0 = '14'"))},
        {QStringLiteral("s5"), sectionSql(QStringLiteral("ch0, ch1"), QStringLiteral("nt0 = '5'"))},
        {QStringLiteral("s60"),
         QStringLiteral(
             "SELECT szem_id, ch0, ch2, ch4, ch5 FROM (SELECT szem_id, ssz, ch0, ch2, ch4, ch5, "
             "RANK() OVER (PARTITION BY szem_id ORDER BY ssz) AS rang FROM zrk_wlist WHERE id = :id "
             "AND nt0 = '60' AND szem_id IS NOT NULL AND ssz IS NOT NULL) f WHERE rang = 1 "
             "ORDER BY szem_id, ssz")},
        {QStringLiteral("s6"),
         sectionSql(QStringLiteral("ch0, n1, n2, ch2, n3, n4, n5, n6"), QStringLiteral("nt0 = '6'"))},
        {QStringLiteral("s9"),
         sectionSql(QStringLiteral("ch0, n3, n4, n5, n6"), QStringLiteral("nt0 = '9'"))},
        {QStringLiteral("s10"), sectionSql(QStringLiteral("ch0, n3"), QStringLiteral("nt0 = '10'"))},
        {QStringLiteral("s7"), sectionSql(QStringLiteral("ch0"), QStringLiteral("nt0 = '7'"))},
        {QStringLiteral("s15"), sectionSql(QStringLiteral("ch0, ch1"), QStringLiteral("nt0 = '15'"))},
        {QStringLiteral("s8"), sectionSql(QStringLiteral("ch1"), QStringLiteral("nt0 = '8'"))},
        {QStringLiteral("s55"), sectionSql(QStringLiteral("jogcim, nev, n1"), QStringLiteral("nt0 = '55'"))},
        {QStringLiteral("s56"), sectionSql(QStringLiteral("jogcim, nev, n1"), QStringLiteral("nt0 = '56'"))},
        {QStringLiteral("s57"), sectionSql(items, QStringLiteral("nt0 = '57'"))},
    };
    for (const auto& [name, sql] : sections)
        data.addDataSet(name, openListQuery(db, sql, listId));
    CompanyBlock::read(db).setListVariables(data);
    return data;
}

platform::ReportDocument PayslipReport::build(platform::Connection& db, int listId,
                                              const platform::ReportRunOptions& options)
{
    const platform::ReportTemplate layout = layoutFor(db, listId);
    const platform::ReportData data = openData(db, listId);
    return platform::ReportEngine::run(layout, data, options);
}

int PayslipReport::writePdf(platform::Connection& db, int listId, QIODevice& device,
                            const platform::ReportRunOptions& options)
{
    const platform::ReportTemplate layout = layoutFor(db, listId);
    const platform::ReportData data = openData(db, listId);
    platform::ReportPdfStream pdf(layout.name, layout.page, device);
    const int pages = platform::ReportEngine::stream(layout, data, pdf, options);
    pdf.finish();
    return pages;
}

} // namespace payment
