#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform {

// Rows that a report template reads by dataset and field name. Field names are matched
// without regard to letter case, as SQL column names are.
class ReportDataSet {
public:
    virtual ~ReportDataSet() = default;

    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int field) const = 0;

    // Index of the field, or -1.
    int fieldIndex(const QString& name) const;
};

// A dataset held in memory: fixed field names, rows appended in order.
class MemoryDataSet : public ReportDataSet {
public:
    explicit MemoryDataSet(QStringList fields);

    QStringList fieldNames() const override { return fields_; }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QVariant value(int row, int field) const override;

    // Appends a row; missing trailing values are null, extra values are dropped.
    void addRow(QList<QVariant> values);
    void reserve(int rows) { rows_.reserve(static_cast<size_t>(rows)); }

private:
    QStringList fields_;
    std::vector<QList<QVariant>> rows_;
};

// Everything a report run reads: named datasets and report variables set by the caller
// (the company block lines, the list id and the like). Names are matched without regard to case.
class ReportData {
public:
    void addDataSet(const QString& name, std::shared_ptr<const ReportDataSet> dataSet);
    void setVariable(const QString& name, const QVariant& value);

    // Null when there is no such dataset.
    const ReportDataSet* dataSet(const QString& name) const;
    bool hasVariable(const QString& name) const;
    QVariant variable(const QString& name) const;

private:
    QHash<QString, std::shared_ptr<const ReportDataSet>> dataSets_;
    QHash<QString, QVariant> variables_;
};

} // namespace platform
