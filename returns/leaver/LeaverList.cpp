/*
 * Keeps the person list's kind, filter and order as plain state and builds the query from them on
 * request. A change of kind or a new filter resets the order, a title click changes it, and
 * statement() reads whatever stands at that moment without running anything.
 */
#include "returns/leaver/LeaverList.h"

#include "core/persons/PersonList.h"

#include <QDate>

using query::Column;
using query::Condition;

LeaverList::LeaverList(Kind kind) : kind_(kind)
{
    restoreInitialOrder();
}

void LeaverList::setKind(Kind kind)
{
    // Setting the same kind again keeps the user's order. A real change resets the order but
    // leaves filter_ in force.
    if (kind == kind_)
        return;
    kind_ = kind;
    restoreInitialOrder();
}

void LeaverList::restoreInitialOrder()
{
    sortedField_ = kind_ == Kind::Leavers ? QStringLiteral("kilep") : QStringLiteral("szemely");
    descending_ = kind_ == Kind::Leavers;
    sortLabel_ = initialLabel;
}

Condition LeaverList::leftCondition()
{
    return Condition::compare(Column::person(QStringLiteral("kilep")), query::Compare::Less,
                              QDate(9000, 1, 1));
}

void LeaverList::applyFilter(const Condition& filter)
{
    filter_ = filter;
    restoreInitialOrder();
}

void LeaverList::sortByColumn(const QString& field)
{
    // Must be worked out before sortedField_ is overwritten. In the fresh leaver list, ordered by
    // kilep descending, a click on kilep gives ascending, while a click on nev gives nev
    // ascending.
    descending_ = sortedField_ == field && !descending_;
    sortedField_ = field;
    sortLabel_ = (field == QStringLiteral("nev") ? PersonList::nameLabel : PersonList::personnelNumberLabel) +
                 (descending_ ? QStringLiteral(" csökkenő") : QString());
}

query::Select LeaverList::statement() const
{
    query::Select select;
    select.columns({QStringLiteral("s.szem_id"), QStringLiteral("s.szemely"), QStringLiteral("s.nev"),
                    QStringLiteral("s.kilep")});
    // The all-persons list carries just the four columns above.
    if (kind_ == Kind::Leavers)
        select
            .columns({QStringLiteral("s.belep"), QStringLiteral("s.feor"), QStringLiteral("s.adosz"),
                      QStringLiteral("s.szuldat"), QStringLiteral("s.szulh"), QStringLiteral("s.kilapdate"),
                      QStringLiteral("s.kilepkod"), QStringLiteral("s.rehabkieg"),
                      QStringLiteral("s.vasut50"), QStringLiteral("s.tartozik"), QStringLiteral("s.dio")})
            .column(QStringLiteral("COALESCE(s.vegkiegho, 0)"), QStringLiteral("vegkiegho"));
    select.from(QStringLiteral("zrk_kszt s")).personAlias(QStringLiteral("s"));
    if (kind_ == Kind::Leavers)
        select.where(leftCondition());
    select.where(filter_).replaceOrder({PersonList::orderTerm(sortedField_, descending_)});
    return select;
}
