/*
 * Gives access to the company settings that the declarations need, in two groups. Name, postcode,
 * city and street come from keys that are just read here. The keys of updatedKeys() and the
 * activity code are loaded and saved together as one map.
 */
#include "reference/payrollsettings/DeclarationData.h"

#include "core/settings/InstanceSettings.h"

const QStringList& DeclarationData::updatedKeys()
{
    // Split once, on first use. The blank ending each inner line of the literal matters: without
    // it PWCIMEP and PWCIMLEPCSO would fuse into one key.
    static const QStringList keys =
        QString::fromLatin1("PWK_SZEM PWK_TEL PWK_EMAIL PWJIGKOD PWTBSZ PWCIMUTCA PWCIMKJ PWCIMHSZ PWCIMEP "
                            "PWCIMLEPCSO PWCIMEMELET PWCIMAJTO PWLCIMI PWLCIMV PWLCIMUTCA PWLCIMKJ PWLCIMHSZ "
                            "PWLCIMEP PWLCIMLEPCSO PWLCIMEMELET PWLCIMAJTO")
            .split(QLatin1Char(' '));
    return keys;
}

QString DeclarationData::companyName() const
{
    return InstanceSettings(instance_).read(QStringLiteral("PWHN"));
}

QString DeclarationData::companyAddress() const
{
    const InstanceSettings settings(instance_);
    // Both blanks are added whatever the parts hold, so with an empty city two of them stand
    // between postcode and street.
    return settings.read(QStringLiteral("PWCIMI")) + QLatin1Char(' ') +
           settings.read(QStringLiteral("PWCIMV")) + QLatin1Char(' ') +
           settings.read(QStringLiteral("PWCIMU"));
}

QString DeclarationData::seatPostcode() const
{
    return InstanceSettings(instance_).read(QStringLiteral("PWCIMI"));
}

QString DeclarationData::seatCity() const
{
    return InstanceSettings(instance_).read(QStringLiteral("PWCIMV"));
}

QHash<QString, QString> DeclarationData::load() const
{
    const InstanceSettings settings(instance_);
    QHash<QString, QString> values;
    for (const QString& key : updatedKeys())
        values.insert(key, settings.read(key));
    values.insert(activityKey, settings.read(activityKey));
    return values;
}

void DeclarationData::save(const QHash<QString, QString>& values) const
{
    const InstanceSettings settings(instance_);
    // A key absent from the map is passed on as an empty text, so callers should hand back the
    // full map from load.
    for (const QString& key : updatedKeys())
        settings.update(key, values.value(key).trimmed());
    settings.store(activityKey, QStringLiteral("C"), values.value(activityKey), 8, nextId_);
}
