/*
 * Answers the menu's count keys, either with a COUNT query of its own or by passing the key to the
 * data module. The special keys are tested first, and whatever matches none of them falls through
 * to StateCount(), so a new key needs code here just when the data module does not know it.
 */
#include "core/menu/MenuCounts.h"

#include "core/session/DataModule.h"
#include "platform/data/Query.h"

#include <optional>

namespace mainmenu {

namespace {

int countRows(TDataModule1& dm, const QString& sql, const QString& name, const QVariant& value)
{
    platform::Query q(dm.adoPeldany, sql);
    q.bind(name, value);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInt();
}

// The year of "ZRK_ADO_GYF<yyyy>", when the key is one.
std::optional<int> taxYearOf(const QString& key)
{
    static const QString prefix = QStringLiteral("ZRK_ADO_GYF");
    // Exactly four characters must follow the prefix: ZRK_ADO_GYF2013 gives 2013, while four
    // characters that are no number give nothing.
    if (!key.startsWith(prefix) || key.size() != prefix.size() + 4)
        return std::nullopt;
    bool ok = false;
    const int year = key.mid(prefix.size()).toInt(&ok);
    return ok ? std::optional<int>(year) : std::nullopt;
}

} // namespace

int MenuCount(TDataModule1& dm, const QString& key)
{
    if (key == QStringLiteral("EJOG") || key == QStringLiteral("ECSOPORT"))
        return dm.RightsTableCount(key);
    // 2013 is counted here; 2021 lies within the range and goes on to StateCount(), as does a key
    // that holds no year.
    if (const std::optional<int> year = taxYearOf(key); year && (*year < 2014 || *year > 2023))
        return countRows(dm, QStringLiteral("SELECT COUNT(*) FROM zrk_ado_gyf WHERE ev = :ev"),
                         QStringLiteral("ev"), *year);
    // The hidden year-end entries of 2009/2010: open pay items of 2009, monthly rows of 2010, and the
    // current year setting at 2009.
    if (key == QStringLiteral("2009_EVZARAS_2010_EVRE"))
        return countRows(dm, QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE fokifsz = 0 AND ev = :ev"),
                         QStringLiteral("ev"), 2009);
    if (key == QStringLiteral("2010_EVZARAS_2010_EVRE"))
        return countRows(dm, QStringLiteral("SELECT COUNT(*) FROM zrk_havi WHERE ev = :ev"),
                         QStringLiteral("ev"), 2010);
    if (key == QStringLiteral("2009_EVZARAS_2009_EVE"))
        return countRows(
            dm, QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE UPPER(nev) = 'PWNAPEV' AND kod = :kod"),
            QStringLiteral("kod"), QStringLiteral("2009"));
    return dm.StateCount(key);
}

} // namespace mainmenu
