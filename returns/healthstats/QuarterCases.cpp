/*
 * Lists, records, edits and closes the statistical cases kept in zrk_tp_statjel. A case carries
 * its person's TAJ number, not a person id, so reading joins it to the latest person record with
 * that number, while adding goes from the personnel number to the TAJ number. The lazarva column
 * divides the cases: a new one gets 'N', closing sets 'I', and the lists filter by it. Stored
 * procedures supply the current quarter and run the collection.
 */
#include "returns/healthstats/QuarterCases.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>

namespace returns::healthstats {

using platform::Query;

namespace {

// The case's columns and its person's, the person being the record with the case's TAJ number and the
// latest entry.
const QString casesSql = QStringLiteral(
    "SELECT c.id, c.ssz, c.tajsz, c.neme, c.szulev, c.biztip, c.kerkat, c.feor, c.kerkez, c.kerveg, "
    "c.betnap, "
    "c.otven, c.hatvan, c.kornap, c.balnap, c.betosz, c.aktpasz, c.pasznap, c.tapjel, c.gyertaj, c.gyszul, "
    "c.jogvisz, c.napalap, c.jovtip, c.taposz, k.szemely, k.nev, k.szuldat FROM zrk_tp_statjel c JOIN "
    "zrk_kszt k "
    "ON k.szem_id = (SELECT k2.szem_id FROM zrk_kszt k2 WHERE k2.tajsz = c.tajsz ORDER BY k2.belep DESC, "
    "k2.szem_id DESC LIMIT 1) WHERE c.lazarva = :lezart ORDER BY k.nev COLLATE hu, c.kerkez, c.id");

QString text(const Query& q, const char* column)
{
    return q.field(QString::fromLatin1(column)).asString();
}

int number(const Query& q, const char* column)
{
    return q.field(QString::fromLatin1(column)).asInt();
}

} // namespace

// The join picks one person record per case, so a person with several entries does not repeat the
// case; szem_id settles equal entry dates. A case whose TAJ number matches no person record is
// missing from the result.
QList<StatCase> QuarterCases::cases(const QString& closedMark)
{
    Query q(db_, casesSql);
    q.bind(QStringLiteral("lezart"), closedMark).open();
    QList<StatCase> result;
    for (q.first(); !q.eof(); q.next()) {
        StatCase c;
        c.id = number(q, "id");
        c.runningNumber = number(q, "ssz");
        c.taj = text(q, "tajsz");
        c.sex = text(q, "neme");
        c.birthYear = text(q, "szulev");
        c.type = number(q, "biztip");
        c.category = text(q, "kerkat");
        c.occupation = text(q, "feor");
        c.firstDay = text(q, "kerkez");
        c.lastDay = text(q, "kerveg");
        c.sickLeaveDays = number(q, "betnap");
        c.days50 = number(q, "otven");
        c.days60 = number(q, "hatvan");
        c.hospitalDays = number(q, "kornap");
        c.accidentDays = number(q, "balnap");
        c.sickLeaveAmount = q.field(QStringLiteral("betosz")).asInt64();
        c.activePassive = text(q, "aktpasz");
        c.passiveDays = number(q, "pasznap");
        c.nature = text(q, "tapjel");
        c.childTaj = text(q, "gyertaj");
        c.childBirth = text(q, "gyszul");
        c.relation = text(q, "jogvisz");
        c.dailyBase = q.field(QStringLiteral("napalap")).asFloat();
        c.incomeKind = text(q, "jovtip");
        c.sickPay = q.field(QStringLiteral("taposz")).asInt64();
        c.personnelNumber = number(q, "szemely");
        c.name = text(q, "nev");
        // Month and day come from the person record, whereas birthYear is the value stored with
        // the case. A birth on 7 March 1980 gives "0307"; without a valid date the text is empty.
        const QDate birth = q.field(QStringLiteral("szuldat")).asDate();
        c.birthMonthDay = birth.isValid() ? birth.toString(QStringLiteral("MMdd")) : QString();
        result << c;
    }
    return result;
}

QList<StatCase> QuarterCases::openCases()
{
    return cases(QStringLiteral("N"));
}

QList<StatCase> QuarterCases::closedCases()
{
    return cases(QStringLiteral("I"));
}

// Counts the loaded list, so the number agrees with openCases even where a case drops out for want
// of a person record. The price is a full query on each call.
int QuarterCases::openCount()
{
    return static_cast<int>(openCases().size());
}

// Adds up the same list as openCases, queried anew, in 64 bits.
qint64 QuarterCases::openTotal()
{
    qint64 total = 0;
    for (const StatCase& c : openCases())
        total += c.sickPay;
    return total;
}

// Of several records with the personnel number the latest entry wins, then the highest szem_id.
// Sex and TAJ number are trimmed so that add can test for an empty one; the name is returned as
// stored. An invalid birth date gives an empty year.
std::optional<CasePerson> QuarterCases::person(int personnelNumber)
{
    Query q(db_, QStringLiteral(
                     "SELECT nev, neme, szuldat, tajsz FROM zrk_kszt WHERE szemely = :sz ORDER BY belep "
                     "DESC, szem_id DESC"));
    q.bind(QStringLiteral("sz"), personnelNumber).open();
    if (q.isEmpty())
        return std::nullopt;
    const QDate birth = q.field(2).asDate();
    return CasePerson{q.field(0).asString(), q.field(1).asString().trimmed(),
                      birth.isValid() ? QString::number(birth.year()) : QString(),
                      q.field(3).asString().trimmed()};
}

// Accepts a decimal comma or point: "12345,6" becomes 12345.6. Empty text counts as 0, while text
// that is no number gives no value, so the caller can tell the two apart. Thousands separators are
// refused: "1.234,5" turns into "1.234.5", which does not convert.
std::optional<double> QuarterCases::dailyBase(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

namespace {

// Shared by the INSERT of add and the UPDATE of modify, so both statements must contain each
// parameter named here. The child's two fields are left to the callers, because modify writes them
// just under a condition.
Query& bindCaseFields(Query& q, const StatCase& f)
{
    return q.bind(QStringLiteral("kerkat"), f.category.trimmed())
        .bind(QStringLiteral("kerkez"), f.firstDay)
        .bind(QStringLiteral("kerveg"), f.lastDay)
        .bind(QStringLiteral("betnap"), f.sickLeaveDays)
        .bind(QStringLiteral("otven"), f.days50)
        .bind(QStringLiteral("hatvan"), f.days60)
        .bind(QStringLiteral("kornap"), f.hospitalDays)
        .bind(QStringLiteral("balnap"), f.accidentDays)
        .bind(QStringLiteral("betosz"), f.sickLeaveAmount)
        .bind(QStringLiteral("aktpasz"), f.activePassive)
        .bind(QStringLiteral("pasznap"), f.passiveDays)
        .bind(QStringLiteral("tapjel"), f.nature)
        .bind(QStringLiteral("jogvisz"), f.relation)
        .bind(QStringLiteral("napalap"), f.dailyBase)
        .bind(QStringLiteral("jovtip"), f.incomeKind)
        .bind(QStringLiteral("taposz"), f.sickPay);
}

} // namespace

// Returns the new case's id, or no value with the reason in refusal; refusal is left untouched on
// success. TAJ number, sex and birth year are taken from the person record, not from fields.
std::optional<int> QuarterCases::add(int personnelNumber, const StatCase& fields, QString& refusal)
{
    const std::optional<CasePerson> p = person(personnelNumber);
    if (!p) {
        refusal =
            QStringLiteral("A(z) %1 személyi számú dolgozó nincs a törzsben; az eset nem került rögzítésre.")
                .arg(personnelNumber);
        return std::nullopt;
    }
    // The lists find a case's person through the TAJ number, so a case without one could be stored
    // but not seen.
    if (p->taj.isEmpty()) {
        refusal =
            QStringLiteral("%1 dolgozónak nincs TAJ száma, így az esete egyik listán sem látszana; az eset "
                           "nem került rögzítésre.")
                .arg(p->name.trimmed());
        return std::nullopt;
    }
    // Opened after the refusals, so these leave without a transaction. Choosing the numbers and
    // inserting the row belong to the same one.
    platform::TransactionGuard guard(db_);
    const int id = nextId_();
    // The highest number over open and closed cases together, plus one: after 41 comes 42, and an
    // empty table starts at 1.
    Query last(db_, QStringLiteral("SELECT COALESCE(MAX(ssz), 0) FROM zrk_tp_statjel"));
    last.open();
    const int runningNumber = last.field(0).asInt() + 1;
    Query q(db_, QStringLiteral(
                     "INSERT INTO zrk_tp_statjel (id, ssz, sorsz, tajsz, neme, szulev, biztip, kerkat, "
                     "kerkez, kerveg, betnap, otven, hatvan, kornap, balnap, betosz, aktpasz, pasznap, "
                     "tapjel, gyertaj, gyszul, jogvisz, napalap, jovtip, taposz, cru, crd, negyed, "
                     "lazarva) VALUES (:id, :ssz, :ssz, :taj, :neme, :szulev, 1, :kerkat, :kerkez, "
                     ":kerveg, :betnap, :otven, :hatvan, :kornap, :balnap, :betosz, :aktpasz, :pasznap, "
                     ":tapjel, :gyertaj, :gyszul, :jogvisz, :napalap, :jovtip, :taposz, :cru, :crd, 2, "
                     "'N')"));
    // :ssz fills both ssz and sorsz, so the two start equal. Of the sex just the first character
    // is stored.
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("ssz"), runningNumber)
        .bind(QStringLiteral("taj"), p->taj)
        .bind(QStringLiteral("neme"), p->sex.left(1))
        .bind(QStringLiteral("szulev"), p->birthYear)
        .bind(QStringLiteral("gyertaj"), fields.childTaj)
        .bind(QStringLiteral("gyszul"), fields.childBirth)
        .bind(QStringLiteral("cru"), user_)
        .bind(QStringLiteral("crd"), platform::Clock::now());
    bindCaseFields(q, fields).execSql();
    guard.commit();
    return id;
}

// Person data and running number stay as add stored them. An id that matches no case changes
// nothing and is not reported.
void QuarterCases::modify(int id, const StatCase& fields)
{
    platform::TransactionGuard guard(db_);
    Query q(db_,
            QStringLiteral("UPDATE zrk_tp_statjel SET kerkat = :kerkat, kerkez = :kerkez, kerveg = :kerveg, "
                           "betnap = :betnap, otven = :otven, hatvan = :hatvan, kornap = :kornap, balnap = "
                           ":balnap, betosz = :betosz, aktpasz = :aktpasz, pasznap = :pasznap, tapjel = "
                           ":tapjel, jogvisz = :jogvisz, napalap = :napalap, jovtip = :jovtip, taposz = "
                           ":taposz, negyed = 1, lmd = :lmd, lmu = :lmu WHERE id = :id"));
    q.bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("lmd"), platform::Clock::now())
        .bind(QStringLiteral("lmu"), user_);
    bindCaseFields(q, fields).execSql();
    // The child's data is replaced as a pair, and just when the TAJ number has at least 9
    // characters and the birth date at least 8. Shorter or empty input keeps what is stored.
    if (fields.childTaj.size() > 8 && fields.childBirth.size() > 7) {
        Query child(
            db_,
            QStringLiteral("UPDATE zrk_tp_statjel SET gyertaj = :gyertaj, gyszul = :gyszul WHERE id = :id"));
        child.bind(QStringLiteral("gyertaj"), fields.childTaj)
            .bind(QStringLiteral("gyszul"), fields.childBirth)
            .bind(QStringLiteral("id"), id)
            .execSql();
    }
    guard.commit();
}

