/*
 * Finds the settings of an analytics mode by its letter in a table that is built on the first call
 * and then kept. The returned pointer goes into that static table, so a caller may hold it as long
 * as the program runs, but must be ready for nullptr.
 */
#include "queries/analytics/AnalyticsModes.h"

#include <array>

namespace queries {

const AnalyticsMode* FindAnalyticsMode(QChar letter)
{
    // 'J' and 'A' share a procedure and a pick list and differ in captions and layout letters.
    static const std::array<AnalyticsMode, 5> modes{{
        {u'J', 32, QStringLiteral("Jogcím analitika"), QStringLiteral("Jogcímek"),
         QStringLiteral("Minden jogcím"), QStringLiteral("JOGCIM"), QStringLiteral("ZRK_jcanal"), u'J', u'1'},
        {u'A', 88, QStringLiteral("Átvételi jegyzék"), QStringLiteral("Jogcímek"),
         QStringLiteral("Minden jogcím"), QStringLiteral("JOGCIM"), QStringLiteral("ZRK_jcanal"), u'A', u'1'},
        {u'I', 63, QStringLiteral("Időadat analitika"), QStringLiteral("Időadat"),
         QStringLiteral("Minden időadat"), QStringLiteral("IDOKOD"), QString(), u'I', u'I'},
        {u'N', 64, QStringLiteral("Járulék analitika"), QStringLiteral("Járulék"), QString(),
         QStringLiteral("JARULEK"), QStringLiteral("ZRK_jarulekanal"), u'N', u'1', true},
        {u'E', 64, QStringLiteral("Ellenőrző lista"), QStringLiteral("Járulék"), QString(),
         QStringLiteral("SZTJARULEK"), QStringLiteral("ZRK_jarulekEll"), u'E', u'E', true, true},
    }};
    for (const AnalyticsMode& mode : modes) {
        if (mode.letter == letter)
            return &mode;
    }
    return nullptr;
}

} // namespace queries
