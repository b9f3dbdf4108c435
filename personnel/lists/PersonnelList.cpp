/*
 * Reads the registers for the drop-down lists, selects the persons of a range, and keeps a set of
 * choices under a list id. condition writes the SQL and bind fills the parameters it names, so a
 * query built from one needs the other, with the same withEntryBorder. keep hands a Range to a
 * stored procedure, mostly as texts; kept rebuilds a Range from the work list's columns.
 */
#include "personnel/lists/PersonnelList.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

using platform::Query;

namespace {

// An exit date that is not set counts as open.
const QDate openExit(9999, 12, 31);

QString codeText(const std::optional<int>& code)
{
    return code ? QString::number(*code) : QString();
}

// The counterpart of codeText: empty or non-numeric text gives no bound, while "0" gives code 0,
// so an open bound is not mistaken for a code.
std::optional<int> codeFromText(const QString& text)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

} // namespace

QList<PersonnelList::Entry> PersonnelList::byNumber() const
{
    // The order matters beyond display: PersonRangeLists preselects the first and last entries,
    // which are the full range only when the list is sorted by the value that is compared.
    Query q(db_, QStringLiteral("SELECT szemely, nev FROM zrk_kszt WHERE szemely > 0 ORDER BY szemely"));
    q.open();
    QList<Entry> list;
    list.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        Entry e{q.field(0).asInt(), q.field(1).asString().trimmed(), {}};
        e.text = QString::number(e.code) + QLatin1Char(' ') + e.name;
        list.append(e);
    }
    return list;
}

QList<PersonnelList::Entry> PersonnelList::byName() const
{
    // The collation is the one condition uses to compare names. With another one, the first and
    // last entries might not enclose all the names. The personnel number settles the order of
    // equal names.
    Query q(db_, QStringLiteral(
                     "SELECT szemely, nev FROM zrk_kszt WHERE szemely > 0 ORDER BY nev COLLATE hu, szemely"));
    q.open();
    QList<Entry> list;
    list.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        // The bound is the name as stored: the range compares it with the stored names.
        Entry e{q.field(0).asInt(), q.field(1).asString(), {}};
        e.text = e.name.trimmed() + QLatin1Char(' ') + QString::number(e.code);
        list.append(e);
    }
    return list;
}

QList<PersonnelList::Entry> PersonnelList::codes(const QString& type) const
{
    Query q(db_, QStringLiteral("SELECT kod, nev FROM zrk_kod WHERE tipus = :tipus ORDER BY kod"));
    q.bind(QStringLiteral("tipus"), type).open();
    QList<Entry> list;
    list.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        Entry e{q.field(0).asInt(), q.field(1).asString().trimmed(), {}};
        e.text = QString::number(e.code) + QLatin1Char(' ') + e.name;
        list.append(e);
    }
    return list;
}

QString PersonnelList::condition(bool withEntryBorder)
{
    // :sall and :kall are switches: at 1 the unit or pay place is not looked at, so persons
    // without one pass too; at 0 a null code fails the comparison and the person drops out. A null
    // exit date is replaced by :nyitott, so those still employed pass the exit border.
    QString sql = QStringLiteral(
        "k.szemely > 0 AND k.szemely >= :st AND k.szemely <= :si AND k.nev COLLATE hu >= :nt "
        "AND k.nev COLLATE hu <= :ni AND (:sall = 1 OR (k.szerv >= :szt AND k.szerv <= :szi)) "
        "AND (:kall = 1 OR (k.kifh >= :kt AND k.kifh <= :ki)) AND COALESCE(k.kilep, :nyitott) >= :kilep");
    // The comparison is strict: with a border of January 1, 2025 a person who joined on December
    // 31, 2024 is included and one who joined on January 1 is not. A missing entry date passes.
    if (withEntryBorder)
        sql += QStringLiteral(" AND (k.belep IS NULL OR k.belep < :belep)");
    return sql;
}

// Both ends of a code pair have to be set for it to narrow; with only one, the switch is 1 and the
// other end is ignored. The 0 bound for a missing end then has no effect.
void PersonnelList::bind(Query& q, const Range& r, bool withEntryBorder)
{
    q.bind(QStringLiteral("st"), r.numberFrom)
        .bind(QStringLiteral("si"), r.numberTo)
        .bind(QStringLiteral("nt"), r.nameFrom)
        .bind(QStringLiteral("ni"), r.nameTo)
        .bind(QStringLiteral("sall"), r.unit.from && r.unit.to ? 0 : 1)
        .bind(QStringLiteral("szt"), r.unit.from.value_or(0))
        .bind(QStringLiteral("szi"), r.unit.to.value_or(0))
        .bind(QStringLiteral("kall"), r.payment.from && r.payment.to ? 0 : 1)
        .bind(QStringLiteral("kt"), r.payment.from.value_or(0))
        .bind(QStringLiteral("ki"), r.payment.to.value_or(0))
        .bind(QStringLiteral("nyitott"), openExit)
        .bind(QStringLiteral("kilep"), r.exitBorder);
    // :belep is in the SQL only when condition was called with true, so the two flags have to
    // match.
    if (withEntryBorder)
        q.bind(QStringLiteral("belep"), r.entryBorder);
}

