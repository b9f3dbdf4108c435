/*
 * Reads and writes the database rows behind a pension fund return: the head in zrk_ptar2 and the
 * member lines in zrk_ptar3, both found by fund code and period key. insertHead makes the head row
 * that saveSummary, saveMember and markSent update, so it has to come before them. Fund, month and
 * supply date travel between callers as a row of zrk_wlist, which storeHandOff writes and handOff
 * reads. returnData starts from that row's list id and gathers the data for the files and
 * printouts.
 */
#include "closing/pensionfund/ReturnStore.h"

#include "core/settings/InstanceSettings.h"
#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <cmath>

namespace pensionfund {

namespace {

using platform::Query;

// A percentage as stored: three decimals.
double threeDecimals(double value)
{
    // Scaling, rounding and scaling back keeps three places: 0.6256 becomes 625.6, then 626, then
    // 0.626. Halves round away from zero.
    return std::round(value * 1000.0) / 1000.0;
}

// The member lines with the person and the one membership of the fund that the line rests on: the
// latest started by the month's last day (a person may hold a left and a new membership of a fund).
const QString lineSelect = QStringLiteral(
    "SELECT l.szem_id, k.szemely, k.nev, k.tajsz, l.jalap, l.tagdij, l.fkieg, l.mkieg, l.mkieg_sz, "
    "l.osszeg, l.te_jalap, l.te_tagdij, l.te_fkieg, l.te_mkieg, l.te_kezdet, l.te_vege, l.forgkod, "
    "l.jogcimkod, l.te_jogcimkod, g.belep, g.kilep "
    "FROM zrk_ptar3 l JOIN zrk_kszt k ON k.szem_id = l.szem_id "
    "LEFT JOIN zrk_ptag g ON g.id = (SELECT g2.id FROM zrk_ptag g2 WHERE g2.szem_id = l.szem_id "
    "AND TRIM(g2.penztar) = l.penztar AND (g2.belep IS NULL OR g2.belep <= :monthEnd) "
    "ORDER BY g2.belep DESC, g2.id DESC LIMIT 1) "
    "WHERE l.penztar = :fund AND l.idoszak = :period "
    "ORDER BY k.szemely, l.szem_id");

// The key of a fund's return head for the period (and, with the person, of its member line).
database::RowValues headKey(const QString& fund, const Period& period)
{
    return {{QStringLiteral("penztar"), fund}, {QStringLiteral("idoszak"), period.key()}};
}

// Going to the first of the next month and one day back gives the right length for any month: for
// February 2024 it passes 1 March and ends on 29 February. A month outside 1 to 12 gives a null
// date.
QDate monthEnd(const Period& period)
{
    const QDate first(period.year, period.month, 1);
    return first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
}

} // namespace

// The month is padded with a blank to two places, so March 2024 reads "2024  3" before the name
// and October "2024 10", which keeps the names aligned in a fixed-pitch list.
QString CalendarMonth::text() const
{
    return QStringLiteral("%1 %2 %3").arg(period.year).arg(period.month, 2).arg(name);
}

// Blanks around the code are ignored and leading zeros vanish, so "007" gives 7. Empty or
// non-numeric text gives -1, which collect passes on as it is.
int ReturnStore::fundNumber(const QString& code)
{
    bool ok = false;
    const int number = code.trimmed().toInt(&ok);
    return ok ? number : -1;
}

// Lists the months up to and including the current one, oldest first. The SQL builds the same
// number as Period::key, so years compare before months: for March 2024 the limit is 202403, which
// lets 202312 in and keeps 202404 out.
QList<CalendarMonth> ReturnStore::months(const Period& current) const
{
    Query q(db_,
            QStringLiteral("SELECT ev, ho, honev FROM zrk_pszak WHERE azonosito = 0 AND ev * 100 + ho <= "
                           ":period ORDER BY ev, ho"));
    q.bind(QStringLiteral("period"), current.key());
    q.open();
    QList<CalendarMonth> result;
    for (q.first(); !q.eof(); q.next())
        result.append({{q.field(0).asInt(), q.field(1).asInt()}, q.field(2).asString().trimmed()});
    return result;
}

QList<Fund> ReturnStore::funds() const
{
    Query q(db_, QStringLiteral("SELECT penztar, nev, szla FROM zrk_ptar ORDER BY penztar"));
    q.open();
    QList<Fund> result;
    for (q.first(); !q.eof(); q.next())
        result.append({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                       q.field(2).asString().trimmed()});
    return result;
}

// Trims both the stored code and the argument, so padding on either side does not matter. An
// unknown code gives no value, which returnData replaces with a fund that has just its code.
std::optional<Fund> ReturnStore::fund(const QString& code) const
{
    Query q(db_, QStringLiteral("SELECT penztar, nev, szla FROM zrk_ptar WHERE TRIM(penztar) = :code"));
    q.bind(QStringLiteral("code"), code.trimmed());
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return Fund{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                q.field(2).asString().trimmed()};
}

EmployerData ReturnStore::employer() const
{
    static const char* const keys[] = {"PWHN",  "PWCIMI", "PWCIMV",   "PWCIMU",  "PWADO",   "PWMNB",
                                       "PWKSH", "PWTBSZ", "PWK_SZEM", "PWK_TEL", "PWNYTHAT"};
    const InstanceSettings settings(db_);
    // The whole list is tested before anything is read, so the result is either filled from all
    // the settings or blank. PWNYTHAT takes part in the test though no field is filled from it:
    // without its row the employer data is empty too. A row with an empty value counts as present.
    for (const char* key : keys)
        if (!settings.exists(QString::fromLatin1(key)))
            return {};
    const auto value = [&](const char* key) { return settings.read(QString::fromLatin1(key)); };
    EmployerData e;
    e.name = value("PWHN");
    e.postalCode = value("PWCIMI");
    e.town = value("PWCIMV");
    e.street = value("PWCIMU");
    e.taxNumber = value("PWADO");
    e.bankAccount = value("PWMNB");
    e.statNumber = value("PWKSH");
    e.tbNumber = value("PWTBSZ");
    e.contactName = value("PWK_SZEM");
    e.contactPhone = value("PWK_TEL");
    return e;
}

// Tells a missing head from a duplicate one, which head() can't do because it returns no value for
// both. COUNT always yields one row, so the field is read without an empty test.
int ReturnStore::headCount(const QString& fund, const Period& period) const
{
    Query q(db_,
            QStringLiteral("SELECT COUNT(*) FROM zrk_ptar2 WHERE penztar = :fund AND idoszak = :period"));
    q.bind(QStringLiteral("fund"), fund).bind(QStringLiteral("period"), period.key());
    q.open();
    return q.field(0).asInt();
}

std::optional<ReturnHead> ReturnStore::head(const QString& fund, const Period& period) const
{
    Query q(db_, QStringLiteral("SELECT idoszak, mainap, k_szem, k_tel, f3, r3, db, jalap, tagdij, fkieg, "
                                "fkieg_sz, mkieg, kespot, befiz, vissza1, vissza2, bevtip, feladva "
                                "FROM zrk_ptar2 WHERE penztar = :fund AND idoszak = :period"));
    q.bind(QStringLiteral("fund"), fund).bind(QStringLiteral("period"), period.key());
    q.open();
    // Two heads for the same fund and month are treated like none, so that no arbitrary one of
    // them is shown or sent.
    if (q.recordCount() != 1)
        return std::nullopt;
    // The field numbers below follow the order of the SELECT list; a column added in the middle
    // shifts all those after it.
    ReturnHead h;
    h.idoszak = q.field(0).asInt();
    h.mainap = q.field(1).asString().trimmed();
    h.kSzem = q.field(2).asString().trimmed();
    h.kTel = q.field(3).asString().trimmed();
    h.f3 = q.field(4).asString();
    h.r3 = q.field(5).asInt();
    h.db = q.field(6).asInt();
    h.jalap = q.field(7).asInt64();
    h.tagdij = q.field(8).asInt64();
    h.fkieg = q.field(9).asInt64();
    h.fkiegSz = q.field(10).asFloat();
    h.mkieg = q.field(11).asInt64();
    h.kespot = q.field(12).asInt64();
    h.befiz = q.field(13).asInt64();
    h.vissza1 = q.field(14).asInt64();
    h.vissza2 = q.field(15).asInt64();
    h.bevtip = q.field(16).asString().trimmed();
    h.feladva = q.field(17).asString().trimmed();
    return h;
}

// A line whose person is not in zrk_kszt drops out through the inner join. A line without a
// matching membership stays through the left join, with belep and kilep null in the result. The
// subselect picks a single membership, so a person who left and joined the same fund again does
// not appear twice.
QList<MemberLine> ReturnStore::lines(const QString& fund, const Period& period) const
{
    Query q(db_, lineSelect);
    q.bind(QStringLiteral("fund"), fund)
        .bind(QStringLiteral("period"), period.key())
        .bind(QStringLiteral("monthEnd"), monthEnd(period));
    q.open();
    QList<MemberLine> result;
    for (q.first(); !q.eof(); q.next()) {
        MemberLine m;
        m.szemId = q.field(0).asInt();
        m.szemely = q.field(1).asInt();
        m.nev = q.field(2).asString().trimmed();
        m.tajsz = q.field(3).asString().trimmed();
        m.jalap = q.field(4).asInt64();
        m.tagdij = q.field(5).asInt64();
        m.fkieg = q.field(6).asInt64();
        m.mkieg = q.field(7).asInt64();
        m.mkiegSz = q.field(8).asFloat();
        m.osszeg = q.field(9).asInt64();
        m.teJalap = q.field(10).asInt64();
        m.teTagdij = q.field(11).asInt64();
        m.teFkieg = q.field(12).asInt64();
        m.teMkieg = q.field(13).asInt64();
        m.teKezdet = q.field(14).asDate();
        m.teVege = q.field(15).asDate();
        m.forgkod = q.field(16).asString().trimmed();
        m.jogcimkod = q.field(17).asString().trimmed();
        m.teJogcimkod = q.field(18).asString().trimmed();
        m.belep = q.field(19).asDate();
        m.kilep = q.field(20).asDate();
        result.append(m);
    }
    return result;
}

// Writes the key, the creation day, the contact and a first f3 text; the amounts, bevtip and
// feladva are left to the table's defaults until saveSummary, collecting or markSent sets them. It
// does not look for an existing head, so callers can ask headCount first.
void ReturnStore::insertHead(const QString& fund, const Period& period, const QDate& today,
                             const QString& contactName, const QString& contactPhone) const
{
    database::RowWriter(db_, QStringLiteral("zrk_ptar2"))
        .insert({{QStringLiteral("idoszak"), period.key()},
                 {QStringLiteral("penztar"), fund},
                 {QStringLiteral("mainap"), today.toString(QStringLiteral("yyyyMMdd"))},
                 {QStringLiteral("k_szem"), contactName.left(60)},
                 {QStringLiteral("k_tel"), contactPhone.left(20)},
                 {QStringLiteral("f3"), QStringLiteral("F3 file.")}});
}

// Runs the procedure for one fund and month. The fund goes in as a number from fundNumber, while
// the other methods here use the code as text.
void ReturnStore::collect(const QString& fund, const Period& period) const
{
    platform::StoredProc proc(db_, QStringLiteral("ZRK_mnypgyujt04;1"));
    proc.declareParameters();
    proc.param(1).setValue(period.year);
    proc.param(2).setValue(period.month);
    proc.param(3).setValue(fundNumber(fund));
    proc.execProc();
}

// Stores the head's figures as they are given, without adding up member lines. A later saveMember
// replaces jalap, tagdij, fkieg and mkieg with sums from the lines, but leaves befiz, db and
// kespot as saved here. Contact, mainap and feladva are not touched.
void ReturnStore::saveSummary(const QString& fund, const Period& period, const ReturnHead& h) const
{
    // f3 is cut to 12 characters, the width it has in bevall.txt, and bevtip to the single
    // character that closes the control record.
    database::RowWriter(db_, QStringLiteral("zrk_ptar2"))
        .update(headKey(fund, period), {{QStringLiteral("f3"), h.f3.left(12)},
                                        {QStringLiteral("r3"), h.r3},
                                        {QStringLiteral("vissza1"), h.vissza1},
                                        {QStringLiteral("vissza2"), h.vissza2},
                                        {QStringLiteral("kespot"), h.kespot},
                                        {QStringLiteral("mkieg"), h.mkieg},
                                        {QStringLiteral("fkieg"), h.fkieg},
                                        {QStringLiteral("jalap"), h.jalap},
                                        {QStringLiteral("tagdij"), h.tagdij},
                                        {QStringLiteral("fkieg_sz"), threeDecimals(h.fkiegSz)},
                                        {QStringLiteral("befiz"), h.befiz},
                                        {QStringLiteral("db"), h.db},
                                        {QStringLiteral("bevtip"), h.bevtip.left(1)}});
}

// Updates one member line and then the head's four totals from all lines of that fund and month.
// Both steps share a transaction, so the head does not disagree with its lines if the second one
// fails. Dates and codes of the line are not among the values written.
void ReturnStore::saveMember(const QString& fund, const Period& period, const MemberLine& m) const
{
    platform::TransactionGuard transaction(db_);
    // The person's id is added to the head's key; without it the update would hit all lines of the
    // fund in that month. osszeg is worked out by total() and m.osszeg is ignored: tagdij 8000,
    // mkieg 2000 and teTagdij 500 store 10500, and the bases jalap and teJalap do not count.
    database::RowWriter(db_, QStringLiteral("zrk_ptar3"))
        .update(headKey(fund, period) + database::RowValues{{QStringLiteral("szem_id"), m.szemId}},
                {{QStringLiteral("jalap"), m.jalap},
                 {QStringLiteral("tagdij"), m.tagdij},
                 {QStringLiteral("fkieg"), m.fkieg},
                 {QStringLiteral("mkieg"), m.mkieg},
                 {QStringLiteral("te_jalap"), m.teJalap},
                 {QStringLiteral("te_tagdij"), m.teTagdij},
                 {QStringLiteral("te_fkieg"), m.teFkieg},
                 {QStringLiteral("te_mkieg"), m.teMkieg},
                 {QStringLiteral("mkieg_sz"), threeDecimals(m.mkiegSz)},
                 {QStringLiteral("osszeg"), m.total()}});

    // The head's totals: the month's amounts plus those of other periods; an empty amount counts 0.
    Query totals(
        db_,
        QStringLiteral("UPDATE zrk_ptar2 SET "
                       "jalap = (SELECT COALESCE(SUM(COALESCE(l.jalap, 0) + COALESCE(l.te_jalap, 0)), 0) "
                       "FROM zrk_ptar3 l WHERE l.penztar = :fund1 AND l.idoszak = :period1), "
                       "tagdij = (SELECT COALESCE(SUM(COALESCE(l.tagdij, 0) + COALESCE(l.te_tagdij, 0)), 0) "
                       "FROM zrk_ptar3 l WHERE l.penztar = :fund2 AND l.idoszak = :period2), "
                       "fkieg = (SELECT COALESCE(SUM(COALESCE(l.fkieg, 0) + COALESCE(l.te_fkieg, 0)), 0) "
                       "FROM zrk_ptar3 l WHERE l.penztar = :fund3 AND l.idoszak = :period3), "
                       "mkieg = (SELECT COALESCE(SUM(COALESCE(l.mkieg, 0) + COALESCE(l.te_mkieg, 0)), 0) "
                       "FROM zrk_ptar3 l WHERE l.penztar = :fund4 AND l.idoszak = :period4) "
                       "WHERE penztar = :fund AND idoszak = :period"));
    // The statement repeats fund and period under a name of its own in each of the four subselects
    // and once more, without a suffix, in the final WHERE. These five rounds bind all ten
    // parameters; a further total needs its own suffix here as well.
    for (const QString& suffix :
         {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")})
        totals.bind(QStringLiteral("fund") + suffix, fund)
            .bind(QStringLiteral("period") + suffix, period.key());
    // Must follow the line's update, because the sums read zrk_ptar3. The inner COALESCE matters
    // as NULL plus a number is NULL: a line with jalap 100000 and no te_jalap would otherwise be
    // left out of the sum. The outer one turns a sum over no lines into 0.
    totals.execSql();
    transaction.commit();
}

// Sets the one column feladva and leaves the figures alone, so it can run after the files are
// written without saving the summary again.
void ReturnStore::markSent(const QString& fund, const Period& period) const
{
    database::RowWriter(db_, QStringLiteral("zrk_ptar2"))
        .update(headKey(fund, period), {{QStringLiteral("feladva"), QStringLiteral("I")}});
}

// The columns of zrk_wlist are general ones: ch0 and ch1 hold year and month here, but a printed
// line and the heading in the rows PensionReports::memberListData reads. A list id must therefore
// go back to handOff and not to the member list.
void ReturnStore::storeHandOff(int listId, const HandOff& handOff) const
{
    database::RowWriter(db_, QStringLiteral("zrk_wlist"))
        .insert({{QStringLiteral("id"), listId},
                 {QStringLiteral("ch0"), handOff.period.yearText()},
                 {QStringLiteral("ch1"), handOff.period.monthText()},
                 {QStringLiteral("ch2"), handOff.fund},
                 {QStringLiteral("dat1"), handOff.supplyDate.startOfDay()}});
}

std::optional<HandOff> ReturnStore::handOff(int listId) const
{
    Query q(db_, QStringLiteral("SELECT ch0, ch1, ch2, dat1 FROM zrk_wlist WHERE id = :id ORDER BY ssz"));
    q.bind(QStringLiteral("id"), listId);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    HandOff h;
    // The month was stored as two-digit text, so "03" comes back as 3. Text that is not a number
    // gives 0, for which monthEnd yields a null date.
    h.period = {q.field(0).asString().trimmed().toInt(), q.field(1).asString().trimmed().toInt()};
    h.fund = q.field(2).asString().trimmed();
    h.supplyDate = q.field(3).asDate();
    return h;
}

// No value means that the list id has no hand-off row. Other gaps do not stop it: head, fund,
// employer and lines each have a fallback, so a caller that needs them filled has to test them
// itself.
std::optional<ReturnFileData> ReturnStore::returnData(int listId) const
{
    const std::optional<HandOff> h = handOff(listId);
    if (!h)
        return std::nullopt;
    ReturnFileData d;
    d.period = h->period;
    d.supplyDate = h->supplyDate;
    // With no head, or more than one, d.head keeps the defaults of ReturnHead, whose amounts are 0
    // and whose bevtip is "T".
    if (const std::optional<ReturnHead> returnHead = head(h->fund, h->period))
        d.head = *returnHead;
    // A fund not in the register keeps the code from the hand-off, with name and account empty, so
    // the output still shows which fund was asked for.
    d.fund = fund(h->fund).value_or(Fund{h->fund, {}, {}});
    d.employer = employer();
    d.lines = lines(h->fund, h->period);
    return d;
}

} // namespace pensionfund
