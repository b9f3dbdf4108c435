/*
 * Reads pay elements from zrk_jt for the drop-down lists and for a chosen range, and passes that
 * range through the work list. The three public list methods differ only in the sort order and
 * text layout they give to entries. keep stores a range through ZRK_ures under a list id, and kept
 * rebuilds it from the zrk_wlist row with that id.
 */
#include "reference/payelements/PayElementList.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

using platform::Query;

QList<PayElementList::Entry> PayElementList::entries(const QString& orderBy, bool nameFirst) const
{
    // orderBy goes into the SQL as it stands, so it must remain a fixed text from the methods
    // below. The filter lets negative codes through, unlike elements, which takes only codes above
    // 0.
    Query q(db_,
            QStringLiteral("SELECT jogcim, nev, kezeles FROM zrk_jt WHERE jogcim <> 0 ORDER BY ") + orderBy);
    q.open();
    QList<Entry> list;
    list.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        Entry e{q.field(0).asInt(), q.field(1).asString(), q.field(2).asInt(), {}};
        const QString code = QString::number(e.code);
        e.text = nameFirst ? e.name.trimmed() + QLatin1Char(' ') + code
                           : code + QLatin1Char(' ') + e.name.trimmed();
        list.append(e);
    }
    return list;
}

QList<PayElementList::Entry> PayElementList::byCode() const
{
    return entries(QStringLiteral("jogcim"), false);
}

QList<PayElementList::Entry> PayElementList::byName() const
{
    // The code settles the order of elements that share a name.
    return entries(QStringLiteral("nev COLLATE hu, jogcim"), true);
}

QList<PayElementList::Entry> PayElementList::byPlace() const
{
    return entries(QStringLiteral("kezeles, jogcim"), false);
}

// The prefix fills both %1 places, so "j." gives " ORDER BY j.nev COLLATE hu, j.jogcim" for
// ByName. An order outside the enum sorts by code.
QString PayElementList::orderClause(int order, const QString& prefix)
{
    switch (order) {
    case ByName:
        return QStringLiteral(" ORDER BY %1nev COLLATE hu, %1jogcim").arg(prefix);
    case ByPlace:
        return QStringLiteral(" ORDER BY %1kezeles, %1jogcim").arg(prefix);
    default:
        return QStringLiteral(" ORDER BY %1jogcim").arg(prefix);
    }
}

// Both ends of each bound are included, and all three must hold. A default Range finds nothing,
// since no code is both above 0 and at most 0.
Query PayElementList::elements(const Range& r) const
{
    Query q(db_,
            QStringLiteral(
                "SELECT jogcim, nev FROM zrk_jt WHERE jogcim > 0 AND jogcim >= :jt AND jogcim <= :ji "
                "AND nev COLLATE hu >= :nt AND nev COLLATE hu <= :ni AND kezeles >= :kt AND kezeles <= :ki") +
                orderClause(r.order));
    q.bind(QStringLiteral("jt"), r.codeFrom)
        .bind(QStringLiteral("ji"), r.codeTo)
        .bind(QStringLiteral("nt"), r.nameFrom)
        .bind(QStringLiteral("ni"), r.nameTo)
        .bind(QStringLiteral("kt"), r.placeFrom)
        .bind(QStringLiteral("ki"), r.placeTo);
    q.open();
    return q;
}

void PayElementList::keep(int listId, const Range& r)
{
    platform::StoredProc proc(db_, QStringLiteral("ZRK_ures;1"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbid")).setValue(listId);
    // The numeric bounds travel as text and kept turns them back with toInt; the order stays a
    // number.
    proc.param(QStringLiteral("@xbtol1")).setValue(QString::number(r.codeFrom));
    proc.param(QStringLiteral("@xbig1")).setValue(QString::number(r.codeTo));
    proc.param(QStringLiteral("@xbtol2")).setValue(r.nameFrom);
    proc.param(QStringLiteral("@xbig2")).setValue(r.nameTo);
    proc.param(QStringLiteral("@xbtol3")).setValue(QString::number(r.placeFrom));
    proc.param(QStringLiteral("@xbig3")).setValue(QString::number(r.placeTo));
    // A range has three pairs of bounds, so the fourth and fifth pairs get a fixed "X".
    for (const char* name : {"@xbtol4", "@xbig4", "@xbtol5", "@xbig5"})
        proc.param(QString::fromLatin1(name)).setValue(QStringLiteral("X"));
    proc.param(QStringLiteral("@xbrend")).setValue(r.order);
    proc.param(QStringLiteral("@n2")).setValue(0);
    proc.execProc();
}

std::optional<PayElementList::Range> PayElementList::kept(int listId) const
{
    Query q(db_, QStringLiteral(
                     "SELECT ch1, ch2, ch3, ch4, ch5, ch6, n1 FROM zrk_wlist WHERE id = :id AND ssz = 0"));
    q.bind(QStringLiteral("id"), listId).open();
    if (q.isEmpty())
        return std::nullopt;
    Range r;
    // Text that is not a number reads as 0. The names are taken untrimmed, so any blanks in them
    // take part in the comparison.
    r.codeFrom = q.field(0).asString().trimmed().toInt();
    r.codeTo = q.field(1).asString().trimmed().toInt();
    r.nameFrom = q.field(2).asString();
    r.nameTo = q.field(3).asString();
    r.placeFrom = q.field(4).asString().trimmed().toInt();
    r.placeTo = q.field(5).asString().trimmed().toInt();
    r.order = q.field(6).asInt();
    return r;
}
