/*
 * Loads a list's head and columns into plain values and answers questions about them in memory.
 * The static read does all the database work with two queries, turning text flags and numbers into
 * bool and int. The three selecting methods then filter the loaded columns into new lists, leave
 * the definition unchanged and can be called in any order. They build on the order in which read
 * stored the columns.
 */
#include "queries/listgen/ListDefinition.h"

#include "platform/data/Query.h"

#include <algorithm>

namespace listgen {

namespace {

// True for exactly "I" after trimming, which is stricter than IsFlagSet, where the first letter is
// enough.
bool flag(const platform::Query& q, const char* name)
{
    return q.field(QString::fromLatin1(name)).asString().trimmed() == QLatin1String("I");
}

// Blank or non-numeric text gives 0, which for a sort level means that the column is no sort key.
int number(const platform::Query& q, const char* name)
{
    return q.field(QString::fromLatin1(name)).asString().trimmed().toInt();
}

} // namespace

ListDefinition ListDefinition::read(platform::Connection& db, int listId)
{
    ListDefinition d;
    platform::Query head(
        db, QStringLiteral("SELECT id, lista_id, nev, p_tajol, p_osszes, p_bal FROM zrk_lista_fej "
                           "WHERE id = :id"));
    head.bind(QStringLiteral("id"), listId);
    head.open();
    // An unknown id returns the default definition without columns, and the second query is not
    // run.
    if (head.isEmpty())
        return d;
    d.head.id = head.field(QStringLiteral("id")).asInt();
    d.head.sourceId = head.field(QStringLiteral("lista_id")).asInt();
    d.head.name = head.field(QStringLiteral("nev")).asString().trimmed();
    d.head.orientation = head.field(QStringLiteral("p_tajol")).asString().trimmed();
    d.head.kind = head.field(QStringLiteral("p_osszes")).asString().trimmed();
    d.head.indent = head.field(QStringLiteral("p_bal")).asInt();

    // The inner join supplies the physical column name and type, and a column row without its
    // field is left out. Ordering by sor and id fixes the sequence that the stable sorts below
    // fall back on.
    platform::Query q(db,
                      QStringLiteral("SELECT g.sor, g.fejlec, g.hossz, g.igazit, g.lathat, g.lathat_sor, "
                                     "g.lathat_nyom, g.osszes, g.rendez, g.rendez_desc, g.osszegf, g.uj_sor, "
                                     "m.fiz_nev, m.tipus FROM zrk_lista_gyerek g "
                                     "JOIN zrk_lista_mezo m ON m.id = g.mezo_id WHERE g.fej_id = :id "
                                     "ORDER BY g.sor, g.id"));
    q.bind(QStringLiteral("id"), listId);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        ListColumn c;
        c.order = q.field(QStringLiteral("sor")).asInt();
        c.shown = flag(q, "lathat");
        // A hidden column gets 0 even if a position is still stored for it.
        c.position = c.shown ? number(q, "lathat_sor") : 0;
        c.sortLevel = number(q, "rendez");
        c.column = q.field(QStringLiteral("fiz_nev")).asString().trimmed();
        c.type = q.field(QStringLiteral("tipus")).asString().trimmed();
        c.caption = q.field(QStringLiteral("fejlec")).asString().trimmed();
        c.width = q.field(QStringLiteral("hossz")).asInt();
        c.alignment = q.field(QStringLiteral("igazit")).asString().trimmed();
        c.preview = flag(q, "lathat_nyom");
        // Any non-blank text counts as set here and for subtotal below, not just "I" as with the
        // flags read through flag.
        c.totalled = !q.field(QStringLiteral("osszes")).asString().trimmed().isEmpty();
        c.descending =
            q.field(QStringLiteral("rendez_desc")).asString().trimmed().toUpper() == QLatin1String("DESC");
        c.subtotal = !q.field(QStringLiteral("osszegf")).asString().trimmed().isEmpty();
        c.wrap = flag(q, "uj_sor");
        d.columns << c;
    }
    return d;
}

// Columns sharing a position keep their loaded order: positions 2, 1, 2 for A, B, C give B, A, C.
QList<ListColumn> ListDefinition::shownByPosition() const
{
    QList<ListColumn> shown;
    for (const ListColumn& c : columns) {
        if (c.shown)
            shown << c;
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const ListColumn& a, const ListColumn& b) { return a.position < b.position; });
    return shown;
}

// Hidden columns are included, since a list may be sorted by a column it does not show. Levels
// need not be consecutive: 5 and 2 simply give the column with 2 first.
QList<ListColumn> ListDefinition::sortKeys() const
{
    QList<ListColumn> keys;
    for (const ListColumn& c : columns) {
        if (c.sortLevel > 0)
            keys << c;
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ListColumn& a, const ListColumn& b) { return a.sortLevel < b.sortLevel; });
    return keys;
}

// Keeps the loaded order by sor rather than the display position, and does not look at whether a
// column is shown.
QList<ListColumn> ListDefinition::totalled() const
{
    QList<ListColumn> totals;
    for (const ListColumn& c : columns) {
        if (c.totalled)
            totals << c;
    }
    return totals;
}

} // namespace listgen
