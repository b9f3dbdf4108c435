/*
 * Reads and changes the pay-element table zrk_jt and copies its rows into zrk_old_jt. Each reading
 * method opens one query of its own; the inserts and updates stamp the row with the clock's moment
 * and the user id that the Stamp callbacks give at that time. saveCalculation and saveReporting
 * put a history copy before their update within one transaction, while rename, savePosting and
 * remove write no history. saveReporting and savePosting read the stored flag text first, because
 * payflags builds the new text partly out of it. moveAfter ties an event-log entry to the stored
 * procedure that reorders the elements.
 */
#include "reference/payelements/PayElements.h"

#include "core/events/EventLog.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "reference/payelements/PayElementFlags.h"

using platform::Query;

namespace {

// The columns the history keeps of a row.
const QString historyColumns = QStringLiteral("jogcim, nev, kezeles, tipus, szmod, szalap, szszaz, szossz, "
                                              "idoadat, jogcok, dio, forras, admod, adalap, "
                                              "adcsok, adocsok, stat, ki1, ki2, ki3, ki4, n11, n12, n13, "
                                              "n14, szla, eszla, kezelo, rsorsz, id, ver, jt, ev, "
                                              "hs16, hs9, wkezel, g081, g082, g083, g084, adonemkod");

// Turns an empty or blank text into a null, so the column holds NULL and not an empty string.
// saveCalculation replaces blanks with underscores beforehand, so there three blanks arrive as
// "___" and are stored, while an empty text becomes null.
QVariant textOrNull(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The null still carries the string type, so the parameter is typed even without a value.
    return trimmed.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(trimmed);
}

} // namespace

// Only a reference to the connection is kept, so the connection must outlive this object.
PayElements::PayElements(platform::Connection& db, Stamp stamp) : db_(db), stamp_(std::move(stamp)) {}

std::optional<PayElements::Element> PayElements::element(int code) const
{
    Query q(db_, QStringLiteral("SELECT jogcim, nev, kezeles FROM zrk_jt WHERE jogcim = :j"));
    q.bind(QStringLiteral("j"), code).open();
    // No row must be told apart from an element whose values are 0, so this test comes before any
    // field is read.
    if (q.isEmpty())
        return std::nullopt;
    return Element{q.field(0).asInt(), q.field(1).asString().trimmed(), q.field(2).asInt()};
}

std::optional<PayElements::Element> PayElements::unplaced() const
{
    // Code 0 is left out. When several elements wait for a place, the one with the lowest code is
    // returned; TfJt::newElement refuses a further element until this finds none.
    Query q(db_, QStringLiteral("SELECT jogcim, nev, kezeles FROM zrk_jt WHERE kezeles = 0 AND jogcim <> 0 "
                                "ORDER BY jogcim"));
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return Element{q.field(0).asInt(), q.field(1).asString().trimmed(), 0};
}

int PayElements::useCount(int code) const
{
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE jogcim = :j"));
    q.bind(QStringLiteral("j"), code).open();
    // COUNT(*) yields one row even when nothing matches, so the field is read without an empty
    // test and an unknown code gives 0.
    return q.field(0).asInt();
}

// Checks the typed text without asking the database; whether the code is free comes in as
// codeIsNew. Codes 299 and 400 pass, 300 and 399 do not, and "12a" fails because toInt leaves ok
// false. A name of four characters is too short, one of five is enough.
bool PayElements::mayCreate(const QString& codeText, const QString& name, bool codeIsNew)
{
    const QString code = codeText.trimmed();
    bool ok = false;
    const int value = code.toInt(&ok);
    return !code.isEmpty() && ok && name.trimmed().size() > 4 && codeIsNew && (value < 300 || value >= 400);
}

