/*
 * Copies the current row of a query into a map by lower-case column name, so that it can be read
 * after the query has moved on. The readers all look names up through lower(), and a missing
 * column gives an invalid value, which they treat as null.
 */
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
    const int columns = query.fieldCount();
    row.values_.reserve(columns);
    // From the last column to the first, so that the first of two alike names is the one kept.
    for (int i = columns - 1; i >= 0; --i)
        row.values_.insert(lower(query.fieldNames().at(i)),
                           Cell{query.value(query.recNo(), i), query.numericFields().value(i)});
    return row;
}

bool RowValues::isNull(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() || !v.isValid();
}

QString RowValues::text(const QString& column) const
{
    const auto found = values_.constFind(lower(column));
    if (found == values_.cend())
        return {};
    const QVariant& v = found->value;
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return DateText(date(column));
    // Text in a column declared numeric skips this branch, so its number gets the plain form too.
    if (v.typeId() == QMetaType::QString && !found->numeric)
        return v.toString().trimmed();
    return platform::PlainNumberText(v);
}

int RowValues::number(const QString& column) const
{
    const QVariant v = value(column);
    // A fraction does not convert to int: a value whose text is "18.5" gives 0, not 18.
    return platform::Field(column, v).isNull() ? 0 : platform::PlainNumberText(v).toInt();
}

QDate RowValues::date(const QString& column) const
{
    return platform::Field(column, value(column)).asDate();
}
