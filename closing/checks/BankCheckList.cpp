/*
 * Turns a range of persons into two queries and stores or reloads that range in the work list.
 * Both queries share one condition, so the accounts found belong to persons who are also in the
 * person list. A caller saves a range with keep(), and kept() later reads it back under the same
 * id. The bounds travel as text, so the two methods must agree on its form and order.
 */
#include "closing/checks/BankCheckList.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace closing {

using query::Collation;
using query::Column;
using query::Compare;
using query::Condition;

namespace {

QString codeText(const std::optional<int>& code)
{
    return code ? QString::number(*code) : QString();
}

// Reads back what codeText() wrote. Empty or non-numeric text gives no bound rather than code 0,
// which would be a real bound.
std::optional<int> codeFromText(const QString& text)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

// Both ends belong to the range, so equal bounds select one value and a from above its to selects
// nothing.
Condition within(const QString& column, const QVariant& from, const QVariant& to,
                 Collation collation = Collation::None)
{
    return Condition::compare(Column::person(column), Compare::GreaterOrEqual, from, collation) &&
           Condition::compare(Column::person(column), Compare::LessOrEqual, to, collation);
}

// One missing bound drops the whole pair: from 3 without a to leaves the codes unrestricted, not
// "3 and above".
Condition withinCodes(const QString& column, const BankCheckList::CodeRange& codes)
{
    if (!codes.from || !codes.to)
        return Condition::always();
    return within(column, *codes.from, *codes.to);
}

} // namespace

// Numbers of 0 and below are excluded whatever the bounds, so a default Range (0 to 0) selects
// nobody.
Condition BankCheckList::condition(const Range& r)
{
    return Condition::compare(Column::person(QStringLiteral("szemely")), Compare::Greater, 0) &&
           within(QStringLiteral("szemely"), r.numberFrom, r.numberTo) &&
           within(QStringLiteral("nev"), r.nameFrom, r.nameTo, Collation::Hungarian) &&
           withinCodes(QStringLiteral("szerv"), r.unit) && withinCodes(QStringLiteral("kifh"), r.payment);
}

query::Select BankCheckList::persons(const Range& r)
{
    query::Select s;
    s.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(condition(r));
    if (r.order == ByName)
        s.orderBy(QStringLiteral("k.nev"), false, Collation::Hungarian);
    // These keys follow the name when the order is by name, so persons with the same name still
    // come in a fixed sequence.
    s.orderBy(QStringLiteral("k.szemely")).orderBy(QStringLiteral("k.szem_id"));
    return s;
}

// The inner join gives no row for a person without an account; persons() still lists that person.
query::Select BankCheckList::accounts(const Range& r)
{
    query::Select s;
    s.columns({QStringLiteral("u.szem_id"), QStringLiteral("u.bank"), QStringLiteral("u.kod"),
               QStringLiteral("u.nev"), QStringLiteral("u.acimi"), QStringLiteral("u.acimv"),
               QStringLiteral("u.acimu"), QStringLiteral("u.szoveg"), QStringLiteral("u.bszam")})
        .from(QStringLiteral("zrk_utalas u JOIN zrk_kszt k ON k.szem_id = u.szem_id"))
        .personAlias(QStringLiteral("k"))
        .where(condition(r));
    if (r.order == ByName)
        s.orderBy(QStringLiteral("k.nev"), false, Collation::Hungarian);
    s.orderBy(QStringLiteral("k.szemely"))
        .orderBy(QStringLiteral("k.szem_id"))
        .orderBy(QStringLiteral("u.bank"))
        .orderBy(QStringLiteral("u.kod"));
    return s;
}

// For example, "117730160000000000000021" becomes "11773016-00000000-00000021".
QString BankCheckList::accountText(const QString& number)
{
    return number.mid(0, 8) + QLatin1Char('-') + number.mid(8, 8) + QLatin1Char('-') + number.mid(16, 8);
}

void BankCheckList::keep(int listId, const Range& r) const
{
    platform::StoredProc proc(db_, QStringLiteral("ZRK_ures;1"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbid")).setValue(listId);
    proc.param(QStringLiteral("@xbtol1")).setValue(QString::number(r.numberFrom));
    proc.param(QStringLiteral("@xbig1")).setValue(QString::number(r.numberTo));
    proc.param(QStringLiteral("@xbtol2")).setValue(r.nameFrom);
    proc.param(QStringLiteral("@xbig2")).setValue(r.nameTo);
    proc.param(QStringLiteral("@xbtol3")).setValue(codeText(r.unit.from));
    proc.param(QStringLiteral("@xbig3")).setValue(codeText(r.unit.to));
    proc.param(QStringLiteral("@xbtol4")).setValue(codeText(r.payment.from));
    proc.param(QStringLiteral("@xbig4")).setValue(codeText(r.payment.to));
    // This list has four pairs of bounds; the fifth pair gets a fixed text that kept() does not
    // read.
    proc.param(QStringLiteral("@xbtol5")).setValue(QStringLiteral("X"));
    proc.param(QStringLiteral("@xbig5")).setValue(QStringLiteral("X"));
    proc.param(QStringLiteral("@xbrend")).setValue(r.order);
    proc.param(QStringLiteral("@n2")).setValue(0);
    proc.execProc();
}

std::optional<BankCheckList::Range> BankCheckList::kept(int listId) const
{
    platform::Query q(db_, QStringLiteral("SELECT ch1, ch2, ch3, ch4, ch5, ch6, ch7, ch8, n1 FROM zrk_wlist "
                                          "WHERE id = :id AND ssz = 0"));
    q.bind(QStringLiteral("id"), listId).open();
    if (q.isEmpty())
        return std::nullopt;
    Range r;
    // Text that is not a number becomes 0 here. If both number bounds do, the condition selects
    // nobody.
    r.numberFrom = q.field(0).asString().trimmed().toInt();
    r.numberTo = q.field(1).asString().trimmed().toInt();
    r.nameFrom = q.field(2).asString();
    r.nameTo = q.field(3).asString();
    r.unit = {codeFromText(q.field(4).asString()), codeFromText(q.field(5).asString())};
    r.payment = {codeFromText(q.field(6).asString()), codeFromText(q.field(7).asString())};
    // A stored value other than ByName falls back to ordering by number.
    r.order = q.field(8).asInt() == ByName ? ByName : ByNumber;
    return r;
}

} // namespace closing
