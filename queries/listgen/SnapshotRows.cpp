/*
 * Keeps the rows of one run in the work table, grouped under an id drawn from the id source.
 * create() copies a list's filters there, rows() and listOf() read them back, update() changes a
 * single filter, and removeRun() deletes the whole group. The three statements below hold the
 * column map between them, so a column added to one must be added to the others that use it. The
 * definition editor's scratch rows share the table but use the column ch400 instead.
 */
#include "queries/listgen/SnapshotRows.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace listgen {

namespace {

using platform::Query;

// The snapshot's columns in the work table, by the view's names.
const QString SelectRows = QStringLiteral(
    "SELECT sor, n0 AS fej_id, n1 AS mezo_id, n3 AS eredeti_szur_id, ch0 AS szur, ch1 AS szur_tol, "
    "ch2 AS szur_ig, ch3 AS szur_fix, ch4 AS szur_kot, ch5 AS fejlec, ch6 AS tipus "
    "FROM zrk_lista_tmp WHERE id = :id ORDER BY sor");
const QString InsertRow = QStringLiteral(
    "INSERT INTO zrk_lista_tmp (id, sor, n0, n1, n3, ch0, ch1, ch2, ch3, ch4, ch5, ch6) "
    "VALUES (:id, :sor, :fej_id, :mezo_id, :eredeti_szur_id, :szur, :szur_tol, :szur_ig, :szur_fix, "
    ":szur_kot, :fejlec, :tipus)");
// Only the operator and the two values can change; the fixed and mandatory marks, caption and type
// stay as create() copied them.
const QString UpdateRow = QStringLiteral(
    "UPDATE zrk_lista_tmp SET ch0 = :szur, ch1 = :szur_tol, ch2 = :szur_ig WHERE id = :id AND sor = :sor");

// Trimming comes before the cut, so leading blanks do not use up the width. Longer text is
// shortened without any notice, and blank text becomes a NULL that still has the string type.
QVariant textOrNull(const QString& text, int width)
{
    const QString t = text.trimmed().left(width);
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

// The connection is held by reference and must outlive this object; the id source is kept as an
// own copy.
SnapshotRows::SnapshotRows(platform::Connection& db, std::function<int()> nextId)
    : db_(db), nextId_(std::move(nextId))
{
}

int SnapshotRows::create(int listId)
{
    platform::TransactionGuard transaction(db_);
    const int snapshotId = nextId_();
    // The outer joins keep a filter whose field has no column in the list or no definition; its
    // caption or type is then NULL. With inner joins such a filter would vanish from the run.
    Query filters(
        db_, QStringLiteral("SELECT s.id, s.mezo_id, s.szur, s.szur_tol, s.szur_ig, s.szur_fix, "
                            "s.szur_kot, g.fejlec, m.tipus FROM zrk_lista_szur s "
                            "LEFT JOIN zrk_lista_gyerek g ON g.fej_id = s.fej_id AND g.mezo_id = s.mezo_id "
                            "LEFT JOIN zrk_lista_mezo m ON m.id = s.mezo_id "
                            "WHERE s.fej_id = :list ORDER BY s.id"));
    filters.bind(QStringLiteral("list"), listId);
    filters.open();
    Query insert(db_, InsertRow);
    // Writes one row. Without a source row f is null and all text columns are stored as NULL,
    // which is how the placeholder is made.
    const auto write = [&](int sor, const QVariant& fieldId, const QVariant& filterId, const Query* f) {
        const auto text = [&](const char* name, int width) {
            return f ? textOrNull(f->field(QString::fromLatin1(name)).asString(), width)
                     : QVariant(QMetaType(QMetaType::QString));
        };
        // The same statement serves every row, so the values of the row before are dropped first.
        insert.clearBindings();
        insert.bind(QStringLiteral("id"), snapshotId)
            .bind(QStringLiteral("sor"), sor)
            .bind(QStringLiteral("fej_id"), listId)
            .bind(QStringLiteral("mezo_id"), fieldId)
            .bind(QStringLiteral("eredeti_szur_id"), filterId)
            .bind(QStringLiteral("szur"), text("szur", 200))
            .bind(QStringLiteral("szur_tol"), text("szur_tol", 200))
            .bind(QStringLiteral("szur_ig"), text("szur_ig", 200))
            .bind(QStringLiteral("szur_fix"), text("szur_fix", 200))
            .bind(QStringLiteral("szur_kot"), text("szur_kot", 200))
            .bind(QStringLiteral("fejlec"), text("fejlec", 200))
            .bind(QStringLiteral("tipus"), text("tipus", 200));
        insert.execSql();
    };
    int sor = 0;
    // The counter is raised before the write, so three filters get the numbers 1, 2 and 3,
    // whatever gaps their own ids have.
    for (filters.first(); !filters.eof(); filters.next())
        write(++sor, filters.field(QStringLiteral("mezo_id")).asInt(),
              filters.field(QStringLiteral("id")).asInt(), &filters);
    // The placeholder still carries the list id, which lets listOf() find the list of a snapshot
    // that has no filters.
    if (sor == 0)
        write(-1, QVariant(QMetaType(QMetaType::Int)), QVariant(QMetaType(QMetaType::Int)), nullptr);
    transaction.commit();
    return snapshotId;
}

// Every text is trimmed on reading, so operators and values can be compared without regard to
// padding.
QList<SnapshotRow> SnapshotRows::rows(int snapshotId) const
{
    Query q(db_, SelectRows);
    q.bind(QStringLiteral("id"), snapshotId);
    q.open();
    QList<SnapshotRow> result;
    for (q.first(); !q.eof(); q.next()) {
        SnapshotRow r;
        r.sor = q.field(QStringLiteral("sor")).asInt();
        r.listId = q.field(QStringLiteral("fej_id")).asInt();
        r.fieldId = q.field(QStringLiteral("mezo_id")).asInt();
        r.filterId = q.field(QStringLiteral("eredeti_szur_id")).asInt();
        r.op = q.field(QStringLiteral("szur")).asString().trimmed();
        r.from = q.field(QStringLiteral("szur_tol")).asString().trimmed();
        r.to = q.field(QStringLiteral("szur_ig")).asString().trimmed();
        r.fixed = q.field(QStringLiteral("szur_fix")).asString().trimmed();
        r.mandatory = q.field(QStringLiteral("szur_kot")).asString().trimmed();
        r.caption = q.field(QStringLiteral("fejlec")).asString().trimmed();
        r.type = q.field(QStringLiteral("tipus")).asString().trimmed();
        result << r;
    }
    return result;
}

int SnapshotRows::listOf(int snapshotId) const
{
    // Rows written by create() under one id all carry the same list id, so the first one is
    // enough.
    Query q(db_, QStringLiteral("SELECT n0 FROM zrk_lista_tmp WHERE id = :id ORDER BY sor LIMIT 1"));
    q.bind(QStringLiteral("id"), snapshotId);
    q.open();
    return q.isEmpty() ? 0 : q.field(QStringLiteral("n0")).asInt();
}

// The row is found by snapshot id and filter number together; a pair that does not exist changes
// nothing and is not reported.
void SnapshotRows::update(int snapshotId, int sor, const QString& op, const QString& from, const QString& to)
{
    Query q(db_, UpdateRow);
    q.bind(QStringLiteral("szur"), textOrNull(op, 200))
        .bind(QStringLiteral("szur_tol"), textOrNull(from, 200))
        .bind(QStringLiteral("szur_ig"), textOrNull(to, 200))
        .bind(QStringLiteral("id"), snapshotId)
        .bind(QStringLiteral("sor"), sor);
    q.execSql();
}

// The old rows go and the new ones come in the same transaction, so the editor is not left with
// neither. The new id differs from the previous one, so the caller must keep the returned value
// for its next call.
int SnapshotRows::writeScratch(int previousId, const QString& first, const QString& second)
{
    platform::TransactionGuard transaction(db_);
    if (previousId > 0)
        removeRun(previousId);
    const int id = nextId_();
    Query insert(db_,
                 QStringLiteral("INSERT INTO zrk_lista_tmp (id, sor, ch400) VALUES (:id, :sor, :ch400)"));
    int sor = 0;
    for (const QString& text : {first, second}) {
        // All three parameters are bound again in each round, so nothing is left over from the
        // first text. Unlike the filter texts, these keep their leading blanks and are only cut at
        // 400 characters.
        insert.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("sor"), ++sor)
            .bind(QStringLiteral("ch400"), text.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                                    : QVariant(text.left(400)));
        insert.execSql();
    }
    transaction.commit();
    return id;
}

// Opens no transaction of its own, so writeScratch() can call it inside the one it has begun.
void SnapshotRows::removeRun(int runId)
{
    Query q(db_, QStringLiteral("DELETE FROM zrk_lista_tmp WHERE id = :id"));
    q.bind(QStringLiteral("id"), runId);
    q.execSql();
}

} // namespace listgen