void PayElements::create(int code, const QString& name, int payrollYear)
{
    // Drawn before the transaction opens, so whatever the callback does is not part of it.
    const int id = stamp_.nextId();
    // The insert and the update with the defaults belong together: without the commit at the end
    // neither stays, so no row is left without its defaults.
    platform::TransactionGuard transaction(db_);
    Query insert(db_, QStringLiteral("INSERT INTO zrk_jt (jogcim, nev, id, ev, crd, cru) "
                                     "VALUES (:j, :nev, :id, :ev, :crd, :cru)"));
    // The name is stored at exactly 30 characters: one of 12 gets 18 blanks behind it, one of 35
    // loses its last 5. rename stores the name as it is handed in.
    insert.bind(QStringLiteral("j"), code)
        .bind(QStringLiteral("nev"), name.leftJustified(30, QLatin1Char(' '), true))
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("ev"), payrollYear)
        .bind(QStringLiteral("crd"), platform::Clock::now())
        .bind(QStringLiteral("cru"), stamp_.userId())
        .execSql();
    // kezeles = 0 is what makes unplaced() find the new element. The values of tipus, szmod,
    // szalap and adalap are combo index plus one, so szalap = 4 shows as index 3, while forras and
    // admod are the index itself.
    Query defaults(
        db_, QStringLiteral(
                 "UPDATE zrk_jt SET kezeles = 0, tipus = 1, szmod = 1, adocsok = 0, adcsok = 0, szalap = 4, "
                 "forras = 2, admod = 1, adalap = 1, dio = :dio, idoadat = ' ', jogcok = ' ', hs16 = ' ', "
                 "hs9 = ' ', stat = ' ', szossz = 0, szszaz = 0, ki1 = 0, ki2 = 0, ki3 = 0, ki4 = 0, "
                 "n11 = 0, n12 = 0, n13 = 0, n14 = 0, szla = :blank9, eszla = :blank9, lmd = :lmd, "
                 "lmu = :lmu WHERE jogcim = :j"));
    defaults.bind(QStringLiteral("dio"), payflags::newElementDio())
        .bind(QStringLiteral("blank9"), QString(9, QLatin1Char(' ')))
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), stamp_.userId())
        .bind(QStringLiteral("j"), code)
        .execSql();
    transaction.commit();
}

// Changes the name and the stamp only. A code without a row updates nothing and is not reported.
void PayElements::rename(int code, const QString& name)
{
    Query q(db_, QStringLiteral("UPDATE zrk_jt SET nev = :nev, lmd = :lmd, lmu = :lmu WHERE jogcim = :j"));
    q.bind(QStringLiteral("nev"), name)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), stamp_.userId())
        .bind(QStringLiteral("j"), code)
        .execSql();
}

// The number of uses is the caller's, taken from useCount; no count is made here. True means the
// delete was run, also when no row had that code.
bool PayElements::remove(int code, int uses)
{
    if (uses >= 1)
        return false;
    Query q(db_, QStringLiteral("DELETE FROM zrk_jt WHERE jogcim = :j"));
    q.bind(QStringLiteral("j"), code).execSql();
    return true;
}

void PayElements::saveHistory(int code)
{
    // One column list serves both the insert and the select, so the two sides cannot get out of
    // step. A column added to the list must exist in both tables.
    Query q(db_, QStringLiteral("INSERT INTO zrk_old_jt (") + historyColumns +
                     QStringLiteral(", crd, cru) SELECT ") + historyColumns +
                     QStringLiteral(", :crd, :cru FROM zrk_jt WHERE jogcim = :j"));
    // The history row gets the user's name in cru, where zrk_jt holds the user's id. The moment is
    // bound from the program's clock.
    q.bind(QStringLiteral("crd"), platform::Clock::now())
        .bind(QStringLiteral("cru"), stamp_.userName())
        .bind(QStringLiteral("j"), code)
        .execSql();
}

