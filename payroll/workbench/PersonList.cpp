#include "payroll/workbench/PersonList.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>

namespace payroll {

using query::Collation;
using query::Column;
using query::Compare;
using query::Condition;

PersonSelection PersonSelection::leaversWithoutItems(int year, int month)
{
    query::Select items;
    items.column(QStringLiteral("1"))
        .from(QStringLiteral("zrk_jogc j"))
        .where(Condition::compareColumns(Column::of(QStringLiteral("j"), QStringLiteral("szem_id")),
                                         Compare::Equal, Column::person(QStringLiteral("szem_id"))) &&
               Condition::equals(Column::of(QStringLiteral("j"), QStringLiteral("ev")), year) &&
               Condition::equals(Column::of(QStringLiteral("j"), QStringLiteral("honap")), month));
    PersonSelection s;
    s.condition = !Condition::exists(items) && Condition::compare(Column::person(QStringLiteral("kilep")),
                                                                  Compare::Less, QDate(9000, 1, 1));
    s.orderColumn = QStringLiteral("kilep");
    s.descending = true;
    return s;
}

PersonList::PersonList(platform::Connection& instance) : db_(instance) {}

query::Select PersonList::select() const
{
    query::Select s;
    s.columns({QStringLiteral("s.bszamf"), QStringLiteral("s.szem_id"), QStringLiteral("s.szamfa"),
               QStringLiteral("s.szamfb"), QStringLiteral("s.aktkif"), QStringLiteral("s.mrendn"),
               QStringLiteral("s.mrendr"), QStringLiteral("s.jogvi"), QStringLiteral("s.allom"),
               QStringLiteral("s.tavtelj"), QStringLiteral("s.maxrend"), QStringLiteral("s.maxber"),
               QStringLiteral("s.maxadoe"), QStringLiteral("s.maxnyjr"), QStringLiteral("s.szemely"),
               QStringLiteral("s.nev"), QStringLiteral("s.enev"), QStringLiteral("s.szuldat"),
               QStringLiteral("s.munkarend")})
        .column(QStringLiteral("SUBSTR(COALESCE(s.dio, ''), 6, 1)"), QStringLiteral("dio6"))
        .from(QStringLiteral("zrk_kszt s"))
        .personAlias(QStringLiteral("s"))
        .where(Condition::compare(Column::person(QStringLiteral("bszamf")), Compare::Less, 99) ||
               Condition::isNull(Column::person(QStringLiteral("bszamf"))));
    if (unitOneOnly_)
        s.where(Condition::equals(Column::person(QStringLiteral("szerv")), 1));
    s.where(selection_.condition);
    const bool byName = selection_.orderColumn == QLatin1String("nev");
    s.orderBy(QStringLiteral("s.") + selection_.orderColumn, selection_.descending,
              byName ? Collation::Hungarian : Collation::None);
    if (selection_.orderColumn != QLatin1String("szemely"))
        s.orderBy(QStringLiteral("s.szemely"));
    return s;
}

void PersonList::open(platform::Query& query) const
{
    select().render().applyTo(query);
    query.open();
}

int PersonList::count(const Condition& condition) const
{
    query::Select s;
    s.column(QStringLiteral("COUNT(*)"), QStringLiteral("db"))
        .from(QStringLiteral("zrk_kszt s"))
        .personAlias(QStringLiteral("s"))
        .where(Condition::compare(Column::person(QStringLiteral("bszamf")), Compare::Less, 99) ||
               Condition::isNull(Column::person(QStringLiteral("bszamf"))));
    if (unitOneOnly_)
        s.where(Condition::equals(Column::person(QStringLiteral("szerv")), 1));
    s.where(condition);
    platform::Query q(db_);
    s.render().applyTo(q);
    q.open();
    return q[QStringLiteral("db")].asInt();
}

bool PersonList::isNumericSearch(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

bool PersonList::search(const QString& text)
{
    if (text.isEmpty())
        return false;
    if (isNumericSearch(text)) {
        if (text.size() <= 7) {
            const Condition same = Condition::equals(Column::person(QStringLiteral("szemely")), text.toInt());
            if (count(same) > 0) {
                selection_ = {Condition::compare(Column::person(QStringLiteral("szemely")),
                                                 Compare::GreaterOrEqual, text.toInt()),
                              QStringLiteral("szemely"), false};
                return true;
            }
        }
        const QString column =
            text.startsWith(QLatin1Char('8')) ? QStringLiteral("adosz") : QStringLiteral("tajsz");
        const Condition same = Condition::equals(Column::person(column), text);
        if (count(same) > 0) {
            selection_ = {same, QStringLiteral("nev"), false};
            return true;
        }
        return false;
    }
    const Condition starts =
        Condition::compare(Column::person(QStringLiteral("nev")), Compare::Like, text + QStringLiteral("%"));
    if (count(starts) > 0) {
        selection_ = {Condition::compare(Column::person(QStringLiteral("nev")), Compare::GreaterOrEqual, text,
                                         Collation::Hungarian),
                      QStringLiteral("nev"), false};
        return true;
    }
    return false;
}

} // namespace payroll
