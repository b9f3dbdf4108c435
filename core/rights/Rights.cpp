/*
 * Answers permission questions from the rights tables, the setting that switches them on, and the
 * read-only state of the session. While the setting is off, a granting right counts as held and a
 * restricting right has no effect, so a caller must choose HasRight or RestrictionApplies by the
 * kind of right.
 */
#include "core/rights/Rights.h"

#include "core/rights/RightNames.h"
#include "core/session/SessionState.h"
#include "core/settings/InstanceSettings.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

bool RightsEnforced(platform::Connection& instance)
{
    return InstanceSettings(instance).read(RightsSettingKey).trimmed() == QLatin1String("I");
}

bool HasRight(platform::Connection& instance, platform::Connection& common, const QString& right)
{
    if (!RightsEnforced(instance))
        return true;
    // The group membership row carries the instance, so membership of a group in another instance
    // does not count here.
    platform::Query q(common,
                      QStringLiteral("SELECT 1 FROM zrk_peldany p "
                                     "JOIN zrk_csoport_user cu ON cu.pld_id = p.id "
                                     "JOIN zrk_user u ON u.id = cu.user_id "
                                     "JOIN zrk_ejog_csoport ec ON ec.csoport_id = cu.csoport_id "
                                     "JOIN zrk_ejog e ON e.id = ec.ejog_id "
                                     "WHERE p.pld = :pld AND u.u_nev = :user AND e.nev = :jog LIMIT 1"));
    q.bind(QStringLiteral("pld"), InstanceName())
        .bind(QStringLiteral("user"), UserName())
        .bind(QStringLiteral("jog"), right);
    q.open();
    return !q.isEmpty();
}

bool RestrictionApplies(platform::Connection& instance, platform::Connection& common, const QString& right)
{
    // HasRight alone would not do: with the setting off it returns true for any name, and the
    // restriction would then bind everybody.
    return RightsEnforced(instance) && HasRight(instance, common, right);
}

bool MayChangeData()
{
    return !IsReadOnlySession();
}

bool PayrollQueryOnly(platform::Connection& instance, platform::Connection& common)
{
    return IsReadOnlySession() || RestrictionApplies(instance, common, RightName::SzamfejtesLekerdezo);
}
