/*
 * Edits the rows of zrk_lista_gyerek behind a list's column dialog and its display order. A dialog
 * loads a ColumnRecord, may ask for the field's defaults, and hands the record back to save with
 * the user's input. Saving affects sibling rows too, since flags and positions are kept consistent
 * across the whole list before the commit. Both renumber and move take their order from shown, so
 * its sorting decides what a position means.
 */
#include "queries/listgen/ListColumns.h"

#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "queries/listgen/EditValues.h"

namespace listgen {

namespace {

using platform::Query;

const QString ColumnTable = QStringLiteral("zrk_lista_gyerek");

QString trimmed(const Query& q, const char* name)
{
    return q.field(QString::fromLatin1(name)).asString().trimmed();
}

void execFor(platform::Connection& db, const QString& sql, int listId)
{
    Query q(db, sql);
    q.bind(QStringLiteral("list"), listId);
    q.execSql();
}

} // namespace

ColumnInput::Missing ColumnInput::missing() const
{
    // The caption is tested before the width, so when both are empty the caller hears of the
    // caption first.
    if (!shown)
        return Missing::None;
    if (caption.isEmpty())
        return Missing::Caption;
    if (width.isEmpty())
        return Missing::Width;
    return Missing::None;
}

ListColumns::ListColumns(platform::Connection& db) : db_(db) {}

// The field is joined strictly, the list and its source loosely: a column whose head or source is
// absent still loads, with those names blank.
ColumnRecord ListColumns::column(int columnId) const
{
    Query q(db_,
            QStringLiteral("SELECT g.id, g.fej_id, g.lathat, g.lathat_nyom, g.osszes, g.uj_sor, g.igazit, "
                           "g.fejlec, g.hossz, g.lathat_sor, m.nev AS mezo_nev, m.tipus, f.nev AS lista_nev, "
                           "l.nev AS forras_nev FROM zrk_lista_gyerek g "
                           "JOIN zrk_lista_mezo m ON m.id = g.mezo_id "
                           "LEFT JOIN zrk_lista_fej f ON f.id = g.fej_id "
                           "LEFT JOIN zrk_lista l ON l.id = f.lista_id WHERE g.id = :id"));
    q.bind(QStringLiteral("id"), columnId);
    q.open();
    ColumnRecord r;
    if (q.isEmpty())
        return r;
    r.id = q.field(QStringLiteral("id")).asInt();
    r.listId = q.field(QStringLiteral("fej_id")).asInt();
    r.listName = trimmed(q, "lista_nev");
    r.sourceName = trimmed(q, "forras_nev");
    r.fieldName = trimmed(q, "mezo_nev");
    r.fieldType = trimmed(q, "tipus");
    r.shown = IsFlagSet(trimmed(q, "lathat"));
    r.preview = IsFlagSet(trimmed(q, "lathat_nyom"));
    r.totalled = IsFlagSet(trimmed(q, "osszes"));
    r.wrap = IsFlagSet(trimmed(q, "uj_sor"));
    r.right = trimmed(q, "igazit").startsWith(u'J');
    r.caption = trimmed(q, "fejlec");
    r.width = trimmed(q, "hossz");
    // Kept as text because save tests it to tell a column that already has a place from a newly
    // shown one.
    r.position = trimmed(q, "lathat_sor");
    return r;
}

// Reads from zrk_lista_mezo, the field behind the column, and stores nothing; the values take
// effect once they are passed to save.
ColumnDefaults ListColumns::defaults(int columnId) const
{
    Query q(db_, QStringLiteral("SELECT m.fejlec, m.hossz, m.igazit FROM zrk_lista_gyerek g "
                                "JOIN zrk_lista_mezo m ON m.id = g.mezo_id WHERE g.id = :id"));
    q.bind(QStringLiteral("id"), columnId);
    q.open();
    if (q.isEmpty())
        return {};
    return ColumnDefaults{trimmed(q, "fejlec"), trimmed(q, "hossz"),
                          trimmed(q, "igazit") == QLatin1String("J")};
}

// Expects the record column() returned: its id selects the row, its listId the siblings, and its
// position the place to keep.
void ListColumns::save(const ColumnRecord& loaded, const ColumnInput& input)
{
    platform::TransactionGuard transaction(db_);
    QVariant position = NullText();
    // 999 is a temporary place behind the others. With 1, 2 and 3 taken, a newly shown column gets
    // 999 here, sorts last and leaves renumber as 4. One that already has a positive position
    // keeps it.
    if (input.shown)
        position = loaded.position.toInt() > 0 ? loaded.position : QStringLiteral("999");
    const QString width = input.width.trimmed();
    database::RowWriter(db_, ColumnTable)
        .update({{QStringLiteral("id"), loaded.id}},
                {{QStringLiteral("lathat"), FlagValue(input.shown)},
                 {QStringLiteral("lathat_nyom"), FlagValue(input.preview)},
                 {QStringLiteral("osszes"), FlagValue(input.totalled)},
                 {QStringLiteral("fejlec"), TextOrNull(input.caption)},
                 {QStringLiteral("hossz"), width.isEmpty() ? NullInt() : QVariant(width.toInt())},
                 {QStringLiteral("lathat_sor"), position},
                 {QStringLiteral("igazit"), input.right ? QStringLiteral("J") : QStringLiteral("B")}});
    // Comes after the update above, so that a column hidden just now has lathat NULL already and
    // is cleared with the rest. The sort level in rendez is left out on purpose of the list of
    // cleared columns.
    execFor(
        db_,
        QStringLiteral("UPDATE zrk_lista_gyerek SET lathat_sor = NULL, lathat_nyom = NULL, osszes = NULL, "
                       "osszegf = NULL WHERE fej_id = :list AND lathat IS NULL"),
        loaded.listId);
    // Clears the flag on the whole list before the next update sets it on this column; in the
    // reverse order the column would lose its own flag. Without a wrap request the siblings keep
    // theirs.
    if (input.wrap && input.shown)
        execFor(db_, QStringLiteral("UPDATE zrk_lista_gyerek SET uj_sor = NULL WHERE fej_id = :list"),
                loaded.listId);
    database::RowWriter(db_, ColumnTable)
        .update({{QStringLiteral("id"), loaded.id}},
                {{QStringLiteral("uj_sor"), FlagValue(input.wrap && input.shown)}});
    // Closes gaps as well: hiding the second of three columns leaves 1 and 3, which become 1 and
    // 2. It opens no transaction of its own and relies on the one begun here.
    renumber(loaded.listId);
    transaction.commit();
}

QList<ShownColumn> ListColumns::shown(int listId) const
{
    // The cast is needed because positions are text, where "10" would sort before "2". Equal
    // positions fall back on the field order sor and then the id.
    Query q(db_, QStringLiteral("SELECT g.id, m.nev, g.fejlec, g.lathat_sor FROM zrk_lista_gyerek g "
                                "JOIN zrk_lista_mezo m ON m.id = g.mezo_id WHERE g.fej_id = :list AND "
                                "g.lathat = 'I' ORDER BY CAST(g.lathat_sor AS INTEGER), g.sor, g.id"));
    q.bind(QStringLiteral("list"), listId);
    q.open();
    QList<ShownColumn> rows;
    for (q.first(); !q.eof(); q.next())
        rows << ShownColumn{q.field(QStringLiteral("id")).asInt(), trimmed(q, "nev"), trimmed(q, "fejlec"),
                            trimmed(q, "lathat_sor").toInt()};
    return rows;
}

int ListColumns::shownCount(int listId) const
{
    Query q(db_, QStringLiteral(
                     "SELECT COUNT(*) AS db FROM zrk_lista_gyerek WHERE fej_id = :list AND lathat = 'I'"));
    q.bind(QStringLiteral("list"), listId);
    q.open();
    return q.field(QStringLiteral("db")).asInt();
}

// Position counts from 1 and serves as an index into the sorted rows, so it matches the stored
// number only while positions run without gaps. For position 3 and step -1, the third row is
// written as 2 and the second as 3.
bool ListColumns::move(int listId, int position, int step)
{
    const int other = position + step;
    const QList<ShownColumn> columns = shown(listId);
    // Covers both ends: moving position 1 up gives 0, moving the last one down gives n + 1, and
    // either returns before anything is written.
    if (position < 1 || other < 1 || position > columns.size() || other > columns.size())
        return false;
    platform::TransactionGuard transaction(db_);
    const database::RowWriter writer(db_, ColumnTable);
    writer.update({{QStringLiteral("id"), columns.at(position - 1).id}},
                  {{QStringLiteral("lathat_sor"), QString::number(other)}});
    writer.update({{QStringLiteral("id"), columns.at(other - 1).id}},
                  {{QStringLiteral("lathat_sor"), QString::number(position)}});
    transaction.commit();
    return true;
}

void ListColumns::renumber(int listId)
{
    const database::RowWriter writer(db_, ColumnTable);
    int position = 0;
    // shown is evaluated once before the first update, so the new numbers cannot disturb the order
    // being walked.
    for (const ShownColumn& c : shown(listId))
        writer.update({{QStringLiteral("id"), c.id}},
                      {{QStringLiteral("lathat_sor"), QString::number(++position)}});
}

} // namespace listgen
