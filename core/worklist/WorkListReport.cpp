/*
 * Collects the rows of a list and its layout rows into named datasets and runs a report layout
 * over them. build looks the layout up first, so an unknown code costs no query. openData then
 * fills the same set of datasets for each code, and the code changes only the source of the
 * version row. The dataset and column names are what the layouts read, so a change here needs the
 * same change in the template file.
 */
#include "core/worklist/WorkListReport.h"

#include "core/worklist/CompanyBlock.h"
#include "core/worklist/WorkListDataSets.h"
#include "platform/data/Connection.h"
#include "reports/ReportTemplates.h"

using platform::ReportData;

namespace {

// The mark takes the leading sort term and ssz orders the rows that tie on it. ch3 is cut before
// it is trimmed, so "AB", seven blanks and "X" come out as "AB".
const QString BodySql = QStringLiteral(
    "SELECT id, ssz, nev, szemely, ch0, ch1, ch2, RTRIM(SUBSTR(ch3, 1, 9)) AS ch3, n0 FROM zrk_wlist "
    "WHERE ssz > 0 AND id = :id ORDER BY %1, ssz");
// The lower bound keeps the version row at -111 out of the header texts.
const QString HeaderSql =
    QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE ssz < 1 AND ssz > -100 AND id = :id ORDER BY ssz");
const QString VersionSql = QStringLiteral("SELECT ch0, ch1 FROM zrk_wlist WHERE ssz = -111 AND id = :id");
// The aliases give this row the field names of VersionSql, so a layout reads ch0 and ch1 whichever
// query ran.
const QString ObjectVersionSql = QStringLiteral("SELECT szam AS ch0, exever AS ch1 FROM zrk_obj_ver");
// The mark takes a condition written as a literal in openData, while the list id stays a bound
// parameter.
const QString LayoutRowsSql = QStringLiteral("SELECT apa_id, ssz, lista, oszlop1, oszlop2, fontstyle1, "
                                             "fontsize1, fontstyle2, fontsize2 FROM zrk_wlista1 "
                                             "WHERE id = :id AND %1 ORDER BY ssz");

} // namespace

const platform::LayoutBook& WorkListReport::layouts()
{
    // Loaded at the first call and kept until the program ends, so a changed template file takes
    // effect after a restart.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfJcAnal_rep")));
    return book;
}

ReportData WorkListReport::openData(platform::Connection& db, int listId, QChar code)
{
    using worklist::openListQuery;
    ReportData data;
    // n1 only sorts the rows; it is not among the selected columns, so a layout cannot show it.
    data.addDataSet(QStringLiteral("body"),
                    openListQuery(db, BodySql.arg(worklist::nullsFirst(QStringLiteral("n1"))), listId));
    data.addDataSet(QStringLiteral("header"), openListQuery(db, HeaderSql, listId));
    data.addDataSet(QStringLiteral("version"),
                    openListQuery(db, code == u'8' ? ObjectVersionSql : VersionSql, listId));

    // Titles, headings and lines are also held in variables, because the datasets of the first
    // title are picked from them without another query.
    const auto titles = openListQuery(db, LayoutRowsSql.arg(QStringLiteral("blokk1 = 0")), listId);
    const auto headings = openListQuery(db, LayoutRowsSql.arg(QStringLiteral("blokk1 = 1")), listId);
    const auto lines =
        openListQuery(db, LayoutRowsSql.arg(QStringLiteral("blokk1 = 10 AND ssz > 0")), listId);
    data.addDataSet(QStringLiteral("titles"), titles);
    data.addDataSet(QStringLiteral("headings"), headings);
    data.addDataSet(QStringLiteral("lines"), lines);
    data.addDataSet(QStringLiteral("footer1"),
                    openListQuery(db, LayoutRowsSql.arg(QStringLiteral("blokk1 = 2 AND ssz = 1")), listId));
    data.addDataSet(QStringLiteral("footer2"),
                    openListQuery(db, LayoutRowsSql.arg(QStringLiteral("blokk1 = 2 AND ssz = 2")), listId));

    // The rows of the first title, which a layout without a run over the titles shows.
    const QVariant firstTitle =
        titles->rowCount() > 0 ? titles->value(0, titles->fieldIndex(QStringLiteral("apa_id"))) : QVariant();
    // With titles of apa_id 10 and 20, only the headings of 10 are kept. Without titles firstTitle
    // is null and rowsWhere returns no rows, yet the dataset still exists under its name.
    data.addDataSet(QStringLiteral("titleHeadings"),
                    worklist::rowsWhere(*headings, QStringLiteral("apa_id"), firstTitle));
    data.addDataSet(QStringLiteral("titleLines"),
                    worklist::rowsWhere(*lines, QStringLiteral("apa_id"), firstTitle));

    CompanyBlock::read(db).setListVariables(data);
    data.setVariable(QStringLiteral("listId"), listId);
    return data;
}

std::optional<platform::ReportDocument> WorkListReport::build(platform::Connection& db, int listId,
                                                              QChar code,
                                                              const platform::ReportRunOptions& options)
{
    std::optional<platform::ReportTemplate> layout = layouts().layout(QString(code));
    if (!layout)
        return std::nullopt;
    const ReportData data = openData(db, listId, code);
    return platform::ReportEngine::run(*layout, data, options);
}
