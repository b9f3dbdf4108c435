#pragma once

#include "core/query/SqlStatement.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace query {

class Select;
class Writer;

// A column named in a condition or an ordering. A person column is qualified with the alias of the
// person table (`zrk_kszt`) that the statement gives when it is rendered, so one condition serves
// every query over persons, whatever alias the caller's query uses.
class Column {
public:
    // A column of the person table: "<person alias>.name" (just "name" when the alias is empty).
    static Column person(const QString& name);
    // A column of another table or alias: "qualifier.name".
    static Column of(const QString& qualifier, const QString& name);
    // A column without qualifier.
    static Column plain(const QString& name);

    const QString& name() const { return name_; }
    QString sql(const QString& personAlias) const;

private:
    enum class Kind { Person, Qualified, Plain };
    Column(Kind kind, QString qualifier, QString name);

    Kind kind_;
    QString qualifier_;
    QString name_;
};

// The comparison a condition makes.
enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Like, NotLike };

// The collation of a text comparison or ordering, the same on both engines: Hungarian alphabet
// order ("hu"), or equality that ignores case and accents ("hu_ci_ai"). Only for text columns.
enum class Collation { None, Hungarian, HungarianFolded };

QString CollationSql(Collation collation); // "" or " COLLATE hu" / " COLLATE hu_ci_ai"
QString CompareSql(Compare compare);       // "=", "<>", "<", ..., "LIKE", "NOT LIKE"

// A structured WHERE condition: comparisons of columns with bound values or with other columns,
// membership in a value list or a sub-select, and AND / OR / NOT of these. Callers combine
// conditions with && and || and render the result; values always end up bound, never in the text.
// A default-constructed condition is always true.
class Condition {
public:
    Condition();

    static Condition always();
    static Condition never();
    // column <op> :value
    static Condition compare(const Column& column, Compare op, const QVariant& value,
                             Collation collation = Collation::None);
    // column <op> other column
    static Condition compareColumns(const Column& column, Compare op, const Column& other);
    static Condition equals(const Column& column, const QVariant& value)
    {
        return compare(column, Compare::Equal, value);
    }
    // column IN (:v1, :v2, ...); an empty list matches nothing.
    static Condition in(const Column& column, const QVariantList& values);
    // column IN (sub-select)
    static Condition in(const Column& column, const Select& subquery);
    // EXISTS (sub-select)
    static Condition exists(const Select& subquery);
    static Condition isNull(const Column& column);
    static Condition isNotNull(const Column& column);
    // Every condition of the list (an empty list is always true).
    static Condition allOf(const QList<Condition>& conditions);
    // Any condition of the list (an empty list is never true).
    static Condition anyOf(const QList<Condition>& conditions);
    static Condition negate(const Condition& condition);

    Condition operator&&(const Condition& other) const { return allOf({*this, other}); }
    Condition operator||(const Condition& other) const { return anyOf({*this, other}); }
    Condition operator!() const { return negate(*this); }
    Condition& operator&=(const Condition& other) { return *this = *this && other; }

    bool isAlwaysTrue() const;

    // The SQL text and bound values, person columns qualified with the alias. Placeholders are
    // ":<prefix>1", ":<prefix>2", ...; pick a prefix that the rest of the statement does not use.
    SqlStatement render(const QString& personAlias,
                        const QString& parameterPrefix = QStringLiteral("f")) const;

    // Writes the condition into a statement being written (sub-selects, whole selects).
    QString write(Writer& writer) const;

    struct Node;

private:
    explicit Condition(std::shared_ptr<const Node> node);
    std::shared_ptr<const Node> node_;
};

// What a statement being written shares among its pieces: the person alias and the placeholders.
class Writer {
public:
    Writer(QString personAlias, Parameters& parameters);

    const QString& personAlias() const { return personAlias_; }
    Parameters& parameters() { return parameters_; }
    QString bind(const QVariant& value) { return parameters_.add(value); }

    // The same placeholders under another person alias (a sub-select over its own person table).
    Writer withPersonAlias(const QString& alias) const;

private:
    QString personAlias_;
    Parameters& parameters_;
};

} // namespace query
