/*
 * Moves received lines through the staging table `zrk_kalk_fogad1` into ad-hoc pay items. stage()
 * replaces the table's content, complete() gives a person to the rows left without one, and
 * process() refuses to start until waitingCount() is 0 for the period. The state between these
 * calls lives in the table, not in the object, so a new object can carry on where another stopped.
 * The column feldolg separates finished rows ('I') from the rest, and szem_id 0 marks a row
 * without a person.
 */
#include "dbadmin/exchange/ReceivedItems.h"

#include "dbadmin/exchange/ReceivedItemFile.h"
#include "payroll/workbench/PayItems.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QSet>

namespace exchange {

using platform::Query;

ExchangeError::ExchangeError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

// The connection is held by reference and has to outlive this object. The id source is called once
// for each staged row and is also handed to the pay item rules in process().
ReceivedItems::ReceivedItems(platform::Connection& instance, QString user, std::function<int()> nextId)
    : db_(instance), user_(std::move(user)), nextId_(std::move(nextId))
{
}

int ReceivedItems::unprocessedCount()
{
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kalk_fogad1 WHERE COALESCE(feldolg, 'N') <> 'I'"));
    q.open();
    return q.field(0).asInt();
}

// Works in two passes: the first cuts and checks every line in memory, the second writes. A
// refusal in the first pass therefore comes before the old staged rows are deleted.
StagingResult ReceivedItems::stage(const QStringList& lines, int year, int month, int element)
{
    QList<ReceivedLine> cut;
    QList<qint64> amounts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ReceivedLine line = cutReceivedLine(lines.at(i));
        const std::optional<qint64> amount = receivedAmount(line.amountText);
        if (!amount)
            throw ExchangeError(QStringLiteral("A fájl %1. sorában az összeg nem egész szám: \"%2\". "
                                               "Javítsa a fájlt, és olvassa be újra; semmi sem változott.")
                                    .arg(i + 1)
                                    .arg(line.amountText));
        if (line.name.size() > 100)
            throw ExchangeError(QStringLiteral("A fájl %1. sorában a név hosszabb 100 karakternél. Javítsa "
                                               "a fájlt, és olvassa be újra; semmi sem változott.")
                                    .arg(i + 1));
        cut.append(line);
        amounts.append(*amount);
    }

    StagingResult result;
    platform::TransactionGuard transaction(db_);
    Query(db_, QStringLiteral("DELETE FROM zrk_kalk_fogad1")).execSql();
    // A name held by personnel numbers 17 and 230 yields 230. The match is on the exact text, so a
    // difference in spelling or blanks leaves the row waiting.
    Query person(db_, QStringLiteral("SELECT szem_id, szemely FROM zrk_kszt WHERE nev = :nev "
                                     "ORDER BY szemely DESC LIMIT 1"));
    Query insert(db_,
                 QStringLiteral("INSERT INTO zrk_kalk_fogad1 (id, ev, ho, szem_id, szemely, nev, jogcim, "
                                "osszeg, feldolg) VALUES (:id, :ev, :ho, :szem_id, :szemely, :nev, "
                                ":jogcim, :osszeg, 'N')"));
    for (qsizetype i = 0; i < cut.size(); ++i) {
        person.bind(QStringLiteral("nev"), cut.at(i).name).open();
        // The two zeros are what waitingCount() and the form look for later; the row is staged all
        // the same, with its name kept for the clerk.
        const int personId = person.isEmpty() ? 0 : person[QStringLiteral("szem_id")].asInt();
        const int number = person.isEmpty() ? 0 : person[QStringLiteral("szemely")].asInt();
        if (person.isEmpty())
            ++result.waiting;
        insert.bind(QStringLiteral("id"), nextId_())
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("szem_id"), personId)
            .bind(QStringLiteral("szemely"), number)
            .bind(QStringLiteral("nev"), cut.at(i).name)
            .bind(QStringLiteral("jogcim"), element)
            .bind(QStringLiteral("osszeg"), amounts.at(i))
            .execSql();
        ++result.staged;
    }
    transaction.commit();
    return result;
}

