/*
 * Maintains a person's dated code assignments in `zrk_kszt3`, one series per type, where each row
 * starts at `tol` and ends at `ig`. `validate` checks an entry and `store` writes its code and
 * start date, but neither sets the end dates. `recompute` derives these from the order of the
 * starts and copies the latest code into the person row, so it has to run after a successful
 * `store`. `remove` calls it itself, within its own transaction.
 */
#include "personnel/saves/DatedSeries.h"

#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

const QString failurePrefix = QStringLiteral("Hiba lépett fel!  A hiba kódja: ");
const QString failureSuffix = QStringLiteral(". Kérem, hogy a következő üzenetet továbbítsa a fejlesztőnek!");

// End date of the latest row in a series, which has no successor to end it.
const QDate openEnd(9999, 12, 31);

} // namespace

DatedSeries::DatedSeries(platform::Connection& db, std::function<int()> nextId, QString user)
    : db_(db), nextId_(std::move(nextId)), user_(std::move(user))
{
}

// Position 0 and any position outside 1 and 2 give "K", which `kindOf` and `recompute` likewise
// treat as the remaining case.
QString DatedSeries::typeOf(int comboIndex)
{
    switch (comboIndex) {
    case 1:
        return QStringLiteral("S");
    case 2:
        return QStringLiteral("F");
    default:
        return QStringLiteral("K");
    }
}

QString DatedSeries::kindOf(const QString& type)
{
    if (type == QLatin1String("F"))
        return QStringLiteral("FEOR");
    if (type == QLatin1String("S"))
        return QStringLiteral("Szervezeti egység");
    return QStringLiteral("Kifizető hely");
}

QString DatedSeries::messageOf(Check check)
{
    switch (check) {
    case Check::Ok:
        return {};
    case Check::CodeMissing:
    case Check::DateMissing:
        return requiredMessage;
    case Check::BeforeEntry:
        return beforeEntryMessage;
    case Check::UnknownCode:
        return unknownCodeMessage;
    case Check::DateTaken:
        return dateTakenMessage;
    }
    return {};
}

// The tests run in a fixed order and the first failure is returned, so the queries are reached
// only with a code text and a valid start date.
DatedSeries::Check DatedSeries::validate(int personId, const QString& type, const QString& codeText,
                                         const QDate& from, const QDate& entry, bool adding) const
{
    if (codeText.trimmed().isEmpty())
        return Check::CodeMissing;
    if (!from.isValid())
        return Check::DateMissing;
    // An invalid entry date switches this test off. Starting on the entry day itself is accepted.
    if (entry.isValid() && from < entry)
        return Check::BeforeEntry;
    // The code lookup and the duplicate-date test apply to new rows only; a change to an existing
    // row ends here.
    if (!adding)
        return Check::Ok;
    Query code(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kod WHERE tipus = :t AND kod = :k"));
    // `toInt` gives 0 for text that is not a number, so such a code is looked up as 0.
    code.bind(QStringLiteral("t"), type).bind(QStringLiteral("k"), codeText.trimmed().toInt()).open();
    if (code.field(0).asInt() == 0)
        return Check::UnknownCode;
    Query same(
        db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE szem_id = :p AND tipus = :t AND tol = :d"));
    same.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("t"), type)
        .bind(QStringLiteral("d"), from)
        .open();
    if (same.field(0).asInt() > 0)
        return Check::DateTaken;
    return Check::Ok;
}

// A `rowId` of 0 means insert, any other value updates that row. Returns an empty string on
// success and otherwise the message to show, so callers must test the result: a `DbError` from the
// statement does not reach them.
QString DatedSeries::store(int personId, const QString& type, int rowId, int code, const QDate& from)
{
    const bool adding = rowId == 0;
    Query q(db_);
    if (adding) {
        q.setSql(QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kod, tol, crd, cru, kodch2) "
                                "VALUES (:id, :p, :t, :k, :tol, :now, :user, :kind)"));
        q.bind(QStringLiteral("id"), nextId_())
            .bind(QStringLiteral("p"), personId)
            .bind(QStringLiteral("t"), type)
            .bind(QStringLiteral("now"), platform::Clock::now());
    } else {
        q.setSql(QStringLiteral(
            "UPDATE zrk_kszt3 SET kod = :k, tol = :tol, lmd = :now, lmu = :user, kodch2 = :kind "
            "WHERE id = :id"));
        q.bind(QStringLiteral("id"), rowId).bind(QStringLiteral("now"), platform::Clock::now());
    }
    // These four parameters occur in both statements; those that differ were bound in the branches
    // above.
    q.bind(QStringLiteral("k"), code)
        .bind(QStringLiteral("tol"), from)
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("kind"), kindOf(type));
    try {
        q.execSql();
    } catch (const platform::DbError&) {
        // The code in the message tells the two cases apart, "A7" for an insert and "A7_2" for an
        // update, and the statement's text follows on a new line.
        return failurePrefix + (adding ? QStringLiteral("A7") : QStringLiteral("A7_2")) + failureSuffix +
               QLatin1Char('\n') + q.sql();
    }
    return {};
}