// Deletes by id whether the case is open or closed. Other cases keep their running numbers, but if
// the highest one goes, add gives that number out again.
void QuarterCases::remove(int id)
{
    Query q(db_, QStringLiteral("DELETE FROM zrk_tp_statjel WHERE id = :id"));
    q.bind(QStringLiteral("id"), id).execSql();
}

// The parameters must be declared before they are set, and the year and quarter can be read back
// just after execProc has run.
StatQuarter QuarterCases::currentQuarter()
{
    platform::StoredProc proc(db_, QStringLiteral("ZRK_tp_negyedev"));
    proc.declareParameters();
    proc.param(QStringLiteral("@ev")).setValue(0);
    proc.param(QStringLiteral("@negyedev")).setValue(0);
    proc.param(QStringLiteral("@hiba")).setValue(QString());
    proc.execProc();
    return StatQuarter{proc.param(QStringLiteral("@ev")).asInt(),
                       proc.param(QStringLiteral("@negyedev")).asInt()};
}

// Returns the text the procedure leaves in @hiba, trimmed; it is set to empty beforehand, so text
// found there comes from this run.
QString QuarterCases::collect(const StatQuarter& quarter)
{
    platform::StoredProc proc(db_, QStringLiteral("ZRK_tp_statgyujt"));
    proc.declareParameters();
    proc.param(QStringLiteral("@ev")).setValue(quarter.year);
    proc.param(QStringLiteral("@negyedev")).setValue(quarter.quarter);
    proc.param(QStringLiteral("@hiba")).setValue(QString());
    proc.execProc();
    return proc.param(QStringLiteral("@hiba")).asString().trimmed();
}

// The UPDATE has no condition: cases already closed keep their 'I', and afterwards openCases is
// empty until new ones are added. The quarter passed in does not select rows; it serves to derive
// the returned one.
StatQuarter QuarterCases::closeQuarter(const StatQuarter& quarter)
{
    Query q(db_, QStringLiteral("UPDATE zrk_tp_statjel SET lazarva = 'I'"));
    q.execSql();
    return quarter.next();
}

} // namespace returns::healthstats
