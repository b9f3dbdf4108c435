/*
 * Turns the two text ends of a range into a Condition on one column. Each end goes through
 * bound(), which yields the value to bind or nothing when the end does not narrow; isOpen,
 * isOrdered and condition all rest on it, so they agree on which ends count. The kind decides
 * whether an end is read as a whole number or kept as text in Hungarian order.
 */
#include "core/query/CodeRange.h"

#include "platform/data/HungarianCollator.h"

#include <QRegularExpression>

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

std::optional<int> CodeRange::wholeNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern admits digits of any length, so toInt still has to refuse what overflows:
    // "99999999999" matches but yields nothing, and that end then does not narrow.
    const int value = trimmed.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QVariant> CodeRange::bound(const QString& end) const
{
    if (isNumber(kind)) {
        const std::optional<int> number = wholeNumber(end);
        return number ? std::optional<QVariant>(*number) : std::nullopt;
    }
    // A name is not trimmed, so one made of blanks still narrows.
    return end.isEmpty() ? std::nullopt : std::optional<QVariant>(end);
}

bool CodeRange::isOpen() const
{
    return !bound(from) && !bound(to);
}

bool CodeRange::isOrdered() const
{
    const std::optional<QVariant> low = bound(from);
    const std::optional<QVariant> high = bound(to);
    if (!low || !high)
        return true;
    if (isNumber(kind))
        return low->toInt() <= high->toInt();
    return platform::HungarianCollator::compare(from, to) <= 0;
}

Condition CodeRange::condition() const
{
    return condition(Column::person(columnOf(kind)));
}

Condition CodeRange::condition(const Column& column) const
{
    const Collation collation = isNumber(kind) ? Collation::None : Collation::Hungarian;
    const auto end = [&](const QString& text, Compare compare) {
        const std::optional<QVariant> value = bound(text);
        // An open end becomes always(), which && drops: from "10" with an empty to leaves the
        // single comparison >= 10.
        return value ? Condition::compare(column, compare, *value, collation) : Condition::always();
    };
    return end(from, Compare::GreaterOrEqual) && end(to, Compare::LessOrEqual);
}

} // namespace query
