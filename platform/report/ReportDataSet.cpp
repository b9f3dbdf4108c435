/*
 * Keeps a report's rows, datasets and variables and answers lookups by name in any letter case. A
 * miss gives -1, a null pointer or an empty QVariant instead of an error, so callers must test for
 * it.
 */
#include "platform/report/ReportDataSet.h"

namespace platform {

int ReportDataSet::fieldIndex(const QString& name) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        // Of names that differ only in case, the first one wins.
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

MemoryDataSet::MemoryDataSet(QStringList fields) : fields_(std::move(fields)) {}

QVariant MemoryDataSet::value(int row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0)
        return {};
    const QList<QVariant>& values = rows_[static_cast<size_t>(row)];
    // addRow stores short rows as they came, so their missing trailing values are supplied here.
    return field < values.size() ? values.at(field) : QVariant();
}

void MemoryDataSet::addRow(QList<QVariant> values)
{
    if (values.size() > fields_.size())
        values.resize(fields_.size());
    rows_.push_back(std::move(values));
}

void ReportData::addDataSet(const QString& name, std::shared_ptr<const ReportDataSet> dataSet)
{
    // The lower-case key makes a later "ROWS" replace an earlier "Rows".
    dataSets_.insert(name.toLower(), std::move(dataSet));
}

void ReportData::setVariable(const QString& name, const QVariant& value)
{
    variables_.insert(name.toLower(), value);
}

const ReportDataSet* ReportData::dataSet(const QString& name) const
{
    const auto it = dataSets_.constFind(name.toLower());
    return it == dataSets_.constEnd() ? nullptr : it->get();
}

bool ReportData::hasVariable(const QString& name) const
{
    return variables_.contains(name.toLower());
}

QVariant ReportData::variable(const QString& name) const
{
    return variables_.value(name.toLower());
}

} // namespace platform
