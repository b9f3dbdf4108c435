/*
 * Collects the parts of a SELECT through chained setters and joins them into text only when
 * written. The setters may come in any order, because a missing select list or FROM is reported by
 * write() and not before. render() starts a statement with its own placeholders, while write()
 * also serves as the sub-select step of a Condition and goes on with the placeholders of the
 * enclosing statement.
 */
#include "core/query/Select.h"

#include <stdexcept>

namespace query {

QString SelectItem::resultName() const
{
    if (!alias.isEmpty())
        return alias;
    const QString trimmed = expression.trimmed();
    const qsizetype point = trimmed.lastIndexOf(QLatin1Char('.'));
    // "p.nev" gives "nev"; an expression without a point is returned whole.
    return point < 0 ? trimmed : trimmed.mid(point + 1);
}

Select& Select::column(const QString& expression, const QString& alias)
{
    if (expression.trimmed().isEmpty())
        throw std::invalid_argument("empty select-list expression");
    if (!alias.isEmpty())
        RequirePlainIdentifier(alias, "column alias");
    items_.append(SelectItem{expression.trimmed(), alias});
    return *this;
}

Select& Select::columns(const QStringList& expressions)
{
    for (const QString& e : expressions)
        column(e);
    return *this;
}

Select& Select::distinct(bool on)
{
    distinct_ = on;
    return *this;
}

Select& Select::from(const QString& fromClause)
{
    from_ = fromClause.trimmed();
    return *this;
}

Select& Select::personAlias(const QString& alias)
{
    if (!alias.isEmpty())
        RequirePlainIdentifier(alias, "person alias");
    personAlias_ = alias;
    return *this;
}

Select& Select::where(const Condition& condition)
{
    // where_ starts as always true, which && drops, so the first condition is stored without an
    // extra AND.
    where_ = where_ && condition;
    return *this;
}

Select& Select::replaceWhere(const Condition& condition)
{
    where_ = condition;
    return *this;
}

Select& Select::orderBy(const QString& expression, bool descending, Collation collation)
{
    if (expression.trimmed().isEmpty())
        throw std::invalid_argument("empty order expression");
    order_.append(OrderTerm{expression.trimmed(), descending, collation});
    return *this;
}

Select& Select::replaceOrder(const QList<OrderTerm>& order)
{
    order_.clear();
    // Going through orderBy gives each term the same trimming and check for emptiness.
    for (const OrderTerm& term : order)
        orderBy(term.expression, term.descending, term.collation);
    return *this;
}

Select& Select::clearOrder()
{
    order_.clear();
    return *this;
}

Select& Select::limit(int rows)
{
    // A negative count also means no limit, so limit_ is never below 0.
    limit_ = rows > 0 ? rows : 0;
    return *this;
}

SqlStatement Select::render(const QString& parameterPrefix) const
{
    Parameters parameters(parameterPrefix);
    Writer writer(personAlias_, parameters);
    SqlStatement statement;
    statement.sql = write(writer);
    statement.bindings = parameters.bindings();
    return statement;
}

QString Select::write(Writer& outer) const
{
    if (items_.isEmpty())
        throw std::invalid_argument("select without columns");
    if (from_.isEmpty())
        throw std::invalid_argument("select without FROM");
    // The select's own alias takes precedence; without one, person columns in its conditions refer
    // to the outer person table. Either way the placeholders are shared with the outer writer.
    Writer writer = personAlias_.isEmpty() ? outer : outer.withPersonAlias(personAlias_);

    QStringList list;
    for (const SelectItem& item : items_)
        list << (item.alias.isEmpty() ? item.expression
                                      : item.expression + QStringLiteral(" AS ") + item.alias);
    QString sql = QStringLiteral("SELECT ");
    if (distinct_)
        sql += QStringLiteral("DISTINCT ");
    sql += list.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from_;
    // An always-true condition is left out, so no "WHERE 1=1" appears.
    if (!where_.isAlwaysTrue())
        sql += QStringLiteral(" WHERE ") + where_.write(writer);
    if (!order_.isEmpty()) {
        QStringList terms;
        for (const OrderTerm& term : order_)
            terms << term.expression + CollationSql(term.collation) +
                         (term.descending ? QStringLiteral(" DESC") : QString());
        sql += QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    }
    if (limit_ > 0)
        sql += QStringLiteral(" LIMIT ") + QString::number(limit_);
    return sql;
}

} // namespace query
