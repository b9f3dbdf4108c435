/*
 * Checks typed from/to numbers for persons, units and pay points against the database and builds
 * the filter condition from them. match() is the central lookup: it turns a text into a name, and
 * extremes() uses it through nameOf() to label the lowest and highest values. valid() then judges
 * the collected results without a query, and condition() expects the same order of texts: person,
 * unit, pay point, each from and to.
 */
#include "payroll/time/PersonRanges.h"

#include "core/query/CodeRange.h"
#include "platform/data/Query.h"

namespace payroll {

using platform::Query;
using query::Condition;

namespace {

// A column name cannot be a bound value, so extremes() puts it into the SQL text; it comes only
// from these fixed strings.
const char* column(PersonRanges::Kind kind)
{
    switch (kind) {
    case PersonRanges::Kind::Person:
        return "szemely";
    case PersonRanges::Kind::Unit:
        return "szerv";
    case PersonRanges::Kind::PayPoint:
        return "kifh";
    }
    return "szemely";
}

QString codeType(PersonRanges::Kind kind)
{
    return kind == PersonRanges::Kind::Unit ? QStringLiteral("S") : QStringLiteral("K");
}

// Blanks around the number are accepted. An empty text, trailing letters as in "12a" or a number
// beyond 64 bits gives no value.
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

QString PersonRanges::nameOf(Kind kind, qint64 value) const
{
    const std::optional<QString> name = match(kind, QString::number(value));
    return name.value_or(QString());
}

std::pair<PersonRanges::Bound, PersonRanges::Bound> PersonRanges::extremes(Kind kind) const
{
    const QString c = QString::fromLatin1(column(kind));
    Query q(db_, QStringLiteral("SELECT MIN(%1), MAX(%1) FROM zrk_kszt").arg(c));
    q.open();
    std::pair<Bound, Bound> out;
    // MIN and MAX return one row even for an empty table, with NULL in it, so the null test is
    // what catches that case. Both bounds then stay empty.
    if (q.isEmpty() || q.field(0).isNull())
        return out;
    const qint64 low = q.field(0).asInt64();
    const qint64 high = q.field(1).asInt64();
    out.first = Bound{QString::number(low), nameOf(kind, low)};
    out.second = Bound{QString::number(high), nameOf(kind, high)};
    return out;
}

std::optional<QString> PersonRanges::match(Kind kind, const QString& text) const
{
    const std::optional<qint64> value = wholeNumber(text);
    if (!value)
        return std::nullopt;
    Query q(db_, kind == Kind::Person
                     ? QStringLiteral("SELECT nev FROM zrk_kszt WHERE szemely = :v")
                     : QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = :t AND kod = :v"));
    q.bind(QStringLiteral("v"), *value);
    // Only the statement on zrk_kod has the :t placeholder.
    if (kind != Kind::Person)
        q.bind(QStringLiteral("t"), codeType(kind));
    q.open();
    if (q.recordCount() != 1)
        return std::nullopt;
    return q.field(0).asString().trimmed();
}

bool PersonRanges::valid(const QList<std::optional<QString>>& matches, const QList<QString>& texts)
{
    for (const std::optional<QString>& m : matches) {
        if (!m)
            return false;
    }
    // The ends are compared as numbers, so "9" to "10" is in order, and equal ends pass. For "10",
    // "20", "5", "3" the second pair fails because 3 < 5. A last text without a partner is not
    // compared.
    for (int pair = 0; pair + 1 < texts.size(); pair += 2) {
        if (wholeNumber(texts.at(pair + 1)).value_or(0) < wholeNumber(texts.at(pair)).value_or(0))
            return false;
    }
    return true;
}

Condition PersonRanges::condition(const QList<QString>& texts)
{
    using query::CodeRange;
    using query::RangeKind;
    // value() yields an empty text for a missing index, so a list shorter than six acts like one
    // with empty ends.
    return CodeRange{RangeKind::Person, texts.value(0), texts.value(1)}.condition() &&
           CodeRange{RangeKind::Unit, texts.value(2), texts.value(3)}.condition() &&
           CodeRange{RangeKind::PayingPlace, texts.value(4), texts.value(5)}.condition();
}

} // namespace payroll
