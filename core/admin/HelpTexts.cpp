/*
 * Reads and writes help texts by the pair of window name and field name. Reading and writing pass
 * both names through the same helper, so a null name and an empty one lead to the same row.
 * Storing tries an update first and inserts only when that changed no row, so the caller need not
 * know whether the text exists.
 */
#include "core/admin/HelpTexts.h"

#include "platform/data/Query.h"

using platform::Query;

namespace {

// A window's own text has the empty field name, stored as an empty text, not NULL.
QString key(const QString& name)
{
    // In SQL a comparison with NULL is never true, so a name bound as NULL would match no row in
    // either WHERE clause.
    return name.isNull() ? QStringLiteral("") : name;
}

} // namespace

std::optional<HelpTexts::Text> HelpTexts::find(const QString& window, const QString& field) const
{
    // The names are compared exactly as given, without trimming.
    Query q(common_, QStringLiteral("SELECT form_nev, mezo_nev, sz, m, szoveg FROM zrk_help "
                                    "WHERE form_nev = :form AND mezo_nev = :mezo"));
    q.bind(QStringLiteral("form"), key(window)).bind(QStringLiteral("mezo"), key(field));
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // The columns sz and m are the width and the height, in the same order as store writes them.
    return Text{
        q.field(QStringLiteral("form_nev")).asString(), q.field(QStringLiteral("mezo_nev")).asString(),
        QSize(q.field(QStringLiteral("sz")).value().toInt(), q.field(QStringLiteral("m")).value().toInt()),
        q.field(QStringLiteral("szoveg")).asString()};
}

void HelpTexts::store(const Text& text) const
{
    Query update(common_, QStringLiteral("UPDATE zrk_help SET sz = :sz, m = :m, szoveg = :szoveg "
                                         "WHERE form_nev = :form AND mezo_nev = :mezo"));
    update.bind(QStringLiteral("sz"), text.size.width())
        .bind(QStringLiteral("m"), text.size.height())
        .bind(QStringLiteral("szoveg"), text.text)
        .bind(QStringLiteral("form"), key(text.window))
        .bind(QStringLiteral("mezo"), key(text.field));
    // The number of changed rows decides: above zero the text was overwritten, zero means this
    // pair has no row yet.
    if (update.execSql() > 0)
        return;
    Query insert(common_, QStringLiteral("INSERT INTO zrk_help (form_nev, mezo_nev, sz, m, szoveg) "
                                         "VALUES (:form, :mezo, :sz, :m, :szoveg)"));
    insert.bind(QStringLiteral("form"), key(text.window))
        .bind(QStringLiteral("mezo"), key(text.field))
        .bind(QStringLiteral("sz"), text.size.width())
        .bind(QStringLiteral("m"), text.size.height())
        .bind(QStringLiteral("szoveg"), text.text);
    insert.execSql();
}
