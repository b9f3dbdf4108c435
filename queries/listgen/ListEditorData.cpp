/*
 * Reads what the definition editor shows of a list: the names of the list and its source, its
 * columns and filters as trimmed text, and a preview of the printed layout. The connection is held
 * by reference and must outlive the object; nothing is kept between calls, so each one reads
 * afresh. Filters come from ListFilters and are cut down to the grid's fields. The preview needs
 * no database: LayoutPreview::of packs a definition into two fixed-pitch texts, and cell() takes
 * them apart again by the same width.
 */
#include "queries/listgen/ListEditorData.h"

#include "core/text/TextRoutines.h"
#include "platform/data/Query.h"
#include "queries/listgen/EditValues.h"
#include "queries/listgen/ListDefinition.h"
#include "queries/listgen/ListFilters.h"

namespace listgen {

namespace {

using platform::Query;

QString trimmed(const Query& q, const char* name)
{
    return q.field(QString::fromLatin1(name)).asString().trimmed();
}

// The result is joined into the SQL as text, so it comes from fixed strings picked by the enum.
// g.sor and g.id at the end settle ties and keep the row order stable between reads.
QString orderBy(ColumnOrder order)
{
    switch (order) {
    case ColumnOrder::Name:
        return QStringLiteral("m.nev COLLATE hu, g.sor, g.id");
    // The positions are text; the cast puts 9 before 10, which a text sort would reverse. A NULL
    // counts as 0.
    case ColumnOrder::Shown:
        return QStringLiteral("CASE WHEN g.lathat = 'I' THEN 0 ELSE 1 END, "
                              "COALESCE(CAST(g.lathat_sor AS INTEGER), 0), g.sor, g.id");
    case ColumnOrder::Definition:
        break;
    }
    return QStringLiteral("g.sor, g.id");
}

} // namespace

LayoutPreview LayoutPreview::of(const ListDefinition& definition)
{
    LayoutPreview p;
    p.sortText = QStringLiteral(".");
    p.sumText = QStringLiteral(".");
    for (const ListColumn& c : definition.shownByPosition()) {
        if (p.columns.size() == MaxColumns)
            break;
        p.columns << Column{c.caption, c.width * 15, c.alignment == QLatin1String("J")};
        // A column without a sort level still adds its ten blanks, otherwise the cells after it
        // would shift.
        p.sortText += PadRight(c.sortLevel > 0 ? QStringLiteral("Order %1").arg(c.sortLevel) : QString(),
                               CellWidth, u' ');
        p.sumText += PadRight(c.totalled ? QStringLiteral("Sum()") : QString(), CellWidth, u' ');
    }
    return p;
}

QString LayoutPreview::cell(const QString& text, int k)
{
    // The 1 skips the leading dot: cell 3 starts at index 1 + 10 * 2 = 21. A cell past the end of
    // the text is empty.
    return text.mid(1 + CellWidth * (k - 1), CellWidth);
}

ListEditorData::ListEditorData(platform::Connection& db) : db_(db) {}

QString ListEditorData::listName(int listId) const
{
    Query q(db_, QStringLiteral("SELECT nev FROM zrk_lista_fej WHERE id = :id"));
    q.bind(QStringLiteral("id"), listId);
    q.open();
    return q.isEmpty() ? QString() : trimmed(q, "nev");
}

QString ListEditorData::sourceName(int listId) const
{
    Query q(db_, QStringLiteral("SELECT l.nev FROM zrk_lista_fej f JOIN zrk_lista l ON l.id = f.lista_id "
                                "WHERE f.id = :id"));
    q.bind(QStringLiteral("id"), listId);
    q.open();
    return q.isEmpty() ? QString() : trimmed(q, "nev");
}

QList<EditorColumn> ListEditorData::columns(int listId, ColumnOrder order) const
{
    Query q(db_,
            QStringLiteral("SELECT g.id, m.nev, m.leiras, g.lathat, g.lathat_sor, g.lathat_nyom, g.igazit, "
                           "g.osszes, g.osszegf, g.rendez, g.uj_sor FROM zrk_lista_gyerek g "
                           "JOIN zrk_lista_mezo m ON m.id = g.mezo_id WHERE g.fej_id = :list ORDER BY ") +
                orderBy(order));
    q.bind(QStringLiteral("list"), listId);
    q.open();
    QList<EditorColumn> rows;
    for (q.first(); !q.eof(); q.next()) {
        EditorColumn c;
        c.id = q.field(QStringLiteral("id")).asInt();
        c.fieldName = trimmed(q, "nev");
        c.description = trimmed(q, "leiras");
        c.position = trimmed(q, "lathat_sor");
        c.preview = trimmed(q, "lathat_nyom");
        // A hidden column shows no alignment, whatever is stored for it.
        c.alignment = IsFlagSet(trimmed(q, "lathat")) ? trimmed(q, "igazit") : QString();
        c.totalled = trimmed(q, "osszes");
        c.subtotal = trimmed(q, "osszegf");
        c.sortLevel = trimmed(q, "rendez");
        c.wrap = trimmed(q, "uj_sor");
        rows << c;
    }
    return rows;
}

QList<EditorFilter> ListEditorData::filters(int listId) const
{
    QList<EditorFilter> rows;
    // The id source is called by insert() alone, so a reader can pass a dummy.
    for (const FilterRecord& f : ListFilters(db_, [] { return 0; }).filters(listId))
        rows << EditorFilter{f.id, f.fieldName, f.op, f.from, f.to};
    return rows;
}

} // namespace listgen
