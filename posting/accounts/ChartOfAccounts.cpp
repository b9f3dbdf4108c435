/*
 * Reads and maintains the chart of accounts in zrk_pszlatuk, one account at a time or in bulk from
 * a file. insert and extend both ask find whether a number is already there, but insert refuses a
 * duplicate with an error while extend counts it and goes on. New rows take their id from nextId_,
 * and rename and remove address a row by that id, not by its number.
 */
#include "posting/accounts/ChartOfAccounts.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/text/CodePage.h"

#include <QStringList>

namespace posting {

using platform::Query;

namespace {

// Trailing spaces on either side do not count, so "381" matches a stored "381" padded to nine
// characters; leading spaces do count. A query using this condition must bind szam.
const QString sameNumber = QStringLiteral("RTRIM(szlaszam) = RTRIM(:szam)");

// Opens the query itself, so parameters must be bound beforehand. Fields are read by name: the
// query must select id, szlaszam and szoveg, in whatever order.
QList<ChartOfAccounts::Account> readAccounts(Query& q)
{
    q.open();
    QList<ChartOfAccounts::Account> result;
    for (; !q.eof(); q.next())
        result.append({q[QStringLiteral("id")].asInt(), q[QStringLiteral("szlaszam")].asString(),
                       q[QStringLiteral("szoveg")].asString()});
    return result;
}

} // namespace

QList<ChartOfAccounts::Account> ChartOfAccounts::accounts(bool byName) const
{
    // The closing id gives accounts with equal numbers or names a fixed order.
    Query q(instance_,
            QStringLiteral("SELECT szlaszam, szoveg, id FROM zrk_pszlatuk ORDER BY %1")
                .arg(byName ? QStringLiteral("szoveg, szlaszam, id") : QStringLiteral("szlaszam, id")));
    return readAccounts(q);
}

// When several rows carry the number, the one with the lowest id is returned.
std::optional<ChartOfAccounts::Account> ChartOfAccounts::find(const QString& number) const
{
    Query q(instance_, QStringLiteral("SELECT szlaszam, szoveg, id FROM zrk_pszlatuk WHERE ") + sameNumber +
                           QStringLiteral(" ORDER BY id"));
    q.bind(QStringLiteral("szam"), number);
    const QList<Account> found = readAccounts(q);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

// Stricter than find: a number held by two rows gives no name at all, because neither row can be
// preferred. A blank number is turned away without a query.
std::optional<QString> ChartOfAccounts::uniqueName(const QString& number) const
{
    if (number.trimmed().isEmpty())
        return std::nullopt;
    Query q(instance_, QStringLiteral("SELECT szlaszam, szoveg, id FROM zrk_pszlatuk WHERE ") + sameNumber);
    q.bind(QStringLiteral("szam"), number);
    const QList<Account> found = readAccounts(q);
    if (found.size() != 1)
        return std::nullopt;
    return found.first().name;
}

void ChartOfAccounts::insert(const QString& number, const QString& name) const
{
    // The error is thrown before nextId_ is called, so a refused account uses up no id.
    if (const std::optional<Account> existing = find(number))
        throw platform::DbError(QStringLiteral("Számlaszám: a(z) %1 számla már szerepel a számlarendben "
                                               "(\"%2\"); a számla nem került felvételre.")
                                    .arg(existing->number.trimmed(), existing->name.trimmed()));
    Query q(instance_,
            QStringLiteral("INSERT INTO zrk_pszlatuk (szlaszam, szoveg, id) VALUES (:szam, :nev, :id)"));
    q.bind(QStringLiteral("szam"), number)
        .bind(QStringLiteral("nev"), name)
        .bind(QStringLiteral("id"), nextId_())
        .execSql();
}

void ChartOfAccounts::rename(int id, const QString& name) const
{
    Query q(instance_, QStringLiteral("UPDATE zrk_pszlatuk SET szoveg = :nev WHERE id = :id"));
    q.bind(QStringLiteral("nev"), name).bind(QStringLiteral("id"), id).execSql();
}

void ChartOfAccounts::remove(int id) const
{
    Query q(instance_, QStringLiteral("DELETE FROM zrk_pszlatuk WHERE id = :id"));
    q.bind(QStringLiteral("id"), id).execSql();
}

// Takes only the lines that begin with the period's start as eight digits. Counted from 0,
// positions 0 to 7 hold that key, 8 to 16 the account number and 17 to 116 the name. Lines of
// other periods are skipped and appear in neither count.
ChartOfAccounts::Extension ChartOfAccounts::extend(const QByteArray& file, const QDate& periodStart) const
{
    const QString key = periodStart.toString(QStringLiteral("yyyyMMdd"));
    const QString text = CodePage::windows1250().decode(file);
    Extension result;
    // The commit comes after the last line, so an exception on the way leaves the function without
    // committing the accounts added so far.
    platform::TransactionGuard transaction(instance_);
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Splitting at the line feed leaves the carriage return of a CRLF file at the end, where
        // it would become part of the name.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The length test also drops the empty piece that follows a final line feed.
        if (line.size() < 8 || line.left(8) != key)
            continue;
        const QString number = line.mid(8, 9);
        const QString name = line.mid(17, 100);
        // The lookup also sees rows added earlier in this run, so a new number that stands twice
        // in the file gives one added and one doubled.
        if (find(number)) {
            ++result.doubled;
            continue;
        }
        Query q(instance_,
                QStringLiteral("INSERT INTO zrk_pszlatuk (szlaszam, szoveg, id) VALUES (:szam, :nev, :id)"));
        q.bind(QStringLiteral("szam"), number)
            .bind(QStringLiteral("nev"), name)
            .bind(QStringLiteral("id"), nextId_())
            .execSql();
        ++result.added;
    }
    transaction.commit();
    return result;
}

// Both limits are included and compared as text, not as numbers: "1000" lies between "1" and "2".
// Rows with an id of 0 or less are left out here and in bounds, though accounts lists them.
QList<ChartOfAccounts::Account> ChartOfAccounts::range(const QString& low, const QString& high,
                                                       bool byName) const
{
    Query q(instance_,
            QStringLiteral("SELECT szlaszam, szoveg, id FROM zrk_pszlatuk WHERE id > 0 AND szlaszam "
                           ">= :low AND szlaszam <= :high ORDER BY %1")
                .arg(byName ? QStringLiteral("szoveg, szlaszam") : QStringLiteral("szlaszam, szoveg")));
    q.bind(QStringLiteral("low"), low).bind(QStringLiteral("high"), high);
    return readAccounts(q);
}

std::optional<std::pair<QString, QString>> ChartOfAccounts::bounds() const
{
    Query q(instance_, QStringLiteral("SELECT MIN(szlaszam), MAX(szlaszam) FROM zrk_pszlatuk WHERE id > 0"));
    q.open();
    // MIN over no rows still returns one row, holding NULL, so the null test and not eof tells
    // that there are no accounts.
    if (q.field(0).isNull())
        return std::nullopt;
    return std::pair{q.field(0).asString(), q.field(1).asString()};
}

} // namespace posting