void PayElements::saveCalculation(int code, const Calculation& v)
{
    platform::TransactionGuard transaction(db_);
    // Must come before the update, because it copies the row as it stands in the table.
    saveHistory(code);
    QString jogcok = v.jogcok;
    QString idoadat = v.idoadat;
    // In these texts the position of a character counts. textOrNull trims, so a leading blank
    // would be lost and all later flags would move one place; as an underscore it stays: " I" is
    // stored as "_I".
    jogcok.replace(QLatin1Char(' '), QLatin1Char('_'));
    idoadat.replace(QLatin1Char(' '), QLatin1Char('_'));
    Query q(db_, QStringLiteral(
                     "UPDATE zrk_jt SET forras = :forras, admod = :admod, szmod = :szmod, szalap = :szalap, "
                     "tipus = :tipus, adalap = :adalap, szossz = :szossz, adocsok = :adocsok, "
                     "adcsok = :adcsok, jogcok = :jogcok, idoadat = :idoadat, dio = :dio, szszaz = "
                     "CAST(:szszaz AS NUMERIC(7, 2)), lmd = :lmd, lmu = :lmu WHERE jogcim = :j"));
    // forras and admod are stored as the combo index, the next four as index plus one. A combo
    // without a selection (-1) therefore stores 0 in szmod, szalap, tipus and adalap.
    q.bind(QStringLiteral("forras"), v.forras)
        .bind(QStringLiteral("admod"), v.admod)
        .bind(QStringLiteral("szmod"), v.szmod + 1)
        .bind(QStringLiteral("szalap"), v.szalap + 1)
        .bind(QStringLiteral("tipus"), v.tipus + 1)
        .bind(QStringLiteral("adalap"), v.adalap + 1)
        .bind(QStringLiteral("szossz"), v.szossz)
        .bind(QStringLiteral("adocsok"), v.adocsok)
        .bind(QStringLiteral("adcsok"), v.adcsok)
        .bind(QStringLiteral("jogcok"), textOrNull(jogcok))
        .bind(QStringLiteral("idoadat"), textOrNull(idoadat))
        .bind(QStringLiteral("dio"), v.dio)
        .bind(QStringLiteral("szszaz"),
              v.szszaz.trimmed().isEmpty() ? QStringLiteral("0") : v.szszaz.trimmed())
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), stamp_.userId())
        .bind(QStringLiteral("j"), code)
        .execSql();
    transaction.commit();
}

void PayElements::saveReporting(int code, const Reporting& v)
{
    // Text that is empty or no whole number gives 0.
    const auto number = [](const QString& text) { return text.trimmed().toInt(); };
    platform::TransactionGuard transaction(db_);
    Query stored(db_, QStringLiteral("SELECT dio2 FROM zrk_jt WHERE jogcim = :j"));
    stored.bind(QStringLiteral("j"), code).open();
    // A missing row and a null column are treated alike, and reportingDio2 is told so apart from
    // the text, because an empty text alone would not show the difference.
    const bool storedIsNull = stored.isEmpty() || stored.field(0).isNull();
    const QString dio2 = payflags::reportingDio2(
        v.dio2FirstSeven, storedIsNull ? QString() : stored.field(0).asString(), storedIsNull);
    saveHistory(code);
    Query q(db_,
            QStringLiteral(
                "UPDATE zrk_jt SET ki1 = :ki1, ki2 = :ki2, ki3 = :ki3, ki4 = :ki4, n11 = :n11, n12 = :n12, "
                "n13 = :n13, n14 = :n14, g081 = :g081, g082 = :g082, g083 = :g083, g084 = :g084, "
                "felveszvele = :felveszvele, adonemkod = :adonemkod, nyejut = :nyejut, hs16 = :hs16, "
                "hs9 = :hs9, dio2 = :dio2, lmd = :lmd, lmu = :lmu WHERE jogcim = :j"));
    // Binds the three groups of numbered parameters together: i = 2 fills ki3, n13 and g083.
    for (int i = 0; i < 4; ++i) {
        q.bind(QStringLiteral("ki%1").arg(i + 1), number(v.ki[i]));
        q.bind(QStringLiteral("n1%1").arg(i + 1), number(v.n1[i]));
        q.bind(QStringLiteral("g08%1").arg(i + 1), number(v.g08[i]));
    }
    q.bind(QStringLiteral("felveszvele"), number(v.felveszvele))
        .bind(QStringLiteral("adonemkod"), number(v.adonemkod))
        .bind(QStringLiteral("nyejut"), v.nyejut.toUpper())
        .bind(QStringLiteral("hs16"), v.hs16.toUpper())
        .bind(QStringLiteral("hs9"), v.hs9.toUpper())
        .bind(QStringLiteral("dio2"), dio2)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), stamp_.userId())
        .bind(QStringLiteral("j"), code)
        .execSql();
    transaction.commit();
}

QStringList PayElements::codeListNames(const QString& type) const
{
    // The order matters: TfJt stores positions in this list, not the kod values, so another order
    // would give stored numbers another meaning.
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = :t ORDER BY kod"));
    q.bind(QStringLiteral("t"), type).open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field(0).asString().trimmed();
    return names;
}

std::optional<QString> PayElements::accountName(const QString& number) const
{
    Query q(db_, QStringLiteral("SELECT szoveg FROM zrk_pszlatuk WHERE szlaszam = :sz"));
    q.bind(QStringLiteral("sz"), number).open();
    // A number found twice counts as unknown, just as one that is not found.
    if (q.recordCount() != 1)
        return std::nullopt;
    return q.field(0).asString().trimmed();
}

