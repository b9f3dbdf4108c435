/*
 * Maintains the sort levels of a list's columns, kept as numbers in text form in rendez, where
 * null means the column is not a sort key. One query serves both the keys and the remaining
 * columns. Adding puts a key at the end, removing closes the gap and moving swaps two keys, so
 * levels are meant to run 1, 2, 3 without holes. Moving depends on this, as it uses a level as a
 * position in the list of keys.
 */
#include "queries/listgen/ListSortKeys.h"

#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "queries/listgen/EditValues.h"

#include <algorithm>

namespace listgen {

namespace {

using platform::Query;

const QString ColumnTable = QStringLiteral("zrk_lista_gyerek");

} // namespace

ListSortKeys::ListSortKeys(platform::Connection& db) : db_(db) {}

// The flag selects which half of the columns is read and in what order. Keys come by level, cast
// to a number because as text 10 would sort before 2. The others come with shown columns first, by
// their display position (a missing one counts as 0), then the hidden ones.
QList<SortColumn> ListSortKeys::read(int listId, bool keys) const
{
    Query q(db_, QStringLiteral("SELECT g.id, m.nev, g.fejlec, g.lathat, g.rendez, g.osszegf, g.rendez_desc "
                                "FROM zrk_lista_gyerek g JOIN zrk_lista_mezo m ON m.id = g.mezo_id "
                                "WHERE g.fej_id = :list AND g.rendez IS %1 ORDER BY %2")
                     .arg(keys ? QStringLiteral("NOT NULL") : QStringLiteral("NULL"),
                          keys ? QStringLiteral("CAST(g.rendez AS INTEGER), g.id")
                               : QStringLiteral("CASE WHEN g.lathat = 'I' THEN 0 ELSE 1 END, "
                                                "COALESCE(CAST(g.lathat_sor AS INTEGER), 0), g.sor, g.id")));
    q.bind(QStringLiteral("list"), listId);
    q.open();
    QList<SortColumn> rows;
    for (q.first(); !q.eof(); q.next()) {
        SortColumn c;
        c.id = q.field(QStringLiteral("id")).asInt();
        c.fieldName = q.field(QStringLiteral("nev")).asString().trimmed();
        c.caption = q.field(QStringLiteral("fejlec")).asString().trimmed();
        c.shown = IsFlagSet(q.field(QStringLiteral("lathat")).asString());
        // A null level reads as 0, which no key has, since levels start at 1.
        c.level = q.field(QStringLiteral("rendez")).asString().trimmed().toInt();
        c.subtotal = IsFlagSet(q.field(QStringLiteral("osszegf")).asString());
        // Any text that is not blank counts as descending.
        c.descending = !q.field(QStringLiteral("rendez_desc")).asString().trimmed().isEmpty();
        rows << c;
    }
    return rows;
}

QList<SortColumn> ListSortKeys::others(int listId) const
{
    return read(listId, false);
}

QList<SortColumn> ListSortKeys::keys(int listId) const
{
    return read(listId, true);
}

// Returns false and writes nothing once the list has MaxLevels keys.
bool ListSortKeys::add(int listId, int columnId)
{
    const QList<SortColumn> current = keys(listId);
    if (current.size() >= MaxLevels)
        return false;
    int highest = 0;
    for (const SortColumn& k : current)
        highest = std::max(highest, k.level);
    // The new level is the highest plus one, so it comes last even if the levels had a hole: 1, 2,
    // 4 gives 5. The row must match both the column id and the list id.
    database::RowWriter(db_, ColumnTable)
        .update({{QStringLiteral("id"), columnId}, {QStringLiteral("fej_id"), listId}},
                {{QStringLiteral("rendez"), QString::number(highest + 1)}});
    return true;
}

// Takes a column out of the keys and moves the later ones up, in one transaction so that the
// levels change together. Removing level 2 of 1, 2, 3, 4 turns 3 into 2 and 4 into 3. A column
// that is not a key of this list changes nothing.
void ListSortKeys::remove(int listId, int columnId)
{
    platform::TransactionGuard transaction(db_);
    const database::RowWriter writer(db_, ColumnTable);
    int removed = 0;
    for (const SortColumn& k : keys(listId)) {
        if (k.id == columnId)
            removed = k.level;
    }
    if (removed > 0) {
        for (const SortColumn& k : keys(listId)) {
            if (k.level > removed)
                writer.update({{QStringLiteral("id"), k.id}},
                              {{QStringLiteral("rendez"), QString::number(k.level - 1)}});
        }
        // Subtotal and direction are cleared along with the level. add sets just the level, so a
        // column added again starts ascending and without a subtotal.
        writer.update({{QStringLiteral("id"), columnId}}, {{QStringLiteral("rendez"), NullText()},
                                                           {QStringLiteral("osszegf"), NullText()},
                                                           {QStringLiteral("rendez_desc"), NullText()}});
    }
    transaction.commit();
}

// Swaps the key at level with the one step places away. For level 3 and step -1, the third key
// gets 2 and the second gets 3. A step beyond one swaps the two ends and leaves those between as
// they are. A level or target outside 1 to the number of keys returns false with nothing written.
bool ListSortKeys::move(int listId, int level, int step)
{
    const int other = level + step;
    const QList<SortColumn> current = keys(listId);
    if (level < 1 || other < 1 || level > current.size() || other > current.size())
        return false;
    // Between the two updates both keys hold the same level, so they belong in one transaction.
    platform::TransactionGuard transaction(db_);
    const database::RowWriter writer(db_, ColumnTable);
    writer.update({{QStringLiteral("id"), current.at(level - 1).id}},
                  {{QStringLiteral("rendez"), QString::number(other)}});
    writer.update({{QStringLiteral("id"), current.at(other - 1).id}},
                  {{QStringLiteral("rendez"), QString::number(level)}});
    transaction.commit();
    return true;
}

// The database flips the flag in one statement, with no read before it. Null is not equal to 'I',
// so an unset flag takes the ELSE branch and becomes 'I'.
void ListSortKeys::toggleSubtotal(int columnId)
{
    Query q(db_,
            QStringLiteral("UPDATE zrk_lista_gyerek SET osszegf = CASE WHEN osszegf = 'I' THEN NULL ELSE 'I' "
                           "END WHERE id = :id"));
    q.bind(QStringLiteral("id"), columnId);
    q.execSql();
}

// Null stands for ascending and 'DESC' for descending; the level itself stays as it is.
void ListSortKeys::toggleDescending(int columnId)
{
    Query q(db_,
            QStringLiteral("UPDATE zrk_lista_gyerek SET rendez_desc = CASE WHEN rendez_desc IS NULL THEN "
                           "'DESC' ELSE NULL END WHERE id = :id"));
    q.bind(QStringLiteral("id"), columnId);
    q.execSql();
}

} // namespace listgen