QList<StagedRow> ReceivedItems::rows(int year, int month, StagedOrder order, bool descending)
{
    // A column name cannot be bound as a parameter, so it is chosen from fixed texts by the enum
    // and no text of the caller gets into the statement.
    QString column;
    switch (order) {
    case StagedOrder::PersonNumber:
        column = QStringLiteral("szemely");
        break;
    case StagedOrder::Name:
        column = QStringLiteral("nev");
        break;
    case StagedOrder::Element:
        column = QStringLiteral("jogcim");
        break;
    case StagedOrder::Amount:
        column = QStringLiteral("osszeg");
        break;
    }
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    // The id at the end settles ties, so rows with equal names or amounts keep the same order at
    // each reading.
    Query q(db_,
            QStringLiteral("SELECT id, szem_id, szemely, nev, jogcim, osszeg, feldolg FROM zrk_kalk_fogad1 "
                           "WHERE ev = :ev AND ho = :ho ORDER BY ") +
                column + direction + QStringLiteral(", id"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    QList<StagedRow> list;
    for (q.first(); !q.eof(); q.next()) {
        list.append(StagedRow{q[QStringLiteral("id")].asInt(), q[QStringLiteral("szem_id")].asInt(),
                              q[QStringLiteral("szemely")].asInt(), q[QStringLiteral("nev")].asString(),
                              q[QStringLiteral("jogcim")].asInt(), q[QStringLiteral("osszeg")].asInt64(),
                              q[QStringLiteral("feldolg")].asString() == QLatin1String("I")});
    }
    return list;
}

qint64 ReceivedItems::total()
{
    Query q(db_, QStringLiteral("SELECT COALESCE(SUM(osszeg), 0) FROM zrk_kalk_fogad1"));
    q.open();
    return q.field(0).asInt64();
}

// Processed rows are left out, so they cannot block a later run of the same period.
int ReceivedItems::waitingCount(int year, int month)
{
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kalk_fogad1 WHERE ev = :ev AND ho = :ho AND "
                                "COALESCE(szem_id, 0) = 0 AND COALESCE(feldolg, 'N') <> 'I'"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    return q.field(0).asInt();
}

// The result tells whether a person was found. The update itself passes over a processed row,
// whose pay item has already been written for the earlier person.
bool ReceivedItems::complete(int rowId, int personNumber)
{
    if (personNumber <= 0)
        return false;
    // Should several persons share the number, the lowest szem_id is taken.
    Query person(db_,
                 QStringLiteral("SELECT szem_id FROM zrk_kszt WHERE szemely = :szemely ORDER BY szem_id"));
    person.bind(QStringLiteral("szemely"), personNumber).open();
    if (person.isEmpty())
        return false;
    Query(db_,
          QStringLiteral("UPDATE zrk_kalk_fogad1 SET szem_id = :szem_id, szemely = :szemely WHERE id = :id "
                         "AND COALESCE(feldolg, 'N') <> 'I'"))
        .bind(QStringLiteral("szem_id"), person[QStringLiteral("szem_id")].asInt())
        .bind(QStringLiteral("szemely"), personNumber)
        .bind(QStringLiteral("id"), rowId)
        .execSql();
    return true;
}

// Processed and unprocessed rows go alike; the statement touches the staging table only, so pay
// items already made from them stay.
void ReceivedItems::removePeriod(int year, int month)
{
    Query(db_, QStringLiteral("DELETE FROM zrk_kalk_fogad1 WHERE ev = :ev AND ho = :ho"))
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .execSql();
}

bool ReceivedItems::usable(int element)
{
    if (element == 0)
        return false;
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_jt WHERE jogcim = :j AND kezeles > 0"));
    q.bind(QStringLiteral("j"), element).open();
    return q.field(0).asInt() > 0;
}

QString ReceivedItems::elementName(const QString& code)
{
    // The text comes straight from an edit field: " 12 " is looked up as 12, while "12a" gives an
    // empty name without a query.
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("0"))
        return QStringLiteral("---------------");
    bool ok = false;
    const int element = trimmed.toInt(&ok);
    if (!ok)
        return QString();
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_jt WHERE jogcim = :j"));
    q.bind(QStringLiteral("j"), element).open();
    return q.isEmpty() ? QString() : q[QStringLiteral("nev")].asString();
}

// The waiting check runs before the transaction opens. After that each row is turned into items
// and marked in the same transaction, so a row's mark and its pay items are committed together.
ProcessingResult ReceivedItems::process(int year, int month, int mainElement, int transferElement)
{
    const int waiting = waitingCount(year, month);
    if (waiting > 0)
        throw ExchangeError(
            QStringLiteral("%1 tétel dolgozója még nincs azonosítva. Egészítse ki a tételeket "
                           "(törzsszám), utána indítsa a feldolgozást.")
                .arg(waiting));
    payroll::PayItems items(db_, user_, nextId_);
    // An unusable element and one without data both end as an empty optional, and the loop then
    // skips that half of the work.
    const std::optional<payroll::PayElementInfo> main =
        usable(mainElement) ? items.element(mainElement) : std::nullopt;
    const std::optional<payroll::PayElementInfo> transfer =
        usable(transferElement) ? items.element(transferElement) : std::nullopt;

    ProcessingResult result;
    platform::TransactionGuard transaction(db_);
    QSet<int> changedPersons;
    Query mark(db_, QStringLiteral("UPDATE zrk_kalk_fogad1 SET feldolg = 'I' WHERE id = :id"));
    // The list is read in full before the first update, so marking rows does not disturb the loop.
    for (const StagedRow& row : rows(year, month)) {
        if (row.processed)
            continue;
        std::optional<payroll::PersonInfo> person = items.person(row.personId);
        // The exception leaves before the commit, although earlier rows of the loop may already
        // have been written.
        if (!person)
            throw ExchangeError(QStringLiteral("Hiba II. %1#%2: a dolgozó nem található, semmi sem került a "
                                               "számfejtésbe.")
                                    .arg(row.personId)
                                    .arg(row.amount));
        // A payment number of 0 or less is raised to 1 in this copy only, for the items added
        // below.
        if (person->paymentNumber <= 0)
            person->paymentNumber = 1;
        if (main) {
            // An open item of 5000 and a row of 3000 become one item of 8000; without an open item
            // a new one is added.
            if (const std::optional<int> open =
                    items.openItemOf(person->personId, main->code, year, month, payroll::Run::AdHoc)) {
                const std::optional<payroll::PayItem> current = items.item(*open);
                items.changeAmount(*open, current->values.amount + row.amount);
            } else {
                payroll::PayItemValues values;
                values.amount = row.amount;
                items.addWithin(*person, *main, year, month, payroll::Run::AdHoc, values);
            }
            // The total grows by the row's own amount, not by the item's new sum, and the counter
            // rises for a changed item as well as for a new one.
            result.total += row.amount;
            ++result.mainItems;
        }
        // An open transfer item is left as it is, so several rows of one person do not add further
        // ones.
        if (transfer &&
            !items.openItemOf(person->personId, transfer->code, year, month, payroll::Run::AdHoc)) {
            payroll::PayItemValues values;
            values.partner = 1;
            items.addWithin(*person, *transfer, year, month, payroll::Run::AdHoc, values);
            ++result.transferItems;
        }
        // With neither element present the row stays unmarked and can be processed in a later run.
        if (main || transfer) {
            changedPersons.insert(person->personId);
            mark.bind(QStringLiteral("id"), row.id).execSql();
        }
    }
    // The set holds a person once however many rows were processed, and the marking belongs to the
    // same transaction as the items.
    for (const int personId : changedPersons)
        payroll::CalculatedMark(db_, user_).changed(personId, payroll::Run::AdHoc);
    transaction.commit();
    return result;
}

} // namespace exchange
