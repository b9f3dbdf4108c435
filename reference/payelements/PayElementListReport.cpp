/*
 * Builds the printed pay-element list from the range kept under a list id. openData reads that
 * range, runs one query that joins the code names and turns flags into "Igen" or "Nem", and adds
 * the company's variables. build then hands the result to a shared ListReport, which is tied to
 * the rows by the data set name "elements".
 */
#include "reference/payelements/PayElementListReport.h"

#include "core/listreport/ListReport.h"
#include "core/worklist/CompanyBlock.h"
#include "platform/data/Query.h"
#include "platform/report_query/QueryDataSet.h"
#include "reference/payelements/PayElementList.h"

namespace {

QString flagColumns()
{
    QString columns;
    // Each position yields a column named after it, d2 to d17 with gaps, because %1 is filled
    // twice. SUBSTR counts from 1 as the flag positions do, and a missing character or a NULL dio
    // falls to "Nem".
    for (int p : {2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17})
        columns +=
            QStringLiteral(", CASE WHEN SUBSTR(j.dio, %1, 1) = 'I' THEN 'Igen' ELSE 'Nem' END AS d%1").arg(p);
    return columns;
}

const ListReport& shell()
{
    static const ListReport report(QStringLiteral("TfJtlista_rep"), QStringLiteral("elements"));
    return report;
}

} // namespace

platform::ReportData PayElementListReport::openData(platform::Connection& db, int listId)
{
    // A list id without a row selects nothing.
    PayElementList::Range none;
    // With codeTo left at 0 the query asks for codes from 1 to 0, which no element meets, so the
    // report opens without rows.
    none.codeFrom = 1;
    const PayElementList::Range r = PayElementList(db).kept(listId).value_or(none);
    const auto name = [](const QString& alias) {
        return QStringLiteral("COALESCE(%1.nev, '') AS %1_nev").arg(alias);
    };
    // The left join keeps an element whose code has no zrk_kod row, and its name column becomes
    // empty text. The alias must match the one given to name above. Two rows with the same tipus
    // and kod would print the element twice.
    const auto join = [](const QString& alias, const QString& type, const QString& value) {
        return QStringLiteral(" LEFT JOIN zrk_kod %1 ON %1.tipus = '%2' AND %1.kod = %3")
            .arg(alias, type, value);
    };
    // forras and admod are joined with 1 added, so a stored 0 finds kod 1. The bounds repeat those
    // of PayElementList::elements, and the two must change together if list and print are to
    // agree.
    platform::Query q(
        db, QStringLiteral("SELECT j.jogcim, j.nev, ") + name(QStringLiteral("tipus")) +
                QStringLiteral(", ") + name(QStringLiteral("forras")) + QStringLiteral(", ") +
                name(QStringLiteral("szmod")) + QStringLiteral(", ") + name(QStringLiteral("szalap")) +
                QStringLiteral(", ") + name(QStringLiteral("admod")) + QStringLiteral(", ") +
                name(QStringLiteral("adalap")) + QStringLiteral(", j.adcsok, j.adocsok, j.szszaz, j.szossz") +
                flagColumns() + QStringLiteral(" FROM zrk_jt j") +
                join(QStringLiteral("tipus"), QStringLiteral("J2"), QStringLiteral("j.tipus")) +
                join(QStringLiteral("forras"), QStringLiteral("J1"), QStringLiteral("j.forras + 1")) +
                join(QStringLiteral("szmod"), QStringLiteral("J3"), QStringLiteral("j.szmod")) +
                join(QStringLiteral("szalap"), QStringLiteral("J4"), QStringLiteral("j.szalap")) +
                join(QStringLiteral("admod"), QStringLiteral("J5"), QStringLiteral("j.admod + 1")) +
                join(QStringLiteral("adalap"), QStringLiteral("J6"), QStringLiteral("j.adalap")) +
                QStringLiteral(
                    " WHERE j.jogcim > 0 AND j.jogcim >= :jt AND j.jogcim <= :ji AND j.nev COLLATE hu >= :nt "
                    "AND j.nev COLLATE hu <= :ni AND j.kezeles >= :kt AND j.kezeles <= :ki") +
                PayElementList::orderClause(r.order, QStringLiteral("j.")));
    q.bind(QStringLiteral("jt"), r.codeFrom)
        .bind(QStringLiteral("ji"), r.codeTo)
        .bind(QStringLiteral("nt"), r.nameFrom)
        .bind(QStringLiteral("ni"), r.nameTo)
        .bind(QStringLiteral("kt"), r.placeFrom)
        .bind(QStringLiteral("ki"), r.placeTo);
    q.open();

    platform::ReportData data;
    // This name must equal the one given to the report in shell.
    data.addDataSet(QStringLiteral("elements"), std::make_shared<platform::QueryDataSet>(q));
    CompanyBlock::read(db).setRangeListVariables(data);
    return data;
}

std::optional<platform::ReportDocument> PayElementListReport::build(platform::Connection& db, int listId,
                                                                    const platform::ReportRunOptions& options)
{
    return shell().build(QStringLiteral("J"), openData(db, listId), options);
}
