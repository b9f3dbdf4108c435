/*
 * Keeps the state of the person list and turns it into one query: the rights restriction, the
 * filter, an optional search in its place, and the order terms. The filtering, searching and
 * sorting methods change members without running a statement. statement() then combines those
 * members into a new Select, so a caller has to take it again after a change. Order terms built
 * here go through orderTerm(), which ties them to the alias s used in the statement.
 */
#include "core/persons/PersonList.h"

#include <QStringList>

using query::Collation;
using query::Column;
using query::Condition;
using query::OrderTerm;

namespace {

bool isTextColumn(const QString& field)
{
    // Matching is exact and case-sensitive. A field not listed here gets Collation::None in
    // orderTerm(), so a new text column must be added to sort in Hungarian order.
    static const QStringList texts{QStringLiteral("nev"),   QStringLiteral("acimi"), QStringLiteral("acimv"),
                                   QStringLiteral("acimu"), QStringLiteral("szulh"), QStringLiteral("adosz"),
                                   QStringLiteral("tajsz")};
    return texts.contains(field);
}

} // namespace

PersonList::PersonList() : order_(baseOrder()) {}

OrderTerm PersonList::orderTerm(const QString& field, bool descending)
{
    // The field is joined into the SQL text below and not bound as a value, so the name has to be
    // checked first.
    query::RequirePlainIdentifier(field, "person list order");
    return OrderTerm{QStringLiteral("s.") + field, descending,
                     isTextColumn(field) ? Collation::Hungarian : Collation::None};
}

QList<OrderTerm> PersonList::baseOrder()
{
    return {orderTerm(QStringLiteral("szemely"))};
}

void PersonList::restrictToUnitOne(bool on)
{
    restricted_ = on;
}

Condition PersonList::restriction() const
{
    return restricted_ ? Condition::equals(Column::person(QStringLiteral("szerv")), 1) : Condition::always();
}

void PersonList::applyFilter(const Condition& filter)
{
    filter_ = filter;
    search_.reset();
    order_ = baseOrder();
    sortLabel_ = personnelNumberLabel;
    sortedField_.clear();
    descending_ = false;
}

void PersonList::showSearch(const Condition& condition, std::optional<QList<OrderTerm>> order)
{
    search_ = condition;
    if (order)
        order_ = *order;
}

void PersonList::sortByColumn(const QString& field)
{
    const bool sameField = sortedField_ == field;
    // Clicking "nev" three times gives false, true, false; clicking another field starts again at
    // false, whatever the last direction was.
    descending_ = sameField && !descending_;
    sortedField_ = field;
    order_ = {orderTerm(field, descending_)};
    sortLabel_ = (field == QStringLiteral("nev") ? nameLabel : personnelNumberLabel) +
                 (descending_ ? QStringLiteral(" csökkenő") : QString());
}

void PersonList::sortBy(const QString& expression, const QString& label)
{
    order_.clear();
    for (const QString& field : expression.split(QLatin1Char(','), Qt::SkipEmptyParts))
        order_ << orderTerm(field.trimmed());
    sortedField_.clear();
    descending_ = false;
    sortLabel_ = label;
}

Condition PersonList::shownCondition() const
{
    // The parentheses are needed because && binds tighter than ?:. With them the restriction holds
    // for a search as well as for the filter.
    return restriction() && (search_ ? *search_ : filter_);
}

query::Select PersonList::statement() const
{
    query::Select select;
    select
        .columns({QStringLiteral("s.szem_id"), QStringLiteral("s.szemely"), QStringLiteral("s.nev"),
                  QStringLiteral("s.szuldat"), QStringLiteral("s.enev"), QStringLiteral("s.kilep"),
                  QStringLiteral("s.jogvi"), QStringLiteral("s.dio")})
        .column(QStringLiteral("CASE WHEN s.jogvi = 1 AND NOT EXISTS (SELECT 1 FROM zrk_kszt3 f WHERE "
                               "f.szem_id = s.szem_id AND f.tipus = 'F') THEN 1 ELSE 0 END"),
                QStringLiteral("nofeor"))
        .from(QStringLiteral("zrk_kszt s"))
        .personAlias(QStringLiteral("s"))
        .where(shownCondition())
        .replaceOrder(order_);
    return select;
}
