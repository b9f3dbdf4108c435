/*
 * Turns one work list into report pages. build picks the layout for the code, openData runs eight
 * queries on the list id and adds the company block and the id as variables, and the report engine
 * joins layout and data. The column n0 tells the roles of the rows apart: 0 is body, 1 heading, 2
 * table, and the list id itself marks header rows.
 */
#include "core/worklist/PersonDocumentsReport.h"

#include "core/worklist/CompanyBlock.h"
#include "core/worklist/WorkListDataSets.h"
#include "platform/data/Connection.h"
#include "platform/report/ReportError.h"
#include "reports/ReportTemplates.h"

using platform::ReportData;
using worklist::nullsFirst;

namespace {

// Names sort in Hungarian order; equal keys keep a fixed order on every engine.
QString personOrder(int orderFlag)
{
    // Gives two sort keys in one string, which fills %1 of a statement; the caller supplies the
    // final key as %2. Flag 1 sorts by nev, then szemely; any other value sorts the other way
    // round.
    return orderFlag == PersonDocumentsReport::ByName
               ? nullsFirst(QStringLiteral("nev")) + QStringLiteral(" COLLATE hu, ") +
                     nullsFirst(QStringLiteral("szemely"))
               : nullsFirst(QStringLiteral("szemely")) + QStringLiteral(", ") +
                     nullsFirst(QStringLiteral("nev")) + QStringLiteral(" COLLATE hu");
}

// DISTINCT sits in the inner select because many engines let a SELECT DISTINCT sort only by what
// it selects, and the sort keys here are expressions. The three columns count together, so one
// szem_id with two spellings of nev gives two rows.
const QString PersonsSql =
    QStringLiteral("SELECT szem_id, szemely, nev FROM (SELECT DISTINCT szem_id, szemely, nev FROM zrk_wlist "
                   "WHERE id = :id AND szem_id IS NOT NULL) p "
                   "ORDER BY %1, %2");
// There is no condition on n0, so rows of every role are included.
const QString PersonLinesSql =
    QStringLiteral("SELECT szem_id, ch0, ch1 FROM zrk_wlist WHERE id = :id ORDER BY ssz");
const QString HeadingRowsSql =
    QStringLiteral("SELECT szem_id, n13, ch0, ch1, ch2, ch3, n2, COALESCE(n12, 0) AS n12 FROM zrk_wlist "
                   "WHERE id = :id AND n0 = 1 ORDER BY ssz");
const QString BodyRowsSql =
    QStringLiteral("SELECT szem_id, n13, COALESCE(tipus, 'F') AS tipus, ch0, ch1, ch2, ch3 FROM zrk_wlist "
                   "WHERE id = :id AND n0 = 0 ORDER BY ssz");
// The id is compared twice: for list 57 these are the rows with id = 57 and n0 = 57. The roles
// stay apart only while list ids differ from 0, 1 and 2.
const QString CommonHeaderSql =
    QStringLiteral("SELECT ch0 FROM zrk_wlist WHERE id = :id AND n0 = :id ORDER BY ssz");
const QString TableRowsSql = QStringLiteral(
    "SELECT szemely, nev, ch0, ch1, ch2, ch3 FROM zrk_wlist WHERE id = :id AND n0 = 2 ORDER BY ssz");
// As with the persons, all five columns must match for rows to merge: two nt0 values under one n13
// give two documents.
const QString DocumentsSql = QStringLiteral(
    "SELECT szem_id, n13, szemely, nev, nt0 FROM "
    "(SELECT DISTINCT szem_id, n13, szemely, nev, nt0 FROM zrk_wlist WHERE id = :id AND n0 = 0) d "
    "ORDER BY %1, %2");
// COALESCE keeps the rows whose n12 is null, since NULL <> 2 is not true in SQL and would drop
// them.
const QString DocumentHeadersSql = QStringLiteral("SELECT ch0, ch1, n2, n13 FROM zrk_wlist WHERE id = :id "
                                                  "AND n0 = :id AND COALESCE(n12, 0) <> 2 ORDER BY ssz");

} // namespace

const platform::LayoutBook& PersonDocumentsReport::layouts()
{
    // Loaded on the first call and kept until the program ends, so a changed template file takes
    // effect after a restart. If the load throws, the next call tries again.
    static const platform::LayoutBook book =
        platform::LayoutBook::load(ReportTemplatePath(QStringLiteral("TfSzt1_rep")));
    return book;
}

platform::ReportTemplate PersonDocumentsReport::layoutFor(QChar code)
{
    // A code without its own layout falls through to the default one; when that is missing too,
    // ReportError is thrown. The result is a copy, so callers cannot alter the shared book.
    if (std::optional<platform::ReportTemplate> own = layouts().layout(QString(code)))
        return *own;
    if (!layouts().defaultLayout())
        throw platform::ReportError(
            QStringLiteral("A dolgozói dokumentumoknak nincs alapértelmezett elrendezése."));
    return *layouts().defaultLayout();
}

ReportData PersonDocumentsReport::openData(platform::Connection& db, int listId, int orderFlag)
{
    using worklist::openListQuery;
    ReportData data;
    const QString order = personOrder(orderFlag);
    // szem_id as the last key settles the order of persons with the same nev and szemely.
    data.addDataSet(QStringLiteral("persons"),
                    openListQuery(db, PersonsSql.arg(order, nullsFirst(QStringLiteral("szem_id"))), listId));
    data.addDataSet(QStringLiteral("personLines"), openListQuery(db, PersonLinesSql, listId));
    data.addDataSet(QStringLiteral("headingRows"), openListQuery(db, HeadingRowsSql, listId));
    data.addDataSet(QStringLiteral("bodyRows"), openListQuery(db, BodyRowsSql, listId));
    data.addDataSet(QStringLiteral("commonHeader"), openListQuery(db, CommonHeaderSql, listId));
    data.addDataSet(QStringLiteral("tableRows"), openListQuery(db, TableRowsSql, listId));

    // Held in a variable because it is used twice: as a dataset of its own and as the source of
    // the head_ fields of the documents. Its ssz order matters, as the first header row of a
    // document is the one taken.
    const auto headers = openListQuery(db, DocumentHeadersSql, listId);
    const auto documents =
        openListQuery(db, DocumentsSql.arg(order, nullsFirst(QStringLiteral("n13"))), listId);
    data.addDataSet(QStringLiteral("documentHeaders"), headers);
    data.addDataSet(QStringLiteral("documents"),
                    worklist::withFirstLinked(*documents, *headers, QStringLiteral("n13"),
                                              {QStringLiteral("ch0"), QStringLiteral("ch1")},
                                              QStringLiteral("head_")));

    CompanyBlock::read(db).setPersonVariables(data);
    data.setVariable(QStringLiteral("listId"), listId);
    return data;
}

platform::ReportDocument PersonDocumentsReport::build(platform::Connection& db, int listId, int orderFlag,
                                                      QChar code, const platform::ReportRunOptions& options)
{
    // The layout is resolved first, so a missing default layout fails before any query runs.
    const platform::ReportTemplate layout = layoutFor(code);
    const ReportData data = openData(db, listId, orderFlag);
    return platform::ReportEngine::run(layout, data, options);
}
