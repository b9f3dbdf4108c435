/*
 * Supplies the database side of the pay-card selection. persons() only builds a statement, which
 * the caller runs to show who is chosen, while fill() passes the same choice to ZRK_bak3, which
 * selects the persons again by itself. The conditions and the order therefore exist twice and must
 * be changed together, or the cards would differ from the list on screen.
 */
#include "queries/paycard/PayCardSelection.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace queries {

using query::Column;
using query::Compare;
using query::Condition;

// Returns an empty list when the calendar has no year; the window then refuses to start the cards.
QList<int> PayCardSelection::years() const
{
    platform::Query q(instance_,
                      QStringLiteral("SELECT DISTINCT ev FROM zrk_pszak WHERE azonosito = 0 AND ev IS "
                                     "NOT NULL ORDER BY ev"));
    q.open();
    QList<int> years;
    for (q.first(); !q.eof(); q.next())
        years << q.field(0).asInt();
    return years;
}

query::Select PayCardSelection::persons(const PayCardChoice& c)
{
    const auto person = [](const char* name) { return Column::person(QString::fromLatin1(name)); };
    // Both bounds are included, and a range whose start lies after its end matches nobody. Names
    // are compared in the Hungarian collation that also sorts them, so a range covers a continuous
    // stretch of the name list.
    const auto between = [&](const char* column, const QVariant& from, const QVariant& to,
                             query::Collation collation = query::Collation::None) {
        return Condition::compare(person(column), Compare::GreaterOrEqual, from, collation) &&
               Condition::compare(person(column), Compare::LessOrEqual, to, collation);
    };
    // Keeps persons whose code occurs in the given code table; an unknown or null code drops the
    // person.
    const auto coded = [&](const char* column, const char* type) {
        return Condition::in(person(column), query::Select()
                                                 .column(QStringLiteral("c.kod"))
                                                 .from(QStringLiteral("zrk_kod c"))
                                                 .where(Condition::equals(
                                                     Column::of(QStringLiteral("c"), QStringLiteral("tipus")),
                                                     QString::fromLatin1(type))));
    };
    // Numbers of zero or below stay out even if the chosen range includes them.
    const Condition condition = Condition::compare(person("szemely"), Compare::Greater, 0) &&
                                between("szemely", c.numberFrom, c.numberTo) &&
                                between("nev", c.nameFrom, c.nameTo, query::Collation::Hungarian) &&
                                between("szerv", c.unitFrom, c.unitTo) &&
                                between("kifh", c.placeFrom, c.placeTo) && coded("jogvi", "S1") &&
                                coded("allom", "S2");
    query::Select select;
    select.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(condition);
    // Order terms add up: by name, the personnel number still follows and settles the order of
    // equal names.
    if (c.byName)
        select.orderBy(QStringLiteral("k.nev"), false, query::Collation::Hungarian);
    select.orderBy(QStringLiteral("k.szemely"));
    return select;
}

void PayCardSelection::fill(int listId, const PayCardChoice& c) const
{
    platform::StoredProc proc(instance_, QStringLiteral("ZRK_bak3"));
    proc.declareParameters();
    // Values go in by position, the list id to parameter 1 and the order flag to parameter 11, so
    // this sequence must match the procedure's declaration.
    const QVariantList values{listId,     c.year,   c.numberFrom, c.numberTo, c.nameFrom,      c.nameTo,
                              c.unitFrom, c.unitTo, c.placeFrom,  c.placeTo,  c.byName ? 1 : 0};
    for (int i = 0; i < values.size(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    proc.execProc();
}

} // namespace queries
