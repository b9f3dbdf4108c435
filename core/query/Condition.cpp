/*
 * Builds conditions as trees of constant, shared nodes and writes them out as SQL text. The
 * factories each fill one node, and allOf, anyOf and negate fold constants and nested groups while
 * the tree is built, so And, Or and Not nodes never hold a True or False child. Rendering walks
 * the tree depth first with one Writer; each value takes its placeholder as it is reached, and
 * sub-selects draw on the same Parameters, so the numbering runs on through them.
 */
#include "core/query/Condition.h"

#include "core/query/Select.h"

#include <optional>

namespace query {

// Names go into the SQL text unquoted, so they are checked here once and sql() can join them as
// they are; a name that is not a plain identifier throws. The qualifier is checked for Qualified
// only, since the other kinds leave it empty.
Column::Column(Kind kind, QString qualifier, QString name)
    : kind_(kind), qualifier_(std::move(qualifier)), name_(std::move(name))
{
    RequirePlainIdentifier(name_, "column");
    if (kind_ == Kind::Qualified)
        RequirePlainIdentifier(qualifier_, "table alias");
}

Column Column::person(const QString& name)
{
    return Column(Kind::Person, {}, name);
}

Column Column::of(const QString& qualifier, const QString& name)
{
    return Column(Kind::Qualified, qualifier, name);
}

Column Column::plain(const QString& name)
{
    return Column(Kind::Plain, {}, name);
}

QString Column::sql(const QString& personAlias) const
{
    switch (kind_) {
    case Kind::Person:
        if (personAlias.isEmpty())
            return name_;
        // This alias arrives only at rendering, so the constructor could not check it.
        RequirePlainIdentifier(personAlias, "person alias");
        return personAlias + QLatin1Char('.') + name_;
    case Kind::Qualified:
        return qualifier_ + QLatin1Char('.') + name_;
    case Kind::Plain:
        break;
    }
    return name_;
}

QString CollationSql(Collation collation)
{
    switch (collation) {
    case Collation::Hungarian:
        return QStringLiteral(" COLLATE hu");
    case Collation::HungarianFolded:
        return QStringLiteral(" COLLATE hu_ci_ai");
    case Collation::None:
        break;
    }
    return {};
}

QString CompareSql(Compare compare)
{
    switch (compare) {
    case Compare::Equal:
        return QStringLiteral("=");
    case Compare::NotEqual:
        return QStringLiteral("<>");
    case Compare::Less:
        return QStringLiteral("<");
    case Compare::LessOrEqual:
        return QStringLiteral("<=");
    case Compare::Greater:
        return QStringLiteral(">");
    case Compare::GreaterOrEqual:
        return QStringLiteral(">=");
    case Compare::Like:
        return QStringLiteral("LIKE");
    case Compare::NotLike:
        return QStringLiteral("NOT LIKE");
    }
    return {};
}

// One struct serves every kind, and kind tells which fields are filled: column for comparisons,
// lists and null tests, other for CompareColumns, subquery for InSelect and Exists, children for
// And, Or and Not. The optionals are needed because Column has no default constructor. Code that
// reads a field must check the kind first, as write() does.
struct Condition::Node {
    enum class Kind {
        True,
        False,
        Compare,
        CompareColumns,
        InList,
        InSelect,
        Exists,
        IsNull,
        IsNotNull,
        And,
        Or,
        Not
    };

