/*
 * Reads and writes the overtime and shift categories as one map from setting key to text. The
 * static key functions are the single place where the key names are built, and load and save both
 * go through them. save expects the complete map that load returns, edited, because a key missing
 * from it is passed on as an empty text.
 */
#include "reference/payrollsettings/AllowanceCategories.h"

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
    // The numbered keys append N directly, the frame's with an underscore: PWTULO3N, but
    // PWTULO_IK_N.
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
    // 18 overtime keys, 2 for the frame and 20 for the shifts make up the 40.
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
    const InstanceSettings settings(instance_);
    QHash<QString, QString> values;
    for (const QString& key : allKeys())
        values.insert(key, settings.read(key));
    return values;
}

// Handles each of the 40 keys once: 6 percentages are updated, then 20 names and 14 percentages
// are stored.
void AllowanceCategories::save(const QHash<QString, QString>& values) const
{
    // The first three categories' percentages: update only.
    const InstanceSettings settings(instance_);
    for (int n = 1; n <= 3; ++n)
        settings.update(overtimeKey(n), values.value(overtimeKey(n)).trimmed());
    for (int n = 1; n <= 3; ++n)
        settings.update(shiftKey(n), values.value(shiftKey(n)).trimmed());
    // The names, inserted when missing.
    for (int n = 1; n <= 9; ++n)
        settings.store(overtimeNameKey(n), textType, values.value(overtimeNameKey(n)), nameLength, nextId_);
    settings.store(overtimeNameKey(0), textType, values.value(overtimeNameKey(0)), nameLength, nextId_);
    for (int n = 1; n <= 10; ++n)
        settings.store(shiftNameKey(n), textType, values.value(shiftNameKey(n)), nameLength, nextId_);
    // The other percentages, shift before overtime per category, then shift X and the frame's.
    for (int n = 4; n <= 9; ++n) {
        // Category 4 goes as PWMUPO4, then PWTULO4. The order of these calls is also the order in
        // which missing rows draw their ids from nextId_.
        settings.store(shiftKey(n), textType, values.value(shiftKey(n)), percentLength, nextId_);
        settings.store(overtimeKey(n), textType, values.value(overtimeKey(n)), percentLength, nextId_);
    }
    settings.store(shiftKey(10), textType, values.value(shiftKey(10)), percentLength, nextId_);
    settings.store(overtimeKey(0), textType, values.value(overtimeKey(0)), percentLength, nextId_);
}
