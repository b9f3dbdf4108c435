/*
 * Keeps one header and one footer text per list as rows of a line table, told apart by a kind
 * letter. read() takes the lowest numbered row of each kind, and save() weighs the ids found then
 * against the new texts to choose between update, delete and insert. The HeaderFooter given to
 * save() must come from read() for the same list, since existing rows are changed by their id
 * alone.
 */
#include "queries/listgen/ListHeaderFooter.h"

#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace listgen {

namespace {

const QString LineTable = QStringLiteral("zrk_lista_lec");
const QString HeaderKind = QStringLiteral("F");
const QString FooterKind = QStringLiteral("L");

} // namespace

ListHeaderFooter::ListHeaderFooter(platform::Connection& db, std::function<int()> nextId)
    : db_(db), nextId_(std::move(nextId))
{
}

HeaderFooterLine ListHeaderFooter::line(int listId, const QString& kind) const
{
    // Later lines of the same kind are neither read here nor touched by a save.
    platform::Query q(db_,
                      QStringLiteral("SELECT id, szoveg FROM zrk_lista_lec WHERE fej_id = :list AND tipus = "
                                     ":tipus ORDER BY sor, id LIMIT 1"));
    q.bind(QStringLiteral("list"), listId).bind(QStringLiteral("tipus"), kind);
    q.open();
    if (q.isEmpty())
        return {};
    return HeaderFooterLine{q.field(QStringLiteral("id")).asInt(),
                            q.field(QStringLiteral("szoveg")).asString().trimmed()};
}

HeaderFooter ListHeaderFooter::read(int listId) const
{
    return HeaderFooter{line(listId, HeaderKind), line(listId, FooterKind)};
}

void ListHeaderFooter::save(int listId, const HeaderFooter& loaded, const QString& header,
                            const QString& footer)
{
    // Both lines stand or fall together: an exception from the second leaves commit() unreached.
    platform::TransactionGuard transaction(db_);
    saveLine(listId, HeaderKind, loaded.header, header);
    saveLine(listId, FooterKind, loaded.footer, footer);
    transaction.commit();
}

void ListHeaderFooter::saveLine(int listId, const QString& kind, const HeaderFooterLine& loaded,
                                const QString& text)
{
    // Trimming first makes a text of blanks count as empty, so it deletes the line.
    const QString t = text.trimmed();
    const database::RowWriter writer(db_, LineTable);
    // Id 7 with "Page" updates row 7 and id 7 with blanks deletes it; id 0 with "Page" inserts a
    // row, and id 0 with blanks does nothing.
    if (loaded.id != 0 && !t.isEmpty()) {
        writer.update({{QStringLiteral("id"), loaded.id}}, {{QStringLiteral("szoveg"), t}});
    } else if (loaded.id != 0) {
        platform::Query q(db_, QStringLiteral("DELETE FROM zrk_lista_lec WHERE id = :id"));
        q.bind(QStringLiteral("id"), loaded.id);
        q.execSql();
    } else if (!t.isEmpty()) {
        writer.insert({{QStringLiteral("id"), nextId_()},
                       {QStringLiteral("fej_id"), listId},
                       {QStringLiteral("tipus"), kind},
                       {QStringLiteral("sor"), 1},
                       {QStringLiteral("szoveg"), t}});
    }
}

} // namespace listgen
