/*
 * Judges a stored definition by counting over its columns once and then testing the counts. Each
 * test runs whatever the earlier ones found, so the text gathers all messages, while a single
 * failing one settles the verdict. An unknown list id reads as a definition without columns and so
 * fails for want of a shown and a preview column.
 */
#include "queries/listgen/ListCheck.h"

#include "queries/listgen/ListDefinition.h"

namespace listgen {

ListCheckResult CheckListDefinition(platform::Connection& db, int listId)
{
    const ListDefinition d = ListDefinition::read(db, listId);
    const int limit = d.head.orientation == QLatin1String("A") ? 100 : 200;
    int shown = 0, preview = 0, breaks = 0, totals = 0, widths = 0;
    for (const ListColumn& c : d.columns) {
        if (c.shown) {
            ++shown;
            // The extra 1 counts a separating character per column: widths 40, 40 and 30 make 41 +
            // 41 + 31 = 113.
            widths += c.width + 1;
        }
        preview += c.preview ? 1 : 0;
        breaks += c.subtotal ? 1 : 0;
        totals += c.totalled ? 1 : 0;
    }
    ListCheckResult result{true, {}};
    const auto say = [&](const QString& message, bool fails) {
        result.text += message + QStringLiteral("\n\r");
        if (fails)
            result.passed = false;
    };
    if (shown == 0)
        say(QStringLiteral("1 db megjelenített oszlopnak lennie kell"), true);
    if (preview == 0)
        say(QStringLiteral("1 db előnézeti oszlopnak lennie kell"), true);
    // Too much width is only a warning. At the limit of 100, a sum of 113 reports 13 characters
    // lost and the check can still pass.
    if (widths > limit)
        say(QStringLiteral("A listáról %1 karakter lemarad").arg(widths - limit), false);
    if (breaks > 0 && totals == 0)
        say(QStringLiteral("Ha összegfokozat van akkor összesen mezőnek is lennie kell"), true);
    if (breaks == 0 && d.head.kind == QLatin1String("O"))
        say(QStringLiteral("Összesen riporton kell összegfokozatnak lennie"), true);
    return result;
}

} // namespace listgen
