/*
 * Reads and changes the posting items of single persons for one month, and posts a person through
 * a stored procedure. Persons are found by whether they have items in zrk_pftet; the items are
 * then divided into pages by their statusz, which sendBack can reset. The methods keep no results
 * between calls, so a caller has to read the lists again after a change.
 */
#include "posting/person/PersonPosting.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "posting/items/PostingPeriod.h"

namespace posting {

using platform::Query;

const QString PersonPosting::costCentreRuleKey = QStringLiteral("SBO_KOLTSHELY");

namespace {

// Shared start of the person queries. The trailing blank and the alias k are needed by the WHERE
// parts appended to it, and readPersons relies on these four column names.
const QString personColumns = QStringLiteral("SELECT k.szem_id, k.szemely, k.nev, k.kolts2 FROM zrk_kszt k ");

// The query must arrive with its parameters bound, since it is opened here.
QList<PersonPosting::Person> readPersons(Query& q)
{
    q.open();
    QList<PersonPosting::Person> result;
    for (; !q.eof(); q.next())
        result.append({q[QStringLiteral("szem_id")].asInt(), q[QStringLiteral("szemely")].asInt(),
                       q[QStringLiteral("nev")].asString(), q[QStringLiteral("kolts2")].asString()});
    return result;
}

} // namespace

QList<int> PersonPosting::years() const
{
    Query q(instance_, QStringLiteral("SELECT DISTINCT ev FROM zrk_pftet ORDER BY ev"));
    q.open();
    QList<int> result;
    for (; !q.eof(); q.next())
        result.append(q.field(0).asInt());
    return result;
}

// DISTINCT works on number and name together, so a month stored under two spellings comes back
// twice. The ordering puts such rows next to each other, and comparing with the last entry keeps
// the first of them: two rows for month 3 give one entry.
QList<PersonPosting::Month> PersonPosting::months() const
{
    Query q(instance_, QStringLiteral("SELECT DISTINCT ho, honev FROM zrk_pszak ORDER BY ho"));
    q.open();
    QList<Month> result;
    for (; !q.eof(); q.next()) {
        if (!result.isEmpty() && result.last().month == q.field(0).asInt())
            continue;
        result.append({q.field(0).asInt(), q.field(1).asString().trimmed()});
    }
    return result;
}

// EXISTS gives one row per person however many items the person has, where a join would repeat the
// name. The identifier after the name fixes the order of persons with the same name.
QString PersonPosting::postedPersonsSql() const
{
    return personColumns +
           QStringLiteral("WHERE EXISTS (SELECT 1 FROM zrk_pftet t WHERE t.szem_id = k.szem_id AND "
                          "t.ev = :ev AND t.ho = :ho) ORDER BY k.nev, k.szem_id");
}

QList<PersonPosting::Person> PersonPosting::postedPersons(int year, int month) const
{
    Query q(instance_, postedPersonsSql());
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    return readPersons(q);
}

// A person is listed when the month has no posting item but at least one pay row in zrk_jogc, so
// people without pay that month stay out. Year and month are used in both subqueries and are bound
// under separate names for each.
QList<PersonPosting::Person> PersonPosting::unpostedPersons(int year, int month) const
{
    Query q(instance_,
            personColumns +
                QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM zrk_pftet t WHERE t.szem_id = k.szem_id "
                               "AND t.ev = :ev AND t.ho = :ho) AND EXISTS (SELECT 1 FROM zrk_jogc j "
                               "WHERE j.szem_id = k.szem_id AND j.ev = :ev2 AND j.honap = :ho2) "
                               "ORDER BY k.nev, k.szem_id"));
    q.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ev2"), year)
        .bind(QStringLiteral("ho2"), month);
    return readPersons(q);
}

// The page selects the statusz: null for unposted, 'H' for rejected, 'K' for posted. AllRejected
// covers every person of the month and ignores the person argument.
QList<PersonPosting::Item> PersonPosting::items(int person, int year, int month, Page page) const
{
    QString condition;
    switch (page) {
    case Page::Unposted:
        condition = QStringLiteral("szem_id = :p AND statusz IS NULL");
        break;
    case Page::Rejected:
        condition = QStringLiteral("szem_id = :p AND statusz = 'H'");
        break;
    case Page::Posted:
        condition = QStringLiteral("szem_id = :p AND statusz = 'K'");
        break;
    case Page::AllRejected:
        condition = QStringLiteral("statusz = 'H'");
        break;
    }
    // Without a person filter the rows are ordered by jnev first. The closing id keeps items with
    // the same text in a fixed order.
    const QString order =
        page == Page::AllRejected ? QStringLiteral("jnev, szoveg, id") : QStringLiteral("szoveg, id");
    Query q(instance_,
            QStringLiteral("SELECT id, szoveg, szla, eszla, szla3, eszla3, tartozik, jkod, jnev FROM "
                           "zrk_pftet WHERE ev = :ev AND ho = :ho AND %1 ORDER BY %2")
                .arg(condition, order));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    // The AllRejected condition contains no :p, so the parameter is bound only for the other
    // pages.
    if (page != Page::AllRejected)
        q.bind(QStringLiteral("p"), person);
    q.open();
    QList<Item> result;
    for (; !q.eof(); q.next())
        result.append({q[QStringLiteral("id")].asInt(), q[QStringLiteral("szoveg")].asString(),
                       q[QStringLiteral("szla")].asString(), q[QStringLiteral("eszla")].asString(),
                       q[QStringLiteral("szla3")].asString(), q[QStringLiteral("eszla3")].asString(),
                       platform::PlainNumberText(q[QStringLiteral("tartozik")].value()),
                       q[QStringLiteral("jkod")].asString(), q[QStringLiteral("jnev")].asString()});
    return result;
}

