/*
 * Builds the statement of the person list and turns a typed search text into a new selection. The
 * list itself and the probes of a search both start from listBase(), so a person whom the fixed
 * part or the unit restriction leaves out is neither listed nor found. A search first probes the
 * database with count() or firstName() and replaces selection_ only after a hit. open() renders
 * the statement afresh from the current selection, so a changed selection shows once the list is
 * opened again.
 */
#include "payroll/workbench/PersonList.h"

#include "platform/data/Connection.h"
#include "platform/data/HungarianCollator.h"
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
    // NOT EXISTS keeps a person without a single zrk_jogc row for the given year and month. The
    // comparison is strict: an exit date of 2024-05-31 passes, 9000-01-01 and later do not.
    s.condition = !Condition::exists(items) && Condition::compare(Column::person(QStringLiteral("kilep")),
                                                                  Compare::Less, QDate(9000, 1, 1));
    s.orderColumn = QStringLiteral("kilep");
    s.descending = true;
    return s;
}

PersonList::PersonList(platform::Connection& instance) : db_(instance) {}

query::Select PersonList::select() const
{
    query::Select s = listBase();
    // dio6 is the sixth character of s.dio; COALESCE turns a null into an empty text before it is
    // cut.
    s.columns({QStringLiteral("s.bszamf"), QStringLiteral("s.szem_id"), QStringLiteral("s.szamfa"),
               QStringLiteral("s.szamfb"), QStringLiteral("s.aktkif"), QStringLiteral("s.mrendn"),
               QStringLiteral("s.mrendr"), QStringLiteral("s.jogvi"), QStringLiteral("s.allom"),
               QStringLiteral("s.tavtelj"), QStringLiteral("s.maxrend"), QStringLiteral("s.maxber"),
               QStringLiteral("s.maxadoe"), QStringLiteral("s.maxnyjr"), QStringLiteral("s.szemely"),
               QStringLiteral("s.nev"), QStringLiteral("s.enev"), QStringLiteral("s.szuldat"),
               QStringLiteral("s.munkarend")})
        .column(QStringLiteral("SUBSTR(COALESCE(s.dio, ''), 6, 1)"), QStringLiteral("dio6"))
        .where(selection_.condition);
    const bool byName = selection_.orderColumn == QLatin1String("nev");
    // The alias is put in front here, so orderColumn has to be a bare column name of zrk_kszt.
    s.orderBy(QStringLiteral("s.") + selection_.orderColumn, selection_.descending,
              byName ? Collation::Hungarian : Collation::None);
    // szemely breaks ties, which gives persons with the same name or exit date a stable order. It
    // is left out when it is the ordering column already.
    if (selection_.orderColumn != QLatin1String("szemely"))
        s.orderBy(QStringLiteral("s.szemely"));
    return s;
}

void PersonList::open(platform::Query& query) const
{
    select().render().applyTo(query);
    query.open();
}

query::Select PersonList::listBase() const
{
    query::Select s;
    s.from(QStringLiteral("zrk_kszt s")).personAlias(QStringLiteral("s"));
    // In SQL a comparison with NULL is not true, so persons without a bszamf need the second test
    // to stay in the list.
    if (!rangesOnly_)
        s.where(Condition::compare(Column::person(QStringLiteral("bszamf")), Compare::Less, 99) ||
                Condition::isNull(Column::person(QStringLiteral("bszamf"))));
    if (unitOneOnly_)
        s.where(Condition::equals(Column::person(QStringLiteral("szerv")), 1));
    return s;
}

int PersonList::count(const Condition& condition) const
{
    query::Select s = listBase();
    s.column(QStringLiteral("COUNT(*)"), QStringLiteral("db")).where(condition);
    platform::Query q(db_);
    s.render().applyTo(q);
    q.open();
    return q[QStringLiteral("db")].asInt();
}

// Sorts the matching names in Hungarian order and fetches one row. Without a match the result is a
// null string, which beginsWith() rejects as shorter than the text.
QString PersonList::firstName(const Condition& condition) const
{
    query::Select s = listBase();
    s.column(QStringLiteral("s.nev"))
        .where(condition)
        .orderBy(QStringLiteral("s.nev"), false, Collation::Hungarian)
        .limit(1);
    platform::Query q(db_);
    s.render().applyTo(q);
    q.open();
    return q.isEmpty() ? QString() : q[QStringLiteral("nev")].asString();
}

// Compares as many leading characters of the name as the text has: "kov" is held against the "Kov"
// of "Kovács". An empty text matches nothing.
bool PersonList::beginsWith(const QString& name, const QString& text)
{
    return !text.isEmpty() && name.size() >= text.size() &&
           platform::HungarianCollator::compareFolded(QStringView(name).left(text.size()), text) == 0;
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
        // Seven digits give at most 9999999, which fits an int. A number that finds no person here
        // still goes on to the identifier columns below.
        if (text.size() <= 7) {
            const Condition same = Condition::equals(Column::person(QStringLiteral("szemely")), text.toInt());
            if (count(same) > 0) {
                // The typed number itself must exist, but the selection runs upwards from it: a
                // hit on 120 lists 120 and then the higher numbers.
                selection_ = {Condition::compare(Column::person(QStringLiteral("szemely")),
                                                 Compare::GreaterOrEqual, text.toInt()),
                              QStringLiteral("szemely"), false};
                return true;
            }
        }
        // The first digit picks the column: 8123456789 is looked up in adosz, 123456789 in tajsz.
        // The match is exact, so the list then holds just the persons with that value.
        const QString column =
            text.startsWith(QLatin1Char('8')) ? QStringLiteral("adosz") : QStringLiteral("tajsz");
        const Condition same = Condition::equals(Column::person(column), text);
        if (count(same) > 0) {
            selection_ = {same, QStringLiteral("nev"), false};
            return true;
        }
        return false;
    }
    // The first name at or after the text in Hungarian order begins with it when any name does;
    // the beginning compares without regard to case and accents.
    const Condition from = Condition::compare(Column::person(QStringLiteral("nev")), Compare::GreaterOrEqual,
                                              text, Collation::Hungarian);
    if (beginsWith(firstName(from), text)) {
        selection_ = {from, QStringLiteral("nev"), false};
        return true;
    }
    return false;
}

} // namespace payroll
