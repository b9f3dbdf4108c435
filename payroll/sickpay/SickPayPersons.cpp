/*
 * Holds which persons the sick-pay list shows and in what order, and turns that into a query.
 * setFilter, search, fromName and sortBy change the stored condition or ordering without touching
 * the list; select and open build the query from them, so a caller opens it again after a change.
 * A search first checks the database and leaves both as they were when it finds nobody.
 */
#include "payroll/sickpay/SickPayPersons.h"

#include "platform/data/Connection.h"
#include "platform/data/HungarianCollator.h"
#include "platform/data/Query.h"

namespace payroll::sickpay {

using query::Collation;
using query::Column;
using query::Compare;
using query::Condition;

void SearchKind::keyTyped(QChar key, const QString& textBefore)
{
    // The second test comes last so that it can overrule the first: after "1", typing "2" gives
    // Number, typing "a" gives Text.
    if (textBefore.size() == 1)
        kind_ = Kind::Number;
    if (!key.isDigit() && key != QLatin1Char('\b'))
        kind_ = Kind::Text;
}

SickPayPersons::SickPayPersons(platform::Connection& instance) : db_(instance) {}

void SickPayPersons::setFilter(const Condition& condition)
{
    condition_ = condition;
    orderColumn_ = QStringLiteral("szemely");
    descending_ = false;
}

query::Select SickPayPersons::select() const
{
    query::Select s;
    s.from(QStringLiteral("zrk_kszt s"))
        .personAlias(QStringLiteral("s"))
        .columns({QStringLiteral("s.szem_id"), QStringLiteral("s.szemely"), QStringLiteral("s.nev"),
                  QStringLiteral("s.enev"), QStringLiteral("s.belep"), QStringLiteral("s.kilep"),
                  QStringLiteral("s.adosz"), QStringLiteral("s.tajsz"), QStringLiteral("s.neme"),
                  QStringLiteral("s.szuldat"), QStringLiteral("s.szamfa")})
        .where(condition_);
    const bool byName = orderColumn_ == QLatin1String("nev");
    // orderColumn_ is put into the SQL as it stands, so it must be a column name of zrk_kszt and
    // not typed text.
    s.orderBy(QStringLiteral("s.") + orderColumn_, descending_,
              byName ? Collation::Hungarian : Collation::None);
    // Persons of the same name need a second key to keep a fixed order.
    if (byName)
        s.orderBy(QStringLiteral("s.szemely"));
    return s;
}

void SickPayPersons::open(platform::Query& query) const
{
    select().render().applyTo(query);
    query.open();
}

int SickPayPersons::count(const Condition& condition) const
{
    query::Select s;
    s.from(QStringLiteral("zrk_kszt s"))
        .personAlias(QStringLiteral("s"))
        .column(QStringLiteral("COUNT(*)"), QStringLiteral("db"));
    s.where(condition);
    platform::Query q(db_);
    s.render().applyTo(q);
    q.open();
    return q[QStringLiteral("db")].asInt();
}

bool SickPayPersons::search(const QString& text, SearchKind::Kind kind)
{
    if (text.isEmpty())
        return false;
    if (kind == SearchKind::Kind::Number) {
        // A personnel number has at most 7 digits; a longer text or one with other characters is none.
        bool number = false;
        const int value = text.toInt(&number);
        // The number must exist exactly, yet the list then runs on from it: 120 shows person 120
        // and the higher numbers.
        if (number && text.size() <= 7 &&
            count(Condition::equals(Column::person(QStringLiteral("szemely")), value)) > 0) {
            condition_ =
                Condition::compare(Column::person(QStringLiteral("szemely")), Compare::GreaterOrEqual, value);
            orderColumn_ = QStringLiteral("szemely");
            descending_ = false;
            return true;
        }
        // No personnel number matched, so the text is tried as a tax id when it begins with 8 and
        // as a TAJ otherwise, in full and as text.
        const QString column =
            text.startsWith(QLatin1Char('8')) ? QStringLiteral("adosz") : QStringLiteral("tajsz");
        const Condition same = Condition::equals(Column::person(column), text);
        if (count(same) == 0)
            return false;
        condition_ = same;
        orderColumn_ = QStringLiteral("nev");
        descending_ = false;
        return true;
    }
    // The first name at or after the text in Hungarian order begins with it when any name does; the
    // beginning compares without regard to case and accents.
    const Condition from = Condition::compare(Column::person(QStringLiteral("nev")), Compare::GreaterOrEqual,
                                              text, Collation::Hungarian);
    query::Select first;
    first.from(QStringLiteral("zrk_kszt s"))
        .personAlias(QStringLiteral("s"))
        .column(QStringLiteral("s.nev"))
        .where(from)
        .orderBy(QStringLiteral("s.nev"), false, Collation::Hungarian)
        .limit(1);
    platform::Query q(db_);
    first.render().applyTo(q);
    q.open();
    const QString name = q.isEmpty() ? QString() : q[QStringLiteral("nev")].asString();
    // An empty result gives an empty name, which the length test rejects. "kov" accepts "Kovács",
    // while "Lakatos" as the first hit shows that no name begins that way.
    if (name.size() < text.size() ||
        platform::HungarianCollator::compareFolded(QStringView(name).left(text.size()), text) != 0)
        return false;
    condition_ = from;
    orderColumn_ = QStringLiteral("nev");
    descending_ = false;
    return true;
}

void SickPayPersons::fromName(const QString& text)
{
    // Unlike search, this doesn't check that anybody matches, so the list may come out empty.
    condition_ = text.isEmpty() ? Condition::always()
                                : Condition::compare(Column::person(QStringLiteral("nev")),
                                                     Compare::GreaterOrEqual, text, Collation::Hungarian);
    orderColumn_ = QStringLiteral("nev");
    descending_ = false;
}

void SickPayPersons::sortBy(const QString& column)
{
    // The direction is worked out before orderColumn_ is overwritten, as it depends on the old
    // column: nev ascending, then nev again gives descending, then szemely starts ascending.
    descending_ = orderColumn_ == column ? !descending_ : false;
    orderColumn_ = column;
}

QString SickPayPersons::sortLabel() const
{
    return (orderColumn_ == QLatin1String("nev") ? QStringLiteral("Név") : QStringLiteral("Dolgozó")) +
           (descending_ ? QStringLiteral(" csökkenő") : QString());
}

} // namespace payroll::sickpay