bool DatedSeries::remove(int personId, const QString& type, int rowId)
{
    // The last row of a series is kept, since `recompute` would find nothing to take the person's
    // current code from.
    if (count(personId, type) <= 1)
        return false;
    platform::TransactionGuard transaction(db_);
    // Person and type are matched along with the id, so an id from another series deletes nothing
    // and the method returns false without a commit.
    Query q(db_, QStringLiteral("DELETE FROM zrk_kszt3 WHERE id = :id AND szem_id = :p AND tipus = :t"));
    q.bind(QStringLiteral("id"), rowId).bind(QStringLiteral("p"), personId).bind(QStringLiteral("t"), type);
    if (q.execSql() == 0)
        return false;
    recompute(personId, type);
    transaction.commit();
    return true;
}

void DatedSeries::recompute(int personId, const QString& type)
{
    // When called from `remove`, this guard opens while the caller's is still active on the same
    // connection.
    platform::TransactionGuard transaction(db_);
    // Newest start first, because each row's end depends on the row that follows it in time. The
    // id settles equal dates, so the higher id counts as the later row.
    Query rows(db_, QStringLiteral("SELECT id, kod, tol FROM zrk_kszt3 WHERE szem_id = :p AND tipus = :t "
                                   "ORDER BY tol DESC, id DESC"));
    rows.bind(QStringLiteral("p"), personId).bind(QStringLiteral("t"), type).open();
    if (rows.isEmpty())
        return;
    const QDateTime now = platform::Clock::now();
    Query update(db_,
                 QStringLiteral("UPDATE zrk_kszt3 SET ig = :ig, lmd = :now, lmu = :user WHERE id = :id"));
    QDate end = openEnd;
    // Read while the query still stands on its first row, the one with the greatest `tol`. That
    // row is taken even if its start lies in the future.
    const int latestCode = rows.field(1).asInt();
    for (rows.first(); !rows.eof(); rows.next()) {
        update.bind(QStringLiteral("ig"), end)
            .bind(QStringLiteral("now"), now)
            .bind(QStringLiteral("user"), user_)
            .bind(QStringLiteral("id"), rows.field(0).asInt());
        update.execSql();
        // The next older row ends the day before this one starts. With starts 2024-03-01 and
        // 2023-01-01, the first gets 9999-12-31 and the second 2024-02-29.
        end = rows.field(2).asDate().addDays(-1);
    }
    // Picks the person column that mirrors the series; the name comes from these three literals
    // and is put into the SQL text because it cannot be bound.
    const QString column = type == QLatin1String("S")   ? QStringLiteral("szerv")
                           : type == QLatin1String("F") ? QStringLiteral("feor")
                                                        : QStringLiteral("kifh");
    Query person(db_,
                 QStringLiteral("UPDATE zrk_kszt SET %1 = :k, lmd = :now, lmu = :user WHERE szem_id = :p")
                     .arg(column));
    // `feor` is a text column; the other two hold the number.
    person
        .bind(QStringLiteral("k"),
              type == QLatin1String("F") ? QVariant(QString::number(latestCode)) : QVariant(latestCode))
        .bind(QStringLiteral("now"), now)
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), personId);
    person.execSql();
    transaction.commit();
}

int DatedSeries::count(int personId, const QString& type) const
{
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE szem_id = :p AND tipus = :t"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("t"), type).open();
    return q.field(0).asInt();
}
