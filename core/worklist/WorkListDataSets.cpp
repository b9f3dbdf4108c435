/*
 * Fetches rows for the work-list reports and reshapes them in memory. openListQuery runs the SQL;
 * rowsWhere and withFirstLinked then copy rows into new datasets and leave their sources
 * unchanged. Both compare values by their plain text, so a number and a text that read the same do
 * match.
 */
#include "core/worklist/WorkListDataSets.h"

#include "platform/data/Query.h"
#include "platform/report/ReportFormat.h"
#include "platform/report_query/QueryDataSet.h"

#include <QHash>

namespace worklist {

std::shared_ptr<const platform::ReportDataSet> openListQuery(platform::Connection& connection,
                                                             const QString& sql, int listId)
{
    platform::Query query(connection, sql);
    query.bind(QStringLiteral("id"), listId);
    query.open();
    return std::make_shared<platform::QueryDataSet>(query);
}

QString nullsFirst(const QString& column)
{
    // Both marks take the column, so n1 gives two sort keys: the CASE term, then n1 itself. A DESC
    // written after the result would turn only the second.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(column);
}

namespace {

QList<QVariant> rowOf(const platform::ReportDataSet& source, int row)
{
    QList<QVariant> values;
    const int fields = static_cast<int>(source.fieldNames().size());
    values.reserve(fields);
    for (int f = 0; f < fields; ++f)
        values.append(source.value(row, f));
    return values;
}

} // namespace

std::shared_ptr<const platform::ReportDataSet> rowsWhere(const platform::ReportDataSet& source,
                                                         const QString& field, const QVariant& value)
{
    auto result = std::make_shared<platform::MemoryDataSet>(source.fieldNames());
    const int index = source.fieldIndex(field);
    const QString wanted = platform::ReportFormat::plain(value);
    // A field that the source lacks or a null value gives a dataset without rows but with all
    // field names. A null therefore selects nothing, not the rows whose field is null.
    for (int r = 0; index >= 0 && !value.isNull() && r < source.rowCount(); ++r) {
        if (platform::ReportFormat::plain(source.value(r, index)) == wanted)
            result->addRow(rowOf(source, r));
    }
    return result;
}

std::shared_ptr<const platform::ReportDataSet> withFirstLinked(const platform::ReportDataSet& master,
                                                               const platform::ReportDataSet& detail,
                                                               const QString& link, const QStringList& fields,
                                                               const QString& prefix)
{
    QStringList names = master.fieldNames();
    QList<int> detailFields;
    for (const QString& field : fields) {
        names.append(prefix + field);
        detailFields.append(detail.fieldIndex(field));
    }
    const int detailLink = detail.fieldIndex(link);
    QHash<QString, int> firstRow;
    // Runs from the last row to the first because insert overwrites: when rows 2 and 5 share a
    // link value, 2 is stored last and wins.
    for (int r = detail.rowCount() - 1; detailLink >= 0 && r >= 0; --r)
        firstRow.insert(platform::ReportFormat::plain(detail.value(r, detailLink)), r);

    auto result = std::make_shared<platform::MemoryDataSet>(names);
    result->reserve(master.rowCount());
    const int masterLink = master.fieldIndex(link);
    // Each master row gives exactly one result row, linked or not, so the row count and the order
    // stay those of the master.
    for (int r = 0; r < master.rowCount(); ++r) {
        QList<QVariant> values = rowOf(master, r);
        const auto found =
            masterLink >= 0 ? firstRow.constFind(platform::ReportFormat::plain(master.value(r, masterLink)))
                            : firstRow.constEnd();
        // Appends a value for each requested field even without a link or when the detail lacks
        // the field; otherwise the row would be shorter than the list of names.
        for (int field : detailFields)
            values.append(found != firstRow.constEnd() && field >= 0 ? detail.value(*found, field)
                                                                     : QVariant());
        result->addRow(std::move(values));
    }
    return result;
}

} // namespace worklist
