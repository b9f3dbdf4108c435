#pragma once

#include "core/query/Condition.h"
#include "core/query/SqlStatement.h"

#include <QList>
#include <QString>

namespace query {

// One entry of the select list: an expression written by the program and its result name.
struct SelectItem {
    QString expression;
    QString alias; // empty: the expression's own name

    // The name of the result column: the alias, else the expression after its last point.
    QString resultName() const;
};

// One term of the ordering.
struct OrderTerm {
    QString expression;
    bool descending = false;
    Collation collation = Collation::None;
};

// A SELECT statement kept as its parts (select list, FROM, a structured condition, ordering), so
// windows can change the ordering or narrow the condition without touching SQL text. The select
// list, FROM clause and order expressions are program text; values enter only through conditions,
// bound. Rendering gives one statement with exactly one WHERE and at most one ORDER BY.
class Select {
public:
    Select() = default;

    // Appends a select-list entry; the alias must be a plain identifier.
    Select& column(const QString& expression, const QString& alias = {});
    Select& columns(const QStringList& expressions);
    Select& distinct(bool on = true);
    // The FROM clause: tables, their aliases and joins (program text).
    Select& from(const QString& fromClause);
    // The alias of the person table in the FROM clause; person columns of the conditions render
    // with it. Empty: inherited from the enclosing statement (sub-selects), or unqualified.
    Select& personAlias(const QString& alias);
    // Adds the condition to the ones already there (AND).
    Select& where(const Condition& condition);
    Select& replaceWhere(const Condition& condition);
    // Appends an ordering term.
    Select& orderBy(const QString& expression, bool descending = false,
                    Collation collation = Collation::None);
    Select& replaceOrder(const QList<OrderTerm>& order);
    Select& clearOrder();
    // At most this many rows (0: no limit).
    Select& limit(int rows);

    const QList<SelectItem>& items() const { return items_; }
    const QString& fromClause() const { return from_; }
    const QString& personAliasName() const { return personAlias_; }
    const Condition& condition() const { return where_; }
    const QList<OrderTerm>& order() const { return order_; }
    bool isDistinct() const { return distinct_; }
    int rowLimit() const { return limit_; }

    // The whole statement with its bound values; placeholders ":<prefix>1", ... .
    SqlStatement render(const QString& parameterPrefix = QStringLiteral("q")) const;
    // Writes the statement into one being written (as a sub-select).
    QString write(Writer& writer) const;

private:
    QList<SelectItem> items_;
    QString from_;
    QString personAlias_;
    Condition where_;
    QList<OrderTerm> order_;
    bool distinct_ = false;
    int limit_ = 0;
};

} // namespace query