QString PayElements::storedTimeFactors(int code) const
{
    Query q(db_, QStringLiteral("SELECT idoadat FROM zrk_jt WHERE jogcim = :j"));
    q.bind(QStringLiteral("j"), code).open();
    // Handed back untrimmed, because each flag is found by its position in the text.
    return q.isEmpty() ? QString() : q.field(0).asString();
}

std::optional<QString> PayElements::uniqueName(int code) const
{
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_jt WHERE jogcim = :j"));
    q.bind(QStringLiteral("j"), code).open();
    // Unlike element(), which takes the first row, this gives nothing when the code stands in more
    // than one row.
    if (q.recordCount() != 1)
        return std::nullopt;
    return q.field(0).asString().trimmed();
}

std::pair<int, int> PayElements::codeRange() const
{
    Query q(db_, QStringLiteral("SELECT MIN(jogcim), MAX(jogcim) FROM zrk_jt WHERE jogcim > 0"));
    q.open();
    // MIN and MAX yield one row even over an empty table, so there is no empty test.
    return {q.field(0).asInt(), q.field(1).asInt()};
}

QList<PayElements::Element> PayElements::elementsBefore(int order) const
{
    // The comparison is strict: for place 5 the elements at 4 and below are listed, those still
    // unplaced at 0 included. Equal places are ordered by code.
    Query q(db_, QStringLiteral("SELECT jogcim, nev, kezeles FROM zrk_jt WHERE jogcim > 0 AND kezeles < :k "
                                "ORDER BY kezeles, jogcim"));
    q.bind(QStringLiteral("k"), order).open();
    QList<Element> elements;
    for (q.first(); !q.eof(); q.next())
        elements.append(Element{q.field(0).asInt(), q.field(1).asString().trimmed(), q.field(2).asInt()});
    return elements;
}

void PayElements::savePosting(int code, bool itemised, bool distributed, bool ledger, const QVariant& szla,
                              const QVariant& eszla)
{
    Query stored(db_, QStringLiteral("SELECT dio FROM zrk_jt WHERE jogcim = :j"));
    stored.bind(QStringLiteral("j"), code).open();
    // Only the three posting flags are given here; the stored text is handed along for the other
    // positions, which saveCalculation writes. A missing row counts as an empty text.
    const QString dio = payflags::postingDio(stored.isEmpty() ? QString() : stored.field(0).asString(),
                                             itemised, distributed, ledger);
    Query q(db_, QStringLiteral(
                     "UPDATE zrk_jt SET dio = :dio, szla = :szla, eszla = :eszla, lmd = :lmd, lmu = :lmu "
                     "WHERE jogcim = :j"));
    q.bind(QStringLiteral("dio"), dio)
        .bind(QStringLiteral("szla"), szla)
        .bind(QStringLiteral("eszla"), eszla)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), stamp_.userId())
        .bind(QStringLiteral("j"), code)
        .execSql();
}

void PayElements::moveAfter(int payrollYear, const Element& moved, const Element& after)
{
    platform::TransactionGuard transaction(db_);
    // Recorded on the same connection and inside the transaction, so when moveOrder throws, the
    // commit is not reached and the entry goes with the move.
    core::EventLog(db_).record(core::Event{
        eventType,
        QStringLiteral("~~> Ez :%1 (%2) %3 kerüljön ~~~>")
            .arg(moved.name.trimmed())
            .arg(moved.code)
            .arg(moved.order),
        QStringLiteral("~~> Ezután:%1 (%2) %3").arg(after.name.trimmed()).arg(after.code).arg(after.order),
        QStringLiteral("ZRK_JT")});
    moveOrder(payrollYear, moved.order, after.order);
    transaction.commit();
}

// Takes places in the calculation order (kezeles), not element codes. It opens no transaction of
// its own; moveAfter supplies one.
void PayElements::moveOrder(int payrollYear, int movedOrder, int afterOrder)
{
    platform::StoredProc proc(db_, QStringLiteral("ZRK_jtkezeles;1"));
    proc.declareParameters();
    proc.param(QStringLiteral("@xbev")).setValue(payrollYear);
    proc.param(QStringLiteral("@xbmit")).setValue(movedOrder);
    proc.param(QStringLiteral("@xbmiutan")).setValue(afterOrder);
    proc.execProc();
}
