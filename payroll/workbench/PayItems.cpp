/*
 * Reads and writes pay items in `zrk_jogc`, where an item is open while its `fokifsz` is 0, and
 * keeps the calculated marks in step with them. The reading methods share one column list and one
 * row reader. A writing method that owns its transaction checks the item's state inside it,
 * writes, resets the marks and commits last, so a refusal thrown on the way never reaches the
 * commit. addWithin is the exception: it leaves the transaction, the duplicate check and the marks
 * to its caller. CalculatedMark translates the workbench's runs for the core class that does the
 * marking.
 */
#include "payroll/workbench/PayItems.h"

#include "core/marks/CalculatedMarks.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <stdexcept>

namespace payroll {

using platform::Query;

// These letters are the stored values of the `ab` column, bound in the queries and compared by
// readItem, so changing one would cut off the existing rows.
QString RunLetter(Run run)
{
    return run == Run::MonthEnd ? QStringLiteral("A") : QStringLiteral("B");
}

namespace {

// A refused change, told to the clerk: what failed and what to do.
[[noreturn]] void refuse(const QString& message)
{
    // The text travels as UTF-8, so a catcher has to decode what() as UTF-8 to keep the Hungarian
    // accents. Because this never returns, callers may dereference an optional right after the
    // check that leads here.
    throw std::invalid_argument(message.toStdString());
}

// Needs a query standing on a row that selects these seven columns under exactly these names.
// `szazalek` is not read back, since the writes give it the same value as `korrekcio`.
PayItemValues readValues(const Query& q)
{
    PayItemValues v;
    v.amount = q[QStringLiteral("osszeg")].asInt64();
    v.low = q[QStringLiteral("also")].asInt64();
    v.high = q[QStringLiteral("felso")].asInt64();
    v.correction = q[QStringLiteral("korrekcio")].asInt64();
    v.frame = q[QStringLiteral("keret")].asInt64();
    v.remainder = q[QStringLiteral("hatralek")].asInt64();
    v.partner = q[QStringLiteral("partner")].asInt();
    return v;
}

// Shared by item() and openItems(), which append their WHERE directly, so the trailing blank must
// stay. The left join keeps an item whose element has no `zrk_jt` row, and COALESCE lets the flag
// be cut from an element without a `dio`. A column added here reaches callers only once readItem
// takes it over.
const QString itemColumns = QStringLiteral(
    "j.id, j.szem_id, j.jogcim, j.ab, j.ev, j.honap, j.fokifsz, j.mf, j.osszeg, j.also, j.felso, "
    "j.korrekcio, j.keret, j.hatralek, j.partner, t.nev, t.tipus, SUBSTR(COALESCE(t.dio, ''), 15, 1) AS "
    "kifbe "
    "FROM zrk_jogc j LEFT JOIN zrk_jt t ON t.jogcim = j.jogcim ");

PayItem readItem(const Query& q)
{
    PayItem item;
    item.id = q[QStringLiteral("id")].asInt();
    item.personId = q[QStringLiteral("szem_id")].asInt();
    item.element = q[QStringLiteral("jogcim")].asInt();
    item.elementName = q[QStringLiteral("nev")].asString();
    item.elementType = q[QStringLiteral("tipus")].asInt();
    // Just an 'I' counts; a blank, a `dio` shorter than 15 characters or a missing element leaves
    // the item out of the net payable.
    item.countsInPayable = q[QStringLiteral("kifbe")].asString() == QLatin1String("I");
    // Any letter other than 'B' reads as the month-end run.
    item.run = q[QStringLiteral("ab")].asString() == QLatin1String("B") ? Run::AdHoc : Run::MonthEnd;
    item.year = q[QStringLiteral("ev")].asInt();
    item.month = q[QStringLiteral("honap")].asInt();
    item.closing = q[QStringLiteral("fokifsz")].asInt();
    item.failedTransfer = q[QStringLiteral("mf")].asString();
    item.values = readValues(q);
    return item;
}

} // namespace

// The connection is kept by reference and must outlive this object. nextId is called once for each
// inserted row, so it has to give a fresh id every time.
PayItems::PayItems(platform::Connection& instance, QString user, std::function<int()> nextId)
    : db_(instance), user_(std::move(user)), nextId_(std::move(nextId))
{
}

// An unknown code is an empty result, not an error; add() turns it into a refusal, while
// addWithin() carries on with a bare companion.
std::optional<PayElementInfo> PayItems::element(int code)
{
    Query q(db_, QStringLiteral("SELECT jogcim, nev, kezeles, szmod, tipus, adalap, felveszvele FROM zrk_jt "
                                "WHERE jogcim = :j"));
    q.bind(QStringLiteral("j"), code).open();
    if (q.isEmpty())
        return std::nullopt;
    return PayElementInfo{q[QStringLiteral("jogcim")].asInt(),     q[QStringLiteral("nev")].asString(),
                          q[QStringLiteral("kezeles")].asInt(),    q[QStringLiteral("szmod")].asInt(),
                          q[QStringLiteral("tipus")].asInt(),      q[QStringLiteral("adalap")].asInt(),
                          q[QStringLiteral("felveszvele")].asInt()};
}

std::optional<PersonInfo> PayItems::person(int personId)
{
    Query q(db_, QStringLiteral("SELECT szem_id, szemely, nev, aktkif, d3, d4, adosz FROM zrk_kszt "
                                "WHERE szem_id = :s"));
    q.bind(QStringLiteral("s"), personId).open();
    if (q.isEmpty())
        return std::nullopt;
    // The values fill PersonInfo by position, so this order must follow the order of its fields;
    // the same holds for PayElementInfo in element().
    return PersonInfo{q[QStringLiteral("szem_id")].asInt(), q[QStringLiteral("szemely")].asInt(),
                      q[QStringLiteral("nev")].asString(),  q[QStringLiteral("aktkif")].asInt(),
                      q[QStringLiteral("d3")].asString(),   q[QStringLiteral("d4")].asString(),
                      q[QStringLiteral("adosz")].asString()};
}

// Finds closed items as well as open ones; a caller that may touch just open items goes through
// requireOpen().
std::optional<PayItem> PayItems::item(int id)
{
    Query q(db_, QStringLiteral("SELECT ") + itemColumns + QStringLiteral("WHERE j.id = :id"));
    q.bind(QStringLiteral("id"), id).open();
    if (q.isEmpty())
        return std::nullopt;
    return readItem(q);
}

// Closed items are passed over, so an element already closed in the month can get a new open item.
// Should several be open, the lowest id is returned.
std::optional<int> PayItems::openItemOf(int personId, int element, int year, int month, Run run)
{
    Query q(db_, QStringLiteral("SELECT id FROM zrk_jogc WHERE szem_id = :s AND jogcim = :j AND ev = :ev "
                                "AND honap = :ho AND ab = :ab AND fokifsz = 0 ORDER BY id"));
    q.bind(QStringLiteral("s"), personId)
        .bind(QStringLiteral("j"), element)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ab"), RunLetter(run))
        .open();
    if (q.isEmpty())
        return std::nullopt;
    return q[QStringLiteral("id")].asInt();
}

QList<PayItem> PayItems::openItems(int personId, int year, int month, Run run)
{
    // Handling order comes first, then the element code, and the id last, so that rows equal in
    // both still list in a fixed order.
    Query q(db_, QStringLiteral("SELECT ") + itemColumns +
                     QStringLiteral("WHERE j.szem_id = :s AND j.ev = :ev AND j.honap = :ho AND j.ab = :ab "
                                    "AND j.fokifsz = 0 ORDER BY t.kezeles, j.jogcim, j.id"));
    q.bind(QStringLiteral("s"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ab"), RunLetter(run))
        .open();
    QList<PayItem> items;
    for (q.first(); !q.eof(); q.next())
        items.append(readItem(q));
    return items;
}

// Uses the same period, run and open-state conditions as openItemOf(), so an element listed here
// is one that add() would not refuse as a duplicate, as long as nothing is inserted in between.
QList<std::pair<int, QString>> PayItems::elementsWithoutOpenItem(int personId, int year, int month, Run run)
{
    Query q(db_, QStringLiteral("SELECT t.jogcim, t.nev FROM zrk_jt t WHERE t.jogcim > 0 AND NOT EXISTS "
                                "(SELECT 1 FROM zrk_jogc j WHERE j.jogcim = t.jogcim AND j.szem_id = :s "
                                "AND j.ev = :ev AND j.honap = :ho AND j.ab = :ab AND j.fokifsz = 0) "
                                "ORDER BY t.jogcim"));
    q.bind(QStringLiteral("s"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ab"), RunLetter(run))
        .open();
    QList<std::pair<int, QString>> rows;
    for (q.first(); !q.eof(); q.next())
        rows.append({q[QStringLiteral("jogcim")].asInt(), q[QStringLiteral("nev")].asString()});
    return rows;
}

// A person without a target of that code is a normal case and gives an empty string, with no
// exception.
QString PayItems::transferAccount(int personId, int code)
{
    Query q(db_, QStringLiteral("SELECT bszam FROM zrk_utalas WHERE szem_id = :s AND kod = :k"));
    q.bind(QStringLiteral("s"), personId).bind(QStringLiteral("k"), code).open();
    return q.isEmpty() ? QString() : q[QStringLiteral("bszam")].asString();
}

// The leading part is the workbench's month, not today's: work on month 3 done on 15 April gives 3
// * 10000 + 4 * 100 + 15 = 30415. The year is not part of it.
int PayItems::entryStamp(int workbenchMonth)
{
    const QDate today = platform::Clock::today();
    return workbenchMonth * 10000 + today.month() * 100 + today.day();
}

// Writes one row and nothing else: no duplicate check, no mark and no transaction of its own, so
// add() and addWithin() are the ways in. The literal 0 for `fokifsz` makes the item open. The
// payment number and the d3 and d4 values are copied from the person as passed in, so a stale
// PersonInfo ends up in the row.
void PayItems::insertItem(int id, const PersonInfo& person, const PayElementInfo& element, int year,
                          int month, Run run, const PayItemValues& values)
{
    Query q(
        db_,
        QStringLiteral(
            "INSERT INTO zrk_jogc (szemely, jogcim, osszeg, kezeles, id, honap, ev, fokifsz, kifsz, ab, "
            "szem_id, szazalek, also, felso, keret, korrekcio, partner, hatralek, dnap, crd, cru, d3, d3e, "
            "d4, d4e) VALUES (:szemely, :jogcim, :osszeg, :kezeles, :id, :honap, :ev, 0, :kifsz, :ab, "
            ":szem_id, :szazalek, :also, :felso, :keret, :korrekcio, :partner, :hatralek, :dnap, :crd, "
            ":cru, :d3, :d3e, :d4, :d4e)"));
    q.bind(QStringLiteral("szemely"), person.number)
        .bind(QStringLiteral("jogcim"), element.code)
        .bind(QStringLiteral("osszeg"), values.amount)
        .bind(QStringLiteral("kezeles"), element.handling)
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("honap"), month)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("kifsz"), person.paymentNumber)
        .bind(QStringLiteral("ab"), RunLetter(run))
        .bind(QStringLiteral("szem_id"), person.personId)
        .bind(QStringLiteral("szazalek"), values.correction)
        .bind(QStringLiteral("also"), values.low)
        .bind(QStringLiteral("felso"), values.high)
        .bind(QStringLiteral("keret"), values.frame)
        .bind(QStringLiteral("korrekcio"), values.correction)
        .bind(QStringLiteral("partner"), values.partner)
        .bind(QStringLiteral("hatralek"), values.remainder)
        .bind(QStringLiteral("dnap"), entryStamp(month))
        .bind(QStringLiteral("crd"), platform::Clock::now())
        .bind(QStringLiteral("cru"), user_)
        .bind(QStringLiteral("d3"), person.d3)
        .bind(QStringLiteral("d3e"), person.d3)
        .bind(QStringLiteral("d4"), person.d4)
        .bind(QStringLiteral("d4e"), person.d4)
        .execSql();
}

// Person and element are looked up first, so an unknown one is refused before a transaction
// starts. The duplicate check, the inserts and the mark reset then share one transaction.
int PayItems::add(int personId, int elementCode, int year, int month, Run run, const PayItemValues& values)
{
    const std::optional<PersonInfo> who = person(personId);
    if (!who)
        refuse(
            QStringLiteral("A dolgozó nem található, a tétel nem rögzíthető. Válassza ki újra a dolgozót."));
    const std::optional<PayElementInfo> what = element(elementCode);
    if (!what)
        refuse(
            QStringLiteral("A(z) %1 jogcím nem létezik, a tétel nem rögzíthető. Válasszon a jogcímek közül.")
                .arg(elementCode));
    platform::TransactionGuard transaction(db_);
    // addWithin() does not look for an open item of the element itself, so without this check a
    // second one would be written.
    if (openItemOf(personId, elementCode, year, month, run))
        refuse(QStringLiteral("A(z) %1 jogcímnek már van nyitott tétele ebben a hónapban. A meglévő tételt "
                              "módosítsa.")
                   .arg(elementCode));
    const int id = addWithin(*who, *what, year, month, run, values);
    CalculatedMark(db_, user_).changed(personId, run);
    transaction.commit();
    return id;
}

// Returns the id of the requested item, not that of the companion. Both rows are written in the
// caller's transaction, and a failure between them is the caller's to roll back.
int PayItems::addWithin(const PersonInfo& who, const PayElementInfo& what, int year, int month, Run run,
                        const PayItemValues& values)
{
    const int id = nextId_();
    insertItem(id, who, what, year, month, run, values);
    // A companion code below 1 means none. The check runs after the first insert, so an element
    // naming itself finds the row just written and gets no second one. If element 100 names 205
    // and 205 is not open, 205 is added with zero values; a companion of 205 is not followed.
    if (what.companion >= 1 && !openItemOf(who.personId, what.companion, year, month, run)) {
        // A companion code without a `zrk_jt` row still gets its item, with handling 0.
        PayElementInfo companion;
        companion.code = what.companion;
        if (const std::optional<PayElementInfo> known = element(what.companion))
            companion = *known;
        insertItem(nextId_(), who, companion, year, month, run, PayItemValues{});
    }
    return id;
}

// Called inside the caller's transaction, so that the state it checks and the write that follows
// belong together. A missing and a closed item get the same message, as the clerk's remedy is the
// same. The returned copy supplies the person and run for the mark.
PayItem PayItems::requireOpen(int id)
{
    const std::optional<PayItem> found = item(id);
    if (!found || found->closing != 0)
        refuse(QStringLiteral("A tétel már lezárt vagy törölték, nem módosítható. Frissítse a listát."));
    return *found;
}

// Year and month come from the arguments, so the item takes the period passed in, whatever it was
// before. Element and run are not in the UPDATE. The person's numbers and the element's handling
// are read again, which refreshes the copies stored in the row.
void PayItems::change(int id, int year, int month, const PayItemValues& values)
{
    platform::TransactionGuard transaction(db_);
    const PayItem current = requireOpen(id);
    const std::optional<PersonInfo> who = person(current.personId);
    const std::optional<PayElementInfo> what = element(current.element);
    Query q(db_,
            QStringLiteral("UPDATE zrk_jogc SET szemely = :szemely, osszeg = :osszeg, kezeles = :kezeles, "
                           "honap = :honap, ev = :ev, fokifsz = 0, kifsz = :kifsz, szazalek = :szazalek, "
                           "also = :also, felso = :felso, keret = :keret, korrekcio = :korrekcio, "
                           "partner = :partner, hatralek = :hatralek, dnap = :dnap, lmd = :lmd, lmu = :lmu "
                           "WHERE id = :id"));
    q.bind(QStringLiteral("szemely"), who ? who->number : 0)
        .bind(QStringLiteral("osszeg"), values.amount)
        .bind(QStringLiteral("kezeles"), what ? what->handling : 0)
        .bind(QStringLiteral("honap"), month)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("kifsz"), who ? who->paymentNumber : 0)
        .bind(QStringLiteral("szazalek"), values.correction)
        .bind(QStringLiteral("also"), values.low)
        .bind(QStringLiteral("felso"), values.high)
        .bind(QStringLiteral("keret"), values.frame)
        .bind(QStringLiteral("korrekcio"), values.correction)
        .bind(QStringLiteral("partner"), values.partner)
        .bind(QStringLiteral("hatralek"), values.remainder)
        .bind(QStringLiteral("dnap"), entryStamp(month))
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_)
        .bind(QStringLiteral("id"), id)
        .execSql();
    // The run read before the update is still right, because the update leaves `ab` alone.
    CalculatedMark(db_, user_).changed(current.personId, current.run);
    transaction.commit();
}

// The item is read before the delete because its person and run are needed afterwards for the
// mark. Just this id goes; a companion item added along with it stays.
void PayItems::remove(int id)
{
    platform::TransactionGuard transaction(db_);
    const PayItem current = requireOpen(id);
    Query(db_, QStringLiteral("DELETE FROM zrk_jogc WHERE id = :id"))
        .bind(QStringLiteral("id"), id)
        .execSql();
    CalculatedMark(db_, user_).changed(current.personId, current.run);
    transaction.commit();
}

// Touches the amount and the modify stamps; unlike change(), it keeps the entry stamp, the payment
// number and the other values.
void PayItems::changeAmount(int id, qint64 amount)
{
    platform::TransactionGuard transaction(db_);
    const PayItem current = requireOpen(id);
    Query(db_, QStringLiteral("UPDATE zrk_jogc SET osszeg = :osszeg, lmd = :lmd, lmu = :lmu WHERE id = :id"))
        .bind(QStringLiteral("osszeg"), amount)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_)
        .bind(QStringLiteral("id"), id)
        .execSql();
    // The computed items no longer follow from the entered ones: the run must be calculated again.
    CalculatedMark(db_, user_).changed(current.personId, current.run);
    transaction.commit();
}

