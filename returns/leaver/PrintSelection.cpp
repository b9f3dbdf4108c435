/*
 * Stores the persons to print as numbered rows of the work list and turns the list id into a short
 * text and back. write() returns that text for a parameter row; a reader gives it to listOf() and,
 * when an id comes back, asks persons() for the rows. An empty result of listOf() means no
 * restriction, which is not the same as a list without rows.
 */
#include "returns/leaver/PrintSelection.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <QRegularExpression>

QString PrintSelection::write(platform::Connection& db, const std::function<int()>& nextId,
                              const QList<int>& persons)
{
    const int listId = nextId();
    platform::TransactionGuard transaction(db);
    platform::Query insert(db,
                           QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id) VALUES (:id, :ssz, :p)"));
    int order = 0;
    for (int person : persons)
        insert.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ssz"), ++order)
            .bind(QStringLiteral("p"), person)
            .execSql();
    transaction.commit();
    return reference(listId);
}

std::optional<int> PrintSelection::listOf(const QString& reference)
{
    const QString text = reference.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // At most nine digits are accepted, so toInt() cannot overflow: 999999999 still fits a 32-bit
    // int. "#42" gives 42, while "42" and "#" throw.
    static const QRegularExpression form(QStringLiteral("^#([0-9]{1,9})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        throw platform::DbError(
            QStringLiteral("A nyomtatás személyfeltétele nem értelmezhető: %1").arg(text.left(60)), {});
    return match.captured(1).toInt();
}

QList<int> PrintSelection::persons(platform::Connection& db, int listId)
{
    platform::Query q(db,
                      QStringLiteral("SELECT szem_id FROM zrk_wlist WHERE id = :id AND szem_id IS NOT NULL "
                                     "ORDER BY ssz"));
    q.bind(QStringLiteral("id"), listId).open();
    QList<int> ids;
    for (q.first(); !q.eof(); q.next())
        ids << q.field(0).asInt();
    return ids;
}