// Every order other than ByName sorts by number. The leading blank lets the clause be appended
// directly to a condition, and the prefix "k." gives " ORDER BY k.nev COLLATE hu, k.szemely".
QString PersonnelList::orderClause(int order, const QString& prefix)
{
    if (order == ByName)
        return QStringLiteral(" ORDER BY %1nev COLLATE hu, %1szemely").arg(prefix);
    return QStringLiteral(" ORDER BY %1szemely").arg(prefix);
}

Query PersonnelList::persons(const Range& r) const
{
    // The prefix has to match the alias k, which condition has written into its text. The query is
    // returned already open.
    Query q(db_, QStringLiteral("SELECT k.szem_id, k.szemely, k.nev FROM zrk_kszt k WHERE ") +
                     condition(false) + orderClause(r.order, QStringLiteral("k.")));
    bind(q, r, false);
    q.open();
    return q;
}

QString PersonnelList::dateNumber(const QDate& date)
{
    // March 15, 2024 becomes 20240000 + 300 + 15 = 20240315; an invalid date becomes an empty
    // text.
    return date.isValid() ? QString::number(date.year() * 10000 + date.month() * 100 + date.day())
                          : QString();
}

QDate PersonnelList::fromDateNumber(const QString& text)
{
    // 20240315 splits into 2024, 202403 % 100 = 3 and 15. Empty or non-numeric text gives 0 and so
    // an invalid date, which dateNumber turns into an empty text again.
    const int n = text.trimmed().toInt();
    return QDate(n / 10000, n / 100 % 100, n % 100);
}

void PersonnelList::keep(int listId, const Range& r)
{
    platform::StoredProc proc(db_, QStringLiteral("ZRK_ures_szt;1"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbid")).setValue(listId);
    proc.param(QStringLiteral("@xbtol1")).setValue(QString::number(r.numberFrom));
    proc.param(QStringLiteral("@xbig1")).setValue(QString::number(r.numberTo));
    proc.param(QStringLiteral("@xbtol2")).setValue(r.nameFrom);
    proc.param(QStringLiteral("@xbig2")).setValue(r.nameTo);
    // Code bounds travel as texts so that a missing one can be sent as an empty text.
    proc.param(QStringLiteral("@xbtol3")).setValue(codeText(r.unit.from));
    proc.param(QStringLiteral("@xbig3")).setValue(codeText(r.unit.to));
    proc.param(QStringLiteral("@xbtol4")).setValue(codeText(r.payment.from));
    proc.param(QStringLiteral("@xbig4")).setValue(codeText(r.payment.to));
    proc.param(QStringLiteral("@xbtol5")).setValue(QString::number(r.content));
    proc.param(QStringLiteral("@xbig5")).setValue(QStringLiteral("X"));
    proc.param(QStringLiteral("@xbrend")).setValue(r.order);
    proc.param(QStringLiteral("@n2")).setValue(0);
    proc.param(QStringLiteral("@dat1")).setValue(dateNumber(r.exitBorder));
    proc.param(QStringLiteral("@dat2")).setValue(dateNumber(r.entryBorder));
    proc.execProc();
}

std::optional<PersonnelList::Range> PersonnelList::kept(int listId) const
{
    // The fields below are read by their place in this list, so a change here shifts them: n1 is
    // field 9, and ch11 and ch12 are fields 10 and 11.
    Query q(db_, QStringLiteral(
                     "SELECT ch1, ch2, ch3, ch4, ch5, ch6, ch7, ch8, ch9, n1, ch11, ch12 FROM zrk_wlist "
                     "WHERE id = :id AND ssz = 0"));
    q.bind(QStringLiteral("id"), listId).open();
    if (q.isEmpty())
        return std::nullopt;
    Range r;
    // Text that is no number gives 0 here, unlike the code bounds, which become unset.
    r.numberFrom = q.field(0).asString().trimmed().toInt();
    r.numberTo = q.field(1).asString().trimmed().toInt();
    // Names are not trimmed, so they still compare as the stored names do.
    r.nameFrom = q.field(2).asString();
    r.nameTo = q.field(3).asString();
    r.unit = {codeFromText(q.field(4).asString()), codeFromText(q.field(5).asString())};
    r.payment = {codeFromText(q.field(6).asString()), codeFromText(q.field(7).asString())};
    // Only "0" means Basic; any other text, an empty one included, gives Extended.
    r.content = q.field(8).asString().trimmed() == QStringLiteral("0") ? Basic : Extended;
    r.order = q.field(9).asInt();
    r.exitBorder = fromDateNumber(q.field(10).asString());
    r.entryBorder = fromDateNumber(q.field(11).asString());
    return r;
}