// Uses item() and not requireOpen(), so the beneficiary of a closed item can be changed too; just
// a missing item is refused.
void PayItems::changePartner(int id, int partner)
{
    platform::TransactionGuard transaction(db_);
    const std::optional<PayItem> current = item(id);
    if (!current)
        refuse(QStringLiteral("A tétel nem található, talán törölték. Frissítse a listát."));
    Query(db_, QStringLiteral("UPDATE zrk_jogc SET partner = :p, lmd = :lmd, lmu = :lmu WHERE id = :id"))
        .bind(QStringLiteral("p"), partner)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_)
        .bind(QStringLiteral("id"), id)
        .execSql();
    // The mark speaks for the open items of a run, so a new beneficiary on a closed item gives no
    // reason to calculate again.
    if (current->closing == 0)
        CalculatedMark(db_, user_).changed(current->personId, current->run);
    transaction.commit();
}

// Cheap to build, so the methods above create one for a single call; the connection must outlive
// it.
CalculatedMark::CalculatedMark(platform::Connection& instance, QString user)
    : db_(instance), user_(std::move(user))
{
}

namespace {

// Anything that is not month-end maps to ad hoc, so a third run would need its own case here, in
// RunLetter() and in changed().
core::CalculatedMarks::Runs marksOf(Run run)
{
    return run == Run::MonthEnd ? core::CalculatedMarks::Runs::MonthEnd : core::CalculatedMarks::Runs::AdHoc;
}

} // namespace

// Opens no transaction, and the two runs are marked by separate calls, so the caller's transaction
// has to hold them together with the change itself. A change in the ad-hoc run resets `szamfb`
// first and then `szamfa`.
void CalculatedMark::changed(int personId, Run run)
{
    set(personId, run, false);
    core::CalculatedMarks(db_, user_)
        .clear(personId, marksOf(run == Run::MonthEnd ? Run::AdHoc : Run::MonthEnd));
}

// Leaves the other run's mark alone; use changed() when an input of the run has changed.
void CalculatedMark::set(int personId, Run run, bool calculated)
{
    core::CalculatedMarks(db_, user_).set(personId, marksOf(run), calculated);
}

// For a calculation that also affected the other run: this run gets the given mark while the other
// one loses its own.
void CalculatedMark::setClearingOther(int personId, Run run, bool calculated)
{
    core::CalculatedMarks(db_, user_).setClearingOther(personId, marksOf(run), calculated);
}

// Reads the mark of this one run; the other run may stand differently.
bool CalculatedMark::isSet(int personId, Run run)
{
    return core::CalculatedMarks(db_, user_).isSet(personId, marksOf(run));
}

} // namespace payroll
