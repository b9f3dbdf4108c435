#include "personnel/record/RowValues.h"

#include "core/text/DateRoutines.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <QRegularExpression>

QString PlainNumberText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        text = QString::number(value.toDouble(), 'f', 6);
        break;
    default:
        text = value.toString().trimmed();
    }
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    if (decimal.match(text).hasMatch()) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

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
    return PlainNumberText(v);
}

int RowValues::number(const QString& column) const
{
    return platform::Field(column, value(column)).isNull() ? 0 : PlainNumberText(value(column)).toInt();
}

QDate RowValues::date(const QString& column) const
{
    return platform::Field(column, value(column)).asDate();
}
