#include "core/settings/InstanceSettings.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace {

const QString keyName = QStringLiteral("nev");

} // namespace

QString InstanceSettings::keyCondition()
{
    return QStringLiteral("UPPER(nev) = UPPER(:nev)");
}

QString InstanceSettings::read(const QString& key) const
{
    platform::Query query(instance_);
    return read(query, key);
}

QString InstanceSettings::read(platform::Query& query, const QString& key)
{
    query.setSql(QStringLiteral("SELECT kod FROM zrk_puy WHERE ") + keyCondition());
    query.bind(keyName, key);
    query.open();
    const QString value = query.isEmpty() ? QString() : query.field(0).asString().trimmed();
    query.close();
    return value;
}

bool InstanceSettings::exists(const QString& key) const
{
    platform::Query query(instance_, QStringLiteral("SELECT nev FROM zrk_puy WHERE ") + keyCondition());
    query.bind(keyName, key);
    query.open();
    return !query.isEmpty();
}

void InstanceSettings::update(const QString& key, const QVariant& value) const
{
    platform::Query query(instance_, QStringLiteral("UPDATE zrk_puy SET kod = :kod WHERE ") + keyCondition());
    query.bind(QStringLiteral("kod"), value).bind(keyName, key);
    query.execSql();
}
