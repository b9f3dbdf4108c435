#include "personnel/record/RowValues.h"

#include "core/text/DateRoutines.h"
#include "platform/data/Field.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"

RowValues RowValues::current(const platform::Query& query)
{
    RowValues row;
    if (query.eof())
        return row;
    row.values_.reserve(query.fieldCount());
    for (int i = 0; i < query.fieldCount(); ++i) {
        const QString& given = query.fieldNames().at(i);
        const QString name = given.isLower() ? given : given.toLower();
        if (row.values_.contains(name))
            continue;
        row.values_.insert(name, query.field(i).value());
        if (query.numericFields().value(i))
            row.numeric_.insert(name);
    }
    return row;
}

bool RowValues::isNull(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() || !v.isValid();
}

QString RowValues::text(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return DateText(date(column));
    if (v.typeId() == QMetaType::QString && !numeric_.contains(column.toLower()))
        return v.toString().trimmed();
    return platform::PlainNumberText(v);
}

int RowValues::number(const QString& column) const
{
    return platform::Field(column, value(column)).isNull() ? 0
                                                           : platform::PlainNumberText(value(column)).toInt();
}

QDate RowValues::date(const QString& column) const
{
    return platform::Field(column, value(column)).asDate();
}
