#include "core/query/CodeRange.h"

#include "platform/data/HungarianCollator.h"

namespace query {

CodeRange CodeRange::numbers(RangeKind kind, int from, int to)
{
    return {kind, QString::number(from), QString::number(to)};
}

QString CodeRange::columnOf(RangeKind kind)
{
    switch (kind) {
    case RangeKind::Person:
        return QStringLiteral("szemely");
    case RangeKind::PersonName:
        return QStringLiteral("nev");
    case RangeKind::Unit:
        return QStringLiteral("szerv");
    case RangeKind::PayingPlace:
        return QStringLiteral("kifh");
    }
    return {};
}

QString CodeRange::pickListOf(RangeKind kind)
{
    switch (kind) {
    case RangeKind::Person:
        return QStringLiteral("SZEMELY");
    case RangeKind::PersonName:
        return QStringLiteral("DOLGOZONEV");
    case RangeKind::Unit:
        return QStringLiteral("SZERV");
    case RangeKind::PayingPlace:
        return QStringLiteral("KIFH");
    }
    return {};
}

bool CodeRange::isOrdered() const
{
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty())
        return true;
    if (isNumber(kind))
        return from.trimmed().toInt() <= to.trimmed().toInt();
    return platform::HungarianCollator::compare(from, to) <= 0;
}

Condition CodeRange::condition() const
{
    return condition(Column::person(columnOf(kind)));
}

Condition CodeRange::condition(const Column& column) const
{
    const Collation collation = isNumber(kind) ? Collation::None : Collation::Hungarian;
    const auto bound = [&](const QString& end, Compare compare) {
        if (end.trimmed().isEmpty())
            return Condition::always();
        const QVariant value = isNumber(kind) ? QVariant(end.trimmed().toInt()) : QVariant(end);
        return Condition::compare(column, compare, value, collation);
    };
    return bound(from, Compare::GreaterOrEqual) && bound(to, Compare::LessOrEqual);
}

} // namespace query
