/*
 * Keeps user-defined lists in zrk_lista_fej, with their columns, filters and lines in tables that
 * point back to the head through fej_id. Reading methods run one query and turn its rows into
 * plain structs. Creating, copying and removing touch several tables, so each opens a transaction
 * guard first and commits as its last database step; an exception on the way leaves without the
 * commit. New ids for heads and dependent rows alike come from the nextId_ function given to the
 * constructor.
 */
#include "queries/listgen/ListCatalogue.h"

#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "queries/listgen/EditValues.h"

namespace listgen {

namespace {

using database::RowValues;
using database::RowWriter;
using platform::Query;

const QString ListTable = QStringLiteral("zrk_lista_fej");
const QString ColumnTable = QStringLiteral("zrk_lista_gyerek");
const QString FilterTable = QStringLiteral("zrk_lista_szur");
const QString LineTable = QStringLiteral("zrk_lista_lec");

// Looks the fields up by name, so a query passed here has to select id, nev, lista_id and leiras.
CatalogueRow rowOf(const Query& q)
{
    return CatalogueRow{
        q.field(QStringLiteral("id")).asInt(), q.field(QStringLiteral("nev")).asString().trimmed(),
        q.field(QStringLiteral("lista_id")).asInt(), q.field(QStringLiteral("leiras")).asString().trimmed()};
}

// Every row of the list in the table as column values, the key left out.
QList<RowValues> rowsOf(platform::Connection& db, const QString& table, const QString& keyColumn, int listId)
{
    // SELECT * lets a copy carry over columns this code does not name. The rows are collected in
    // full before the caller starts inserting into the same table.
    Query q(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = :list ORDER BY id").arg(table, keyColumn));
    q.bind(QStringLiteral("list"), listId);
    q.open();
    QList<RowValues> rows;
    for (q.first(); !q.eof(); q.next()) {
        RowValues values;
        for (int i = 0; i < q.fieldCount(); ++i) {
            // Names are lowered before comparing, so keyColumn must be given in lower case.
            // Leaving out id and the key lets copy supply its own values without naming a column
            // twice.
            const QString column = q.fieldNames().at(i).toLower();
            if (column != QLatin1String("id") && column != keyColumn)
                values.append({column, q.value(q.recNo(), i)});
        }
        rows << values;
    }
    return rows;
}

// The statement must contain the parameter :list, the only one bound.
void execFor(platform::Connection& db, const QString& sql, int listId)
{
    Query q(db, sql);
    q.bind(QStringLiteral("list"), listId);
    q.execSql();
}

} // namespace

ListCatalogue::ListCatalogue(platform::Connection& db, std::function<int()> nextId)
    : db_(db), nextId_(std::move(nextId))
{
}

QList<CatalogueRow> ListCatalogue::lists() const
{
    Query q(db_, QStringLiteral(
                     "SELECT id, nev, lista_id, leiras FROM zrk_lista_fej ORDER BY nev COLLATE hu, id"));
    q.open();
    QList<CatalogueRow> rows;
    for (q.first(); !q.eof(); q.next())
        rows << rowOf(q);
    return rows;
}

CatalogueRow ListCatalogue::list(int listId) const
{
    Query q(db_, QStringLiteral("SELECT id, nev, lista_id, leiras FROM zrk_lista_fej WHERE id = :id"));
    q.bind(QStringLiteral("id"), listId);
    q.open();
    // Lets callers recognise an unknown id by the id 0 of the default row.
    return q.isEmpty() ? CatalogueRow{} : rowOf(q);
}

QList<ListSource> ListCatalogue::sources() const
{
    Query q(db_, QStringLiteral(
                     "SELECT id, nev FROM zrk_lista WHERE statusz IS NULL ORDER BY nev COLLATE hu, id"));
    q.open();
    QList<ListSource> rows;
    for (q.first(); !q.eof(); q.next())
        rows << ListSource{q.field(QStringLiteral("id")).asInt(),
                           q.field(QStringLiteral("nev")).asString().trimmed()};
    return rows;
}

// When renaming, exceptId is the list's own id, so that its present name is no clash; copy passes
// 0 to leave no existing list out. COUNT gives one row even without a match, which is why the
// result is read without an emptiness check.
bool ListCatalogue::nameTaken(const QString& name, int exceptId) const
{
    Query q(db_,
            QStringLiteral("SELECT COUNT(*) AS db FROM zrk_lista_fej WHERE TRIM(nev) = :nev AND id <> :id"));
    q.bind(QStringLiteral("nev"), name.trimmed()).bind(QStringLiteral("id"), exceptId);
    q.open();
    return q.field(QStringLiteral("db")).asInt() > 0;
}

// Writes the head first, then walks the source's fields and inserts one column row for each under
// the new list's id. A source without fields gives a list with a head only. The name is not looked
// up here, so a caller that needs it unique asks nameTaken beforehand.
int ListCatalogue::create(const QString& name, int sourceId, const QString& description)
{
    platform::TransactionGuard transaction(db_);
    const int listId = nextId_();
    RowWriter(db_, ListTable)
        .insert({{QStringLiteral("id"), listId},
                 {QStringLiteral("nev"), TextOrNull(name)},
                 {QStringLiteral("lista_id"), sourceId},
                 {QStringLiteral("leiras"), TextOrNull(description)},
                 {QStringLiteral("p_tajol"), QStringLiteral("A")},
                 {QStringLiteral("p_osszes"), QStringLiteral("T")}});
    Query fields(db_, QStringLiteral("SELECT id, sor, fejlec, hossz, igazit FROM zrk_lista_mezo "
                                     "WHERE lista_id = :source ORDER BY sor, id"));
    fields.bind(QStringLiteral("source"), sourceId);
    fields.open();
    const RowWriter columns(db_, ColumnTable);
    for (fields.first(); !fields.eof(); fields.next()) {
        // No lathat value is written, nor any preview, total or sort setting; ListColumns::save
        // sets the display flags later.
        columns.insert(
            {{QStringLiteral("id"), nextId_()},
             {QStringLiteral("fej_id"), listId},
             {QStringLiteral("mezo_id"), fields.field(QStringLiteral("id")).asInt()},
             {QStringLiteral("sor"), fields.value(fields.recNo(), 1)},
             {QStringLiteral("fejlec"), TextOrNull(fields.field(QStringLiteral("fejlec")).asString())},
             {QStringLiteral("hossz"), fields.value(fields.recNo(), 3)},
             {QStringLiteral("igazit"), TextOrNull(fields.field(QStringLiteral("igazit")).asString())}});
    }
    transaction.commit();
    return listId;
}

// Replaces both texts, so a blank description clears the stored one. The source and the layout
// settings stay as they are.
void ListCatalogue::rename(int listId, const QString& name, const QString& description)
{
    RowWriter(db_, ListTable)
        .update({{QStringLiteral("id"), listId}}, {{QStringLiteral("nev"), TextOrNull(name)},
                                                   {QStringLiteral("leiras"), TextOrNull(description)}});
}

// Both refusals are thrown before the first insert. Saved variants in zrk_lista_ment are not among
// the copied tables, so the copy starts without them.
int ListCatalogue::copy(int listId, const QString& newName)
{
    platform::TransactionGuard transaction(db_);
    if (nameTaken(newName, 0))
        throw platform::DbError(duplicateName);
    const QList<RowValues> heads = rowsOf(db_, ListTable, QStringLiteral("id"), listId);
    if (heads.isEmpty())
        throw platform::DbError(QStringLiteral("A másolandó lista nem található."));
    const int copyId = nextId_();
    RowValues head{{QStringLiteral("id"), copyId}};
    // Only nev is replaced; the source, orientation and all other head values are taken over
    // unchanged.
    for (const auto& [column, value] : heads.first())
        head.append({column, column == QLatin1String("nev") ? TextOrNull(newName) : value});
    RowWriter(db_, ListTable).insert(head);
    for (const QString& table : {ColumnTable, FilterTable, LineTable}) {
        const RowWriter writer(db_, table);
        for (RowValues row : rowsOf(db_, table, QStringLiteral("fej_id"), listId)) {
            // If list 12 is copied as 40, a row with fej_id 12 is inserted again with fej_id 40
            // and an id of its own. rowsOf has dropped both columns, so each occurs once in the
            // insert.
            row.prepend({QStringLiteral("fej_id"), copyId});
            row.prepend({QStringLiteral("id"), nextId_()});
            writer.insert(row);
        }
    }
    transaction.commit();
    return copyId;
}

void ListCatalogue::remove(int listId)
{
    platform::TransactionGuard transaction(db_);
    // Has to run first: the subselect finds the variants through zrk_lista_ment, which the loop
    // below empties for this list. In the filter table fej_id may hold a variant's id as well as a
    // list's, hence the two separate deletes.
    execFor(db_,
            QStringLiteral("DELETE FROM zrk_lista_szur WHERE fej_id IN (SELECT id FROM zrk_lista_ment WHERE "
                           "fej_id = :list)"),
            listId);
    for (const QString& table : {QStringLiteral("zrk_lista_ment"), FilterTable, ColumnTable, LineTable})
        execFor(db_, QStringLiteral("DELETE FROM %1 WHERE fej_id = :list").arg(table), listId);
    execFor(db_, QStringLiteral("DELETE FROM zrk_lista_fej WHERE id = :list"), listId);
    transaction.commit();
}

} // namespace listgen
