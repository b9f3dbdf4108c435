#include "closing/payment/PaymentReports.h"

#include "core/settings/InstanceSettings.h"
#include "core/worklist/CompanyBlock.h"
#include "core/worklist/WorkListDataSets.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/report/LayoutBook.h"
#include "reports/ReportTemplates.h"

namespace payment {

namespace {

const platform::LayoutBook& layouts()
{
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfKifOssz_rep")));
    return book;
}

QString sectionSql(const QString& columns, const QString& section)
{
    return QStringLiteral("SELECT %1 FROM zrk_wlist WHERE id = :id AND nt0 = '%2' ORDER BY ssz")
        .arg(columns, section);
}

} // namespace

platform::ReportData SummaryReport::openData(platform::Connection& db, int listId)
{
    using worklist::openListQuery;
    platform::ReportData data;
    data.addDataSet(QStringLiteral("head"),
                    openListQuery(db, sectionSql(QStringLiteral("ch0"), QStringLiteral("0")), listId));
    data.addDataSet(QStringLiteral("s1"),
                    openListQuery(db, sectionSql(QStringLiteral("nev, ch0"), QStringLiteral("1")), listId));
    for (const char* block : {"2", "3", "4"})
        data.addDataSet(
            QStringLiteral("s") + QString::fromLatin1(block),
            openListQuery(db, sectionSql(QStringLiteral("n1, ch0, n2, n3"), QString::fromLatin1(block)),
                          listId));
    data.addDataSet(
        QStringLiteral("s6"),
        openListQuery(db, sectionSql(QStringLiteral("ch0, n1, n2"), QStringLiteral("6")), listId));

    // The period of the list: its month of the general calendar, not after the current period.
    platform::Query head(
        db, QStringLiteral("SELECT n0, n1 FROM zrk_wlist WHERE id = :id AND ssz = 1 AND nt0 = '0'"));
    head.bind(QStringLiteral("id"), listId);
    head.open();
    QString year, month, monthName;
    if (!head.isEmpty()) {
        const int y = static_cast<int>(head.field(0).asString().toDouble());
        const int m = static_cast<int>(head.field(1).asString().toDouble());
        const int current = 100 * InstanceSettings(db).read(QStringLiteral("PWNAPEV")).trimmed().toInt() +
                            InstanceSettings(db).read(QStringLiteral("PWNAPHO")).trimmed().toInt();
        platform::Query period(db, QStringLiteral("SELECT ev, ho, honev FROM zrk_pszak WHERE azonosito = 0 "
                                                  "AND ev = :ev AND ho = :ho"));
        period.bind(QStringLiteral("ev"), y).bind(QStringLiteral("ho"), m);
        period.open();
        if (!period.isEmpty() && 100 * y + m <= current) {
            year = QString::number(period.field(0).asInt());
            month = QString::number(period.field(1).asInt()).rightJustified(2, QLatin1Char('0'));
            monthName = period.field(2).asString().trimmed();
        }
    }
    data.setVariable(QStringLiteral("year"), year);
    data.setVariable(QStringLiteral("month"), month);
    data.setVariable(QStringLiteral("monthName"), monthName);
    CompanyBlock::read(db).setListVariables(data);
    return data;
}

platform::ReportDocument SummaryReport::build(platform::Connection& db, int listId,
                                              const platform::ReportRunOptions& options)
{
    return platform::ReportEngine::run(*layouts().layout(QStringLiteral("summary")), openData(db, listId),
                                       options);
}

} // namespace payment
