/*
 * Loads and stores a list's page parameters, turning the stored letters into flags and back, with
 * the indent held to 0..99 in both directions.
 */
#include "queries/listgen/ListParameters.h"

#include "database/RowWriter.h"
#include "platform/data/Query.h"

#include <algorithm>

namespace listgen {

ListParameters::ListParameters(platform::Connection& db) : db_(db) {}

ListParams ListParameters::read(int listId) const
{
    platform::Query q(db_,
                      QStringLiteral("SELECT p_tajol, p_osszes, p_bal FROM zrk_lista_fej WHERE id = :id"));
    q.bind(QStringLiteral("id"), listId);
    q.open();
    // An unknown list reads as the defaults: portrait, itemised, no indent.
    if (q.isEmpty())
        return {};
    // A stored indent of 120 reads as 99 and one of -5 as 0.
    return ListParams{q.field(QStringLiteral("p_tajol")).asString().trimmed() == QLatin1String("F"),
                      q.field(QStringLiteral("p_osszes")).asString().trimmed() == QLatin1String("O"),
                      std::clamp(q.field(QStringLiteral("p_bal")).asInt(), 0, MaxIndent)};
}

void ListParameters::save(int listId, const ListParams& params)
{
    // A false flag writes a letter of its own, 'A' or 'T', so a NULL or unknown letter is replaced
    // at the next save.
    database::RowWriter(db_, QStringLiteral("zrk_lista_fej"))
        .update({{QStringLiteral("id"), listId}},
                {{QStringLiteral("p_tajol"), params.landscape ? QStringLiteral("F") : QStringLiteral("A")},
                 {QStringLiteral("p_osszes"), params.totalsOnly ? QStringLiteral("O") : QStringLiteral("T")},
                 {QStringLiteral("p_bal"), std::clamp(params.indent, 0, MaxIndent)}});
}

} // namespace listgen
