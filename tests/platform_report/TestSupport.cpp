/*
 * Prepares the inputs of the report tests and turns the result back into comparable text. A
 * dataset built by dataSet goes into a ReportData, layOut runs a template over it with a fixed
 * clock and fixed metrics, and pagesText flattens the pages into one string.
 */
#include "TestSupport.h"

namespace reporttest {

std::shared_ptr<platform::MemoryDataSet> dataSet(const QStringList& fields, const QStringList& rows)
{
    auto ds = std::make_shared<platform::MemoryDataSet>(fields);
    for (const QString& row : rows) {
        QList<QVariant> values;
        // Empty parts are kept by split, so "a||c" gives three values with a null in the middle,
        // and an empty row string still gives one null value.
        for (const QString& cell : row.split(u'|'))
            values.append(cell.isEmpty() ? QVariant() : QVariant(cell));
        ds->addRow(values);
    }
    return ds;
}

platform::ReportDocument layOut(const QString& templateXml, const platform::ReportData& data)
{
    // Static, so the address stored in options stays valid after this function returns.
    static const platform::FixedPitchMeasurer measurer;
    platform::ReportRunOptions options;
    options.now = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0));
    options.measurer = &measurer;
    return platform::ReportEngine::run(platform::ReportTemplate::fromXml(templateXml.toUtf8()), data,
                                       options);
}

QString pagesText(const platform::ReportDocument& document)
{
    QStringList pages;
    for (int p = 0; p < document.pageCount(); ++p)
        pages.append(QStringLiteral("page %1: %2").arg(p + 1).arg(document.pages[p].texts().join(u", ")));
    return pages.join(QStringLiteral(" | "));
}

} // namespace reporttest
