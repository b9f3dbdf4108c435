/*
 * Supplies a payment closing window with its default ranges, code names, person query and journal
 * entry. The run kind fixed at construction selects the flag column, the trimming of names and the
 * source of the unit and pay point limits. A window takes the defaults first, checks edited values
 * one at a time through the lookup and then builds the person query from the six bounds. That
 * query is returned unopened, so the caller runs it and can pass the same selection on. No results
 * are kept between calls.
 */
#include "closing/run/PaymentClosingData.h"

#include "closing/procedures/run/PayoutJournal.h"
#include "core/query/CodeRange.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace closing {

using platform::Query;
using query::Column;
using query::Condition;

namespace {

// Blanks around the number are accepted, so " 12 " gives 12, while "12a", an empty text or a
// number beyond the int range gives nothing. The optional keeps a real 0 apart from a failed
// conversion.
std::optional<int> whole(const QString& value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// The result is inserted into SQL text as a column name, which cannot be bound as a parameter, so
// it must stay one of these two fixed literals.
QString PaymentClosingData::flagColumn() const
{
    return run_ == PaymentRun::MonthEnd ? QStringLiteral("szamfa") : QStringLiteral("szamfb");
}

QString PaymentClosingData::text(const QString& value) const
{
    return run_ == PaymentRun::MonthEnd ? value.trimmed() : value;
}

// extreme: "MIN" or "MAX". Month-end: over the code table of the type; ad hoc: over the persons' codes.
RangeEnd PaymentClosingData::codeEnd(const QString& type, const QString& extreme) const
{
    // Used by the ad hoc query only; any type other than "S" falls to the pay point column.
    const QString personColumn =
        type == QLatin1String("S") ? QStringLiteral("szerv") : QStringLiteral("kifh");
    const QString source = run_ == PaymentRun::MonthEnd
                               ? QStringLiteral("SELECT %1(kod) FROM zrk_kod WHERE tipus = :t2").arg(extreme)
                               : QStringLiteral("SELECT %1(%2) FROM zrk_kszt").arg(extreme, personColumn);
    // The subquery finds the extreme code and the outer query fetches its name. For type "S" and
    // "MAX" the ad hoc text ends up as kod = (SELECT MAX(szerv) FROM zrk_kszt). The outer type
    // filter keeps out an equal code of another type.
    Query q(db_, QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = :t AND kod = (%1) ORDER BY id")
                     .arg(source));
    q.bind(QStringLiteral("t"), type);
    // The ad hoc statement has no :t2, so it is bound only where the month-end subquery contains
    // it.
    if (run_ == PaymentRun::MonthEnd)
        q.bind(QStringLiteral("t2"), type);
    q.open();
    // Over an empty table MIN and MAX give null, which equals no code, so value and name both stay
    // empty. The same happens when a person's code is absent from the code table.
    if (q.isEmpty())
        return {};
    return {q.field(0).asString().trimmed(), text(q.field(1).asString())};
}

ClosingRanges PaymentClosingData::defaults() const
{
    ClosingRanges r;
    // If several rows share the extreme number, the one with the lowest szem_id supplies the name,
    // because only the first row is read.
    const auto personEnd = [this](const QString& extreme) -> RangeEnd {
        Query q(db_,
                QStringLiteral("SELECT szemely, nev FROM zrk_kszt WHERE szemely = (SELECT %1(szemely) FROM "
                               "zrk_kszt) ORDER BY szem_id")
                    .arg(extreme));
        q.open();
        if (q.isEmpty())
            return {};
        return {q.field(0).asString().trimmed(), text(q.field(1).asString())};
    };
    r.personFrom = personEnd(QStringLiteral("MIN"));
    r.personTo = personEnd(QStringLiteral("MAX"));
    r.unitFrom = codeEnd(QStringLiteral("S"), QStringLiteral("MIN"));
    r.unitTo = codeEnd(QStringLiteral("S"), QStringLiteral("MAX"));
    r.pointFrom = codeEnd(QStringLiteral("K"), QStringLiteral("MIN"));
    r.pointTo = codeEnd(QStringLiteral("K"), QStringLiteral("MAX"));
    return r;
}

std::optional<QString> PaymentClosingData::lookUp(RangeKind kind, const QString& value) const
{
    // Converting first keeps text that is not a number away from the database and lets the value
    // be bound as an int.
    const std::optional<int> n = whole(value);
    if (!n)
        return std::nullopt;
    Query q(db_);
    if (kind == RangeKind::Person) {
        q.setSql(QStringLiteral("SELECT nev FROM zrk_kszt WHERE szemely = :v"));
    } else {
        q.setSql(QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = :t AND kod = :v"));
        q.bind(QStringLiteral("t"), kind == RangeKind::Unit ? QStringLiteral("S") : QStringLiteral("K"));
    }
    q.bind(QStringLiteral("v"), *n).open();
    if (q.recordCount() != 1)
        return std::nullopt;
    return text(q.field(0).asString());
}

query::Select PaymentClosingData::persons(int personFrom, int personTo, int unitFrom, int unitTo,
                                          int pointFrom, int pointTo,
                                          const QList<query::OrderTerm>& order) const
{
    using query::CodeRange;
    using query::RangeKind;
    query::Select s;
    // The alias k ties these columns to the table, the person alias and the order terms; the
    // expressions in defaultOrder carry it too, so it can only be changed in all of them together.
    s.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev"),
               QStringLiteral("k.enev"), QStringLiteral("k.aktkif"), QStringLiteral("k.jogvi")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(Condition::equals(Column::person(flagColumn()), QStringLiteral("I")) &&
               CodeRange::numbers(RangeKind::Person, personFrom, personTo).condition() &&
               CodeRange::numbers(RangeKind::Unit, unitFrom, unitTo).condition() &&
               CodeRange::numbers(RangeKind::PayingPlace, pointFrom, pointTo).condition())
        .replaceOrder(order);
    return s;
}

// Static, so a window can set its order before it has a database connection.
QList<query::OrderTerm> PaymentClosingData::defaultOrder(PaymentRun run)
{
    if (run == PaymentRun::MonthEnd)
        return {query::OrderTerm{QStringLiteral("k.nev"), false, query::Collation::Hungarian}};
    return {query::OrderTerm{QStringLiteral("k.szemely"), false, query::Collation::None}};
}

int PaymentClosingData::openMonths() const
{
    // Items of one month count once: open items of months 3, 3 and 4 give 2.
    Query q(db_,
            QStringLiteral("SELECT COUNT(DISTINCT j.honap) FROM zrk_jogc j JOIN zrk_kszt k ON k.szem_id = "
                           "j.szem_id WHERE j.fokifsz = 0 AND k.%1 = 'I'")
                .arg(flagColumn()));
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

QString PaymentClosingData::monthName(int year, int month) const
{
    Query q(db_,
            QStringLiteral("SELECT honev FROM zrk_pszak WHERE ev = :ev AND ho = :ho ORDER BY azonosito"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

bool PaymentClosingData::hasUnfinishedPayout(int year, int month) const
{
    return PayoutJournal(db_).unfinished(year, month, run_ == PaymentRun::MonthEnd ? u'A' : u'B') > 0;
}

void PaymentClosingData::writeJournal(const ClosingRanges& r, const QString& remark,
                                      int mainPaymentNumber) const
{
    platform::StoredProc proc(db_, QStringLiteral("ZRK_naplo_beir;1"));
    proc.declareParameters();
    // These values are set by position, person from in parameter 1 up to pay point to in parameter
    // 6, so the order of the list must match the procedure's parameters.
    const QList<const RangeEnd*> ends{&r.personFrom, &r.personTo,  &r.unitFrom,
                                      &r.unitTo,     &r.pointFrom, &r.pointTo};
    for (int i = 0; i < ends.size(); ++i)
        proc.param(i + 1).setValue(ends.at(i)->value.trimmed().toInt());
    proc.param(QStringLiteral("@eMegjegyzes")).setValue(remark.left(80));
    proc.param(QStringLiteral("@xbfokifsz")).setValue(mainPaymentNumber);
    proc.execProc();
}

} // namespace closing
