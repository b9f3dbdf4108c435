#include "reference/payrollsettings/AllowanceCategories.h"

#include "core/session/DataModule.h"
#include "core/settings/InstanceSettings.h"

namespace {

constexpr int nameLength = 80;
constexpr int percentLength = 3;
const QString textType = QStringLiteral("C");

} // namespace

QString AllowanceCategories::overtimeKey(int n)
{
    return n == 0 ? QStringLiteral("PWTULO_IK") : QStringLiteral("PWTULO%1").arg(n);
}

QString AllowanceCategories::overtimeNameKey(int n)
{
    return n == 0 ? QStringLiteral("PWTULO_IK_N") : QStringLiteral("PWTULO%1N").arg(n);
}

QString AllowanceCategories::shiftKey(int n)
{
    return QStringLiteral("PWMUPO%1").arg(n);
}

QString AllowanceCategories::shiftNameKey(int n)
{
    return QStringLiteral("PWMUPO%1N").arg(n);
}

QStringList AllowanceCategories::allKeys()
{
    QStringList keys;
    for (int n = 1; n <= 9; ++n)
        keys << overtimeKey(n) << overtimeNameKey(n);
    keys << overtimeKey(0) << overtimeNameKey(0);
    for (int n = 1; n <= 10; ++n)
        keys << shiftKey(n) << shiftNameKey(n);
    return keys;
}

QHash<QString, QString> AllowanceCategories::load() const
{
    QHash<QString, QString> values;
    for (const QString& key : allKeys())
        values.insert(key, dm_.GetSetting(key));
    return values;
}

void AllowanceCategories::save(const QHash<QString, QString>& values) const
{
    // The first three categories' percentages: update only.
    const InstanceSettings settings(dm_.adoPeldany);
    for (int n = 1; n <= 3; ++n)
        settings.update(overtimeKey(n), values.value(overtimeKey(n)).trimmed());
    for (int n = 1; n <= 3; ++n)
        settings.update(shiftKey(n), values.value(shiftKey(n)).trimmed());
    // The names, inserted when missing.
    for (int n = 1; n <= 9; ++n)
        dm_.StoreSetting(overtimeNameKey(n), textType, values.value(overtimeNameKey(n)), nameLength);
    dm_.StoreSetting(overtimeNameKey(0), textType, values.value(overtimeNameKey(0)), nameLength);
    for (int n = 1; n <= 10; ++n)
        dm_.StoreSetting(shiftNameKey(n), textType, values.value(shiftNameKey(n)), nameLength);
    // The other percentages, shift before overtime per category, then shift X and the frame's.
    for (int n = 4; n <= 9; ++n) {
        dm_.StoreSetting(shiftKey(n), textType, values.value(shiftKey(n)), percentLength);
        dm_.StoreSetting(overtimeKey(n), textType, values.value(overtimeKey(n)), percentLength);
    }
    dm_.StoreSetting(shiftKey(10), textType, values.value(shiftKey(10)), percentLength);
    dm_.StoreSetting(overtimeKey(0), textType, values.value(overtimeKey(0)), percentLength);
}