    // True as the default is what makes Node{} the always-true condition in trueNode().
    Kind kind = Kind::True;
    std::optional<Column> column;
    std::optional<Column> other;
    Compare op = Compare::Equal;
    Collation collation = Collation::None;
    QVariant value;
    QVariantList values;
    std::shared_ptr<const Select> subquery;
    QList<Condition> children;
};

namespace {

using Node = Condition::Node;
using Kind = Condition::Node::Kind;

std::shared_ptr<const Node> makeNode(Node node)
{
    return std::make_shared<const Node>(std::move(node));
}

const std::shared_ptr<const Node>& trueNode()
{
    // Default-constructed conditions all share this one node; being a function-local static, it is
    // ready even for a Condition built during static initialisation.
    static const std::shared_ptr<const Node> node = makeNode(Node{});
    return node;
}

} // namespace

Condition::Condition() : node_(trueNode()) {}

Condition::Condition(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

Condition Condition::always()
{
    return Condition();
}

Condition Condition::never()
{
    Node n;
    n.kind = Kind::False;
    return Condition(makeNode(std::move(n)));
}

Condition Condition::compare(const Column& column, Compare op, const QVariant& value, Collation collation)
{
    Node n;
    n.kind = Kind::Compare;
    n.column = column;
    n.op = op;
    n.value = value;
    n.collation = collation;
    return Condition(makeNode(std::move(n)));
}

Condition Condition::compareColumns(const Column& column, Compare op, const Column& other)
{
    Node n;
    n.kind = Kind::CompareColumns;
    n.column = column;
    n.op = op;
    n.other = other;
    return Condition(makeNode(std::move(n)));
}

Condition Condition::in(const Column& column, const QVariantList& values)
{
    // Standard SQL has no empty IN (), so the empty list becomes the constant false condition
    // instead of reaching write().
    if (values.isEmpty())
        return never();
    Node n;
    n.kind = Kind::InList;
    n.column = column;
    n.values = values;
    return Condition(makeNode(std::move(n)));
}

Condition Condition::in(const Column& column, const Select& subquery)
{
    Node n;
    n.kind = Kind::InSelect;
    n.column = column;
    // The node keeps its own copy of the select, so later changes to the caller's object do not
    // alter this condition.
    n.subquery = std::make_shared<const Select>(subquery);
    return Condition(makeNode(std::move(n)));
}

Condition Condition::exists(const Select& subquery)
{
    Node n;
    n.kind = Kind::Exists;
    n.subquery = std::make_shared<const Select>(subquery);
    return Condition(makeNode(std::move(n)));
}

Condition Condition::isNull(const Column& column)
{
    Node n;
    n.kind = Kind::IsNull;
    n.column = column;
    return Condition(makeNode(std::move(n)));
}

Condition Condition::isNotNull(const Column& column)
{
    Node n;
    n.kind = Kind::IsNotNull;
    n.column = column;
    return Condition(makeNode(std::move(n)));
}

Condition Condition::allOf(const QList<Condition>& conditions)
{
    // Gathers the children of one And node: True adds nothing, a single False settles the whole,
    // and a nested And is spliced in, so (a && b) && c becomes one node with three children. What
    // is left decides the result: no children gives always(), one child is returned itself, so an
    // And node holds at least two.
    Node n;
    n.kind = Kind::And;
    for (const Condition& c : conditions) {
        switch (c.node_->kind) {
        case Kind::True:
            break;
        case Kind::False:
            return never();
        case Kind::And:
            n.children << c.node_->children;
            break;
        default:
            n.children << c;
        }
    }
    if (n.children.isEmpty())
        return always();
    if (n.children.size() == 1)
        return n.children.first();
    return Condition(makeNode(std::move(n)));
}

Condition Condition::anyOf(const QList<Condition>& conditions)
{
    // The mirror of allOf: here True settles the whole and False is dropped, nested Or nodes are
    // spliced in, and an empty result is never().
    Node n;
    n.kind = Kind::Or;
    for (const Condition& c : conditions) {
        switch (c.node_->kind) {
        case Kind::True:
            return always();
        case Kind::False:
            break;
        case Kind::Or:
            n.children << c.node_->children;
            break;
        default:
            n.children << c;
        }
    }
    if (n.children.isEmpty())
        return never();
    if (n.children.size() == 1)
        return n.children.first();
    return Condition(makeNode(std::move(n)));
}

Condition Condition::negate(const Condition& condition)
{
    // Constants are swapped rather than wrapped, which keeps isAlwaysTrue() a plain test of the
    // top node. Anything else is wrapped, even a Not, so a double negation stays in the text.
    if (condition.node_->kind == Kind::True)
        return never();
    if (condition.node_->kind == Kind::False)
        return always();
    Node n;
    n.kind = Kind::Not;
    n.children << condition;
    return Condition(makeNode(std::move(n)));
}

bool Condition::isAlwaysTrue() const
{
    return node_->kind == Kind::True;
}

SqlStatement Condition::render(const QString& personAlias, const QString& parameterPrefix) const
{
    // Numbering starts afresh with each call. With alias "p" and prefix "f", szemely >= 10 AND
    // szemely <= 20 renders as "p.szemely >= :f1 AND p.szemely <= :f2", with 10 and 20 bound in
    // that order.
    Parameters parameters(parameterPrefix);
    Writer writer(personAlias, parameters);
    SqlStatement statement;
    statement.sql = write(writer);
    statement.bindings = parameters.bindings();
    return statement;
}

QString Condition::write(Writer& writer) const
{
    const Node& n = *node_;
    const QString& alias = writer.personAlias();
    switch (n.kind) {
    case Kind::True:
        return QStringLiteral("1=1");
    case Kind::False:
        return QStringLiteral("1=0");
    case Kind::Compare:
        // The collation belongs to the column operand and so stands before the operator, as in
        // "nev COLLATE hu >= :f1".
        return n.column->sql(alias) + CollationSql(n.collation) + QLatin1Char(' ') + CompareSql(n.op) +
               QLatin1Char(' ') + writer.bind(n.value);
    case Kind::CompareColumns:
        return n.column->sql(alias) + QLatin1Char(' ') + CompareSql(n.op) + QLatin1Char(' ') +
               n.other->sql(alias);
    case Kind::InList: {
        QStringList placeholders;
        for (const QVariant& v : n.values)
            placeholders << writer.bind(v);
        return n.column->sql(alias) + QStringLiteral(" IN (") + placeholders.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    }
    case Kind::InSelect:
        // Passing the same writer lets a sub-select without a person alias of its own refer to the
        // person table of the enclosing statement.
        return n.column->sql(alias) + QStringLiteral(" IN (") + n.subquery->write(writer) + QLatin1Char(')');
    case Kind::Exists:
        return QStringLiteral("EXISTS (") + n.subquery->write(writer) + QLatin1Char(')');
    case Kind::IsNull:
        return n.column->sql(alias) + QStringLiteral(" IS NULL");
    case Kind::IsNotNull:
        return n.column->sql(alias) + QStringLiteral(" IS NOT NULL");
    // Written without parentheses of its own; the Or and Not cases put them around an And child.
    case Kind::And: {
        QStringList parts;
        for (const Condition& c : n.children)
            parts << c.write(writer);
        return parts.join(QStringLiteral(" AND "));
    }
    case Kind::Or: {
        // Always in parentheses, so that text placed around it cannot change its meaning.
        QStringList parts;
        for (const Condition& c : n.children) {
            // Only And children need grouping here, since a nested Or was spliced in by anyOf: (a
            // && b) || c gives "((a AND b) OR c)".
            const bool group = c.node_->kind == Kind::And;
            parts << (group ? QLatin1Char('(') + c.write(writer) + QLatin1Char(')') : c.write(writer));
        }
        return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    case Kind::Not:
        return QStringLiteral("NOT (") + n.children.first().write(writer) + QLatin1Char(')');
    }
    return QStringLiteral("1=1");
}

Writer::Writer(QString personAlias, Parameters& parameters)
    : personAlias_(std::move(personAlias)), parameters_(parameters)
{
    // An empty alias is allowed and leaves person columns unqualified.
    if (!personAlias_.isEmpty())
        RequirePlainIdentifier(personAlias_, "person alias");
}

Writer Writer::withPersonAlias(const QString& alias) const
{
    // The new Writer refers to the same Parameters object, which must outlive both; a fresh one
    // would start again at 1 and repeat names.
    return Writer(alias, parameters_);
}

} // namespace query
