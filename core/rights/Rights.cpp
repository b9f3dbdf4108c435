#include "core/rights/Rights.h"

#include "core/rights/RightNames.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

bool RightsEnforced(TDataModule1& dm)
{
    return dm.GetSetting(RightsSettingKey).trimmed() == QLatin1String("I");
}

bool HasRight(TDataModule1& dm, const QString& right)
{
    if (!RightsEnforced(dm))
        return true;
    platform::Query q(dm.adoKozos,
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

bool RestrictionApplies(TDataModule1& dm, const QString& right)
{
    return RightsEnforced(dm) && HasRight(dm, right);
}

bool MayChangeData()
{
    return !IsReadOnlySession();
}

bool PayrollQueryOnly(TDataModule1& dm)
{
    return IsReadOnlySession() || RestrictionApplies(dm, RightName::SzamfejtesLekerdezo);
}
