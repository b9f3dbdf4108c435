/*
 * Works out the ordering that follows a click on a column title and writes it into the statement.
 */
#include "core/search/SearchOrdering.h"

bool OrderByTitleClick(query::Select& statement, const QString& expression, query::Collation collation)
{
    const QList<query::OrderTerm>& order = statement.order();
    // Must be worked out before replaceOrder overwrites the ordering. With "nev" ascending, a
    // click on "NEV" gives descending, and the next click ascending again.
    const bool sameColumnAscending =
        !order.isEmpty() &&
        order.first().expression.compare(expression.trimmed(), Qt::CaseInsensitive) == 0 &&
        !order.first().descending;
    statement.replaceOrder({query::OrderTerm{expression, sameColumnAscending, collation}});
    return sameColumnAscending;
}