// Joins the month's non-zero pay rows with three amounts from zrk_havi, which are listed even when
// they are 0. Their fixed kezeles of 1000 sorts them after pay elements with a smaller value.
QString PersonPosting::payItemsSql() const
{
    // The first arg() call fills in column and name and leaves %3 standing; the caller's second
    // arg() replaces it with the row's number. With 1 the parameters become :p1, :ev1 and :ho1, so
    // each part of the UNION has names of its own.
    const auto monthRow = [](const char* column, const char* name) {
        return QStringLiteral(
                   " UNION SELECT 0 AS jogcim, '%2' AS nev, %1 AS osszeg, 1000 AS kezeles FROM zrk_havi "
                   "h WHERE h.szem_id = :p%3 AND h.ev = :ev%3 AND h.honap = :ho%3")
            .arg(QString::fromLatin1(column), QString::fromLatin1(name));
    };
    return QStringLiteral(
               "SELECT * FROM (SELECT j.jogcim, e.nev, j.osszeg, e.kezeles FROM zrk_jogc j JOIN zrk_jt e "
               "ON e.jogcim = j.jogcim WHERE j.szem_id = :p AND j.ev = :ev AND j.honap = :ho AND "
               "j.osszeg <> 0") +
           monthRow("h.tbjlevn", "SZOCHO").arg(1) + monthRow("h.szochokedv", "KEDV SZOCHO").arg(2) +
           monthRow("h.szaklev", "SZAKKK").arg(3) + QStringLiteral(") t ORDER BY kezeles, osszeg");
}

QList<PersonPosting::PayItem> PersonPosting::payItems(int person, int year, int month) const
{
    Query q(instance_, payItemsSql());
    q.bind(QStringLiteral("p"), person).bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month);
    // The numbers 1 to 3 must match those given to monthRow in payItemsSql; another month row
    // needs a higher limit here.
    for (int n = 1; n <= 3; ++n)
        q.bind(QStringLiteral("p%1").arg(n), person)
            .bind(QStringLiteral("ev%1").arg(n), year)
            .bind(QStringLiteral("ho%1").arg(n), month);
    q.open();
    QList<PayItem> result;
    for (; !q.eof(); q.next())
        result.append({q[QStringLiteral("jogcim")].asString(), q[QStringLiteral("nev")].asString().trimmed(),
                       platform::PlainNumberText(q[QStringLiteral("osszeg")].value())});
    return result;
}

// All four accounts are overwritten, so a caller that changes one must pass the current values of
// the others. The item's statusz is left as it is.
void PersonPosting::saveAccounts(int item, const QString& debit, const QString& credit, const QString& debit3,
                                 const QString& credit3) const
{
    Query q(instance_,
            QStringLiteral("UPDATE zrk_pftet SET szla = :szla, eszla = :eszla, szla3 = :szla3, eszla3 = "
                           ":eszla3 WHERE id = :id"));
    q.bind(QStringLiteral("szla"), debit)
        .bind(QStringLiteral("eszla"), credit)
        .bind(QStringLiteral("szla3"), debit3)
        .bind(QStringLiteral("eszla3"), credit3)
        .bind(QStringLiteral("id"), item)
        .execSql();
}

// A null statusz moves the item back to the unposted page; the message and code of the earlier
// result are cleared with it.
void PersonPosting::sendBack(int item) const
{
    Query q(instance_,
            QStringLiteral("UPDATE zrk_pftet SET statusz = NULL, hmsg = NULL, hcode = NULL WHERE id = :id"));
    q.bind(QStringLiteral("id"), item).execSql();
}

// The rule is on only for a capital "I", with surrounding blanks ignored. An empty setting or a
// small "i" leaves it off.
bool PersonPosting::costCentreRule() const
{
    return InstanceSettings(instance_).read(costCentreRuleKey).trimmed() == QLatin1String("I");
}

// The procedure and the cost centre update share one transaction, and the commit is the last step.
// An exception in either one leaves the method before the commit, so the procedure's work is not
// committed without the update that belongs to it.
void PersonPosting::post(int person, int year, int month, const QDateTime& now) const
{
    const QDate end = PostingPeriod{year, month}.date();
    platform::TransactionGuard transaction(instance_);
    platform::StoredProc build(instance_, QStringLiteral("ZRK_konyvel_szemely"));
    // The parameters are declared first because the lines below look them up by name.
    build.declareParameters();
    build.param(QStringLiteral("@xbszem_id")).setValue(person);
    build.param(QStringLiteral("@xbev")).setValue(year);
    build.param(QStringLiteral("@xbho")).setValue(month);
    build.param(QStringLiteral("@xbdim2")).setValue(QStringLiteral("N"));
    build.param(QStringLiteral("@xbtelj")).setValue(end);
    build.param(QStringLiteral("@xbcrd")).setValue(now);
    build.execProc();
    // This runs after the procedure so that it works on the items as the procedure left them. It
    // covers all the person's items of the month whose debit account begins with 5: 5411 receives
    // the person's kolts as third dimension, 4711 keeps its value. If kolts is null, szla3 becomes
    // null too.
    if (costCentreRule()) {
        Query update(instance_,
                     QStringLiteral("UPDATE zrk_pftet SET szla3 = (SELECT k.kolts FROM zrk_kszt k WHERE "
                                    "k.szem_id = :p) WHERE szem_id = :p2 AND ev = :ev AND ho = :ho AND "
                                    "SUBSTR(szla, 1, 1) = '5'"));
        update.bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("p2"), person)
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .execSql();
    }
    transaction.commit();
}

} // namespace posting
